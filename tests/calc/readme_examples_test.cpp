// The READMEs' table of worked examples shows the texts the core tests hold: one row per
// example, in the order A to F, with the mode's input and the four results.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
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

}  // namespace
