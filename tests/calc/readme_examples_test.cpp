// The READMEs' table of worked examples shows the texts the core tests hold: one row per
// example, in the order A to F, with the mode's input and the four results. The file names
// they give carry the project's version.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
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
// The version in an artefact's name, "" where the name is of none of the three kinds:
// steamcalc-V-win32.zip, steamcalc-V-win32-setup.exe, steamcalc_V_<cpu>.deb.
std::string versionIn(const std::string& name, std::size_t& kind) {
    const auto cut = [&](const std::string& head, const std::string& tail) -> std::string {
        if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
            return "";
        }
        return name.substr(head.size(), name.size() - head.size() - tail.size());
    };
    const std::string tails[] = {"-win32.zip", "-win32-setup.exe"};
    for (kind = 0; kind < std::size(tails); ++kind) {
        if (auto version = cut("steamcalc-", tails[kind]); !version.empty()) {
            return version;
        }
    }
    for (const char* cpu : {"_amd64.deb", "_arm64.deb", "_<arch>.deb"}) {
        if (auto version = cut("steamcalc_", cpu); !version.empty()) {
            return version;
        }
    }
    return "";
}

TEST(Readme, ArtefactNamesCarryTheProjectVersion) {
    const char* kinds[] = {"zip", "installer", "Debian package"};
    // What ends a file name in the READMEs' prose, tables and code.
    const std::string ends = " \t\n`'\"()|";
    for (const char* readme :
         {STEAMCALC_SOURCE_DIR "/README.md", STEAMCALC_SOURCE_DIR "/README.zh-CN.md"}) {
        SCOPED_TRACE(readme);
        std::ifstream file(readme);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        std::vector<int> named(std::size(kinds));
        for (auto at = text.find("steamcalc"); at != std::string::npos;
             at = text.find("steamcalc", at + 1)) {
            auto name = text.substr(at, text.find_first_of(ends, at) - at);
            // A name followed by a comma or full stop: up to its last extension.
            while (!name.empty() && std::string(".,;:").find(name.back()) != std::string::npos) {
                name.pop_back();
            }
            const auto extension = name.find_last_of('.');
            if (extension == std::string::npos || name.size() < extension + 4) {
                continue;
            }
            name.resize(extension + 4);
            const auto suffix = name.substr(extension);
            if ((name[9] != '-' && name[9] != '_') ||
                (suffix != ".zip" && suffix != ".exe" && suffix != ".deb")) {
                continue;
            }
            SCOPED_TRACE(name);
            std::size_t kind = 0;
            const auto version = versionIn(name, kind);
            if (version.empty()) {
                ADD_FAILURE() << "a file name of no known kind";
                continue;
            }
            ++named[kind];
            if (version != "<version>" && version != "*") {
                EXPECT_EQ(version, STEAMCALC_PROJECT_VERSION) << kinds[kind];
            }
        }
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            EXPECT_GT(named[k], 0) << "names no " << kinds[k];
        }
    }
}

}  // namespace
