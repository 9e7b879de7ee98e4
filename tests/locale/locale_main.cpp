// Runs the tests under the locale the environment names, for the C library and as the C++
// global locale, as the window's toolkit takes it at start-up. A run that expects a decimal
// point (STEAMCALC_EXPECT_DECIMAL_POINT) fails at once when the locale did not take effect:
// a missing locale would leave "C" and the run would test nothing new.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <stdexcept>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* named = std::getenv("LC_ALL");
    const char* expected = std::getenv("STEAMCALC_EXPECT_DECIMAL_POINT");
    std::setlocale(LC_ALL, "");
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // Like the toolkit, go on in "C" when the named locale is missing, unless this run
        // exists to test that locale.
        if (expected) {
            std::fprintf(stderr, "the locale LC_ALL=%s is not installed (locale -a)\n",
                         named ? named : "");
            return 1;
        }
    }
    const char* actual = std::localeconv()->decimal_point;
    if (expected && std::strcmp(expected, actual) != 0) {
        std::fprintf(stderr, "LC_ALL=%s did not take effect: the decimal point is '%s', not '%s'\n",
                     named ? named : "", actual, expected);
        return 1;
    }
    return RUN_ALL_TESTS();
}
