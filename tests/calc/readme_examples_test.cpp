// The READMEs' table of worked examples shows the texts the core tests hold: one row per
// example, in the order A to F, with the mode's input and the four results. The file names
// they give carry the project's version.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "worked_examples.h"

namespace {

// The texts of a table row's cells that start with a number or a minus sign, the README's
// "−" read as "-", each without what follows its number ("差压 10000 Pa" gives "10000").
std::vector<std::string> numbersOf(const std::string& row) {
    std::vector<std::string> numbers;
    std::istringstream words(row);
    for (std::string word; words >> word;) {
        const std::string minus = "−";
        if (word.starts_with(minus)) {
            word.replace(0, minus.size(), "-");
        }
        if (!word.empty() && (word[0] == '-' || (word[0] >= '0' && word[0] <= '9'))) {
            numbers.push_back(word);
        }
    }
    return numbers;
}

// Its rows below the first line of the table that holds `header`.
std::vector<std::string> tableRows(const std::string& path, const std::string& header) {
    std::ifstream file(path);
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(file, line);) {
        if (line.find(header) != std::string::npos && line.starts_with("|")) {
            inTable = true;
        } else if (inTable && line.starts_with("|---")) {
            continue;
        } else if (inTable && line.starts_with("|")) {
            rows.push_back(line);
        } else if (inTable) {
            break;
        }
    }
    return rows;
}

TEST(Readme, WorkedExamplesTableShowsTheTexts) {
    const std::array examples{worked::A, worked::B, worked::C, worked::D, worked::E, worked::F};
    for (const char* readme :
         {STEAMCALC_SOURCE_DIR "/README.md", STEAMCALC_SOURCE_DIR "/README.zh-CN.md"}) {
        SCOPED_TRACE(readme);
        const std::vector<std::string> rows = tableRows(readme, "蒸汽密度");
        ASSERT_EQ(rows.size(), examples.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i]);
            const worked::Example& e = examples[i];
            const std::vector<std::string> want = {e.modeInput, e.results[0], e.results[1],
                                                   e.results[2], e.results[3]};
            EXPECT_EQ(numbersOf(rows[i]), want);
        }
    }
}

// The files a README tells a person to download, unpack or install carry the version the
// build gives them; "<version>" or "*" stands for any, "<arch>" for either CPU.
TEST(Readme, ArtefactNamesCarryTheProjectVersion) {
    struct Kind {
        const char* what;
        std::regex name;  // its first group the version
    };
    const Kind kinds[] = {
        {"zip", std::regex(R"(steamcalc-(.+)-win32\.zip)")},
        {"installer", std::regex(R"(steamcalc-(.+)-win32-setup\.exe)")},
        {"Debian package", std::regex(R"(steamcalc_(.+)_(amd64|arm64|<arch>)\.deb)")},
    };
    const std::regex artefact(R"(steamcalc[-_][^\s`'"()|]*\.(zip|exe|deb))");
    for (const char* readme :
         {STEAMCALC_SOURCE_DIR "/README.md", STEAMCALC_SOURCE_DIR "/README.zh-CN.md"}) {
        SCOPED_TRACE(readme);
        std::ifstream file(readme);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        std::vector<int> named(std::size(kinds));
        for (auto found = std::sregex_iterator(text.begin(), text.end(), artefact);
             found != std::sregex_iterator(); ++found) {
            const std::string name = found->str();
            SCOPED_TRACE(name);
            std::smatch parts;
            const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) {
                return std::regex_match(name, parts, k.name);
            });
            if (kind == std::end(kinds)) {
                ADD_FAILURE() << "a file name of no known kind";
                continue;
            }
            ++named[std::size_t(kind - std::begin(kinds))];
            if (parts[1] != "<version>" && parts[1] != "*") {
                EXPECT_EQ(parts[1], STEAMCALC_PROJECT_VERSION) << kind->what;
            }
        }
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            EXPECT_GT(named[k], 0) << "names no " << kinds[k].what;
        }
    }
}

}  // namespace
