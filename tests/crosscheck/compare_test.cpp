/*
 * Checks how far two printed results may differ and still count as agreeing, first for single
 * texts and then for whole tab-separated lines. The pair tables feed compareResultTexts, which
 * sorts a difference into Same, WithinTolerance, WithinRelative or Beyond. The line tests feed
 * compareLines, which weighs the request columns as well as the outcome. Table rows are compared
 * in both orders, so the verdict must not depend on which text comes first.
 */
#include "tools/crosscheck/compare.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using crosscheck::TextMatch;

struct Pair {
    const char* a;
    const char* b;
    TextMatch expected;
};

TEST(CrosscheckCompare, ResultTextsWithinOneUnitOfTheCoarserDigit) {
    // The unit is the fourth decimal until a value has more than fifteen significant digits, then
    // the place of the fifteenth. 1234567890123.4500 has 13 integer digits, so its unit is 0.01,
    // just the gap to .4600. With 21 integer digits the unit is 1000000. In the last row the
    // shorter text alone would have a unit of 100000, so the larger value's unit has to decide.
    const Pair pairs[] = {
        {"4.7510", "4.7510", TextMatch::Same},
        {"4.7510", "4.7511", TextMatch::WithinTolerance},
        {"-73.9613", "-73.9612", TextMatch::WithinTolerance},
        {"0.0000", "-0.0001", TextMatch::WithinTolerance},        // across zero
        {"9999.9999", "10000.0000", TextMatch::WithinTolerance},  // a carry through
        {"99999999999.9999", "100000000000.0000", TextMatch::WithinTolerance},
        {"12345678901.2345", "12345678901.2346", TextMatch::WithinTolerance},
        // 12 integer digits: the fifteenth significant digit is the third decimal.
        {"164755679095.2780", "164755679095.2770", TextMatch::WithinTolerance},
        {"1234567890123.4500", "1234567890123.4600", TextMatch::WithinTolerance},
        {"100000000000000000000.0000", "100000000000001000000.0000", TextMatch::WithinTolerance},
        {"-100000000000000000000.0000", "-99999999999999000000.0000", TextMatch::WithinTolerance},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.a << " vs " << p.b);
        EXPECT_EQ(crosscheck::compareResultTexts(p.a, p.b).match, p.expected);
        EXPECT_EQ(crosscheck::compareResultTexts(p.b, p.a).match, p.expected);
    }
    // The difference is a text too and keeps four decimals, so 0.001 reads "0.0010".
    EXPECT_EQ(crosscheck::compareResultTexts("164755679095.2780", "164755679095.2770").difference,
              "0.0010");
}

TEST(CrosscheckCompare, EverythingElseIsBeyond) {
    // The first four rows are at least two units apart: 0.0001 and -0.0001 differ by 0.0002
    // although they have the same digits. For 13537521.5484 a billionth is about 0.0135, and the
    // gap of 0.0216 exceeds it. The texts "4.751" and "04.7510" equal 4.7510 as numbers but are
    // not in the form of a result, so they get no tolerance.
    const Pair pairs[] = {
        {"4.7510", "4.7512", TextMatch::Beyond},
        {"-73.9613", "-73.9611", TextMatch::Beyond},
        {"1.0000", "-1.0000", TextMatch::Beyond},
        {"0.0001", "-0.0001", TextMatch::Beyond},
        // Beyond a billionth of the value as well.
        {"13537521.5484", "13537521.5700", TextMatch::Beyond},
        {"164755679095.2780", "164755679395.2780", TextMatch::Beyond},
        {"100000000000000000000.0000", "100000000200000000000.0000", TextMatch::Beyond},
        {"53.0988", "530.9880", TextMatch::Beyond},
        // Only result texts compare by value.
        {"4.7510", "4.751", TextMatch::Beyond},
        {"4.7510", "", TextMatch::Beyond},
        {"100000.0000", "1e5", TextMatch::Beyond},
        {"4.7510", "04.7510", TextMatch::Beyond},
        {"4.7510", "4,7510", TextMatch::Beyond},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.a << " vs " << p.b);
        EXPECT_EQ(crosscheck::compareResultTexts(p.a, p.b).match, p.expected);
        EXPECT_EQ(crosscheck::compareResultTexts(p.b, p.a).match, p.expected);
    }
}

// Farther than one unit of the coarser digit, within a billionth of the value: listed apart,
// no failure. The first is the soak's density at 饱和, 490.33 ℃.
TEST(CrosscheckCompare, IllConditionedTextsWithinABillionth) {
    // For 164755679095.2780 the unit is 0.001 and a billionth is about 165, so a gap of 0.0020
    // misses the first limit and easily meets the second. For 4.7510 a billionth is far below the
    // fourth decimal and cannot widen the limit.
    const Pair pairs[] = {
        // Eight integer digits: 0.0024 apart is 24 units of the fourth decimal.
        {"13537521.5484", "13537521.5508", TextMatch::WithinRelative},
        {"12345678901.2345", "12345678901.2347", TextMatch::WithinRelative},
        {"164755679095.2780", "164755679095.2760", TextMatch::WithinRelative},
        {"100000000000000000000.0000", "100000000000002000000.0000", TextMatch::WithinRelative},
        {"4.7510", "4.7512", TextMatch::Beyond},  // small values keep the fourth decimal
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.a << " vs " << p.b);
        EXPECT_EQ(crosscheck::compareResultTexts(p.a, p.b).match, p.expected);
        EXPECT_EQ(crosscheck::compareResultTexts(p.b, p.a).match, p.expected);
    }
    // The smaller text comes first here, yet the difference has no minus sign.
    EXPECT_EQ(crosscheck::compareResultTexts("13537521.5484", "13537521.5508").difference,
              "0.0024");
    // The prefix ends in a tab so that the four results can follow directly. The first result is
    // only WithinRelative, and the lines must still agree.
    const std::string ok = "7\t求流量\t过热\t100.0\t250.00\t1.0000\t0.101325\t10000.00\tok\t";
    EXPECT_TRUE(crosscheck::compareLines(ok + "13537521.5484\t1.0000\t1.0000\t1.0000",
                                         ok + "13537521.5508\t1.0000\t1.0000\t1.0000")
                    .agrees());
}

// Puts the columns of `tail` behind eight fixed request columns. Each one brings its own leading
// tab, so the line has no trailing tab and a dropped result really shortens it.
std::string line(std::initializer_list<const char*> tail) {
    std::string text = "7\t求流量\t过热\t100.0\t250.00\t1.0000\t0.101325\t10000.00";
    for (const char* column : tail) {
        text += '\t';
        text += column;
    }
    return text;
}

TEST(CrosscheckCompare, LinesAgreeInRequestAndOutcome) {
    const std::string results = line({"ok", "4.7510", "53.0988", "7.1793", "21.1015"});
    const std::string guard = line({"message", "请输入差压值!"});
    // The doubled backslashes keep \r\n as visible characters, so the message stays on one line.
    const std::string report = line({"message", "错误码4  原因:无效运算\\r\\n请输入正确数值!!"});
    struct Case {
        std::string a;
        std::string b;
        bool agrees;
    };
    std::string otherRequest = results;
    // Only the first column changes, from 7 to 8. The results stay equal, so the request alone can
    // make these lines differ.
    otherRequest.front() = '8';
    // One result Beyond is enough to break agreement: 7.1795 is two units from 7.1793, while
    // 7.1792 is one unit away and passes. Two messages agree here only when their texts match.
    const Case cases[] = {
        {results, results, true},
        {guard, guard, true},
        {results, line({"ok", "4.7511", "53.0988", "7.1792", "21.1015"}), true},
        {results, line({"ok", "4.7510", "53.0988", "7.1795", "21.1015"}), false},
        {results, guard, false},
        {guard, report, false},
        {results, line({"ok", "4.7510", "53.0988", "7.1793"}), false},  // a write missing
        {results, otherRequest, false},                                 // another request
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " | " << c.b);
        EXPECT_EQ(crosscheck::compareLines(c.a, c.b).agrees(), c.agrees);
        EXPECT_EQ(crosscheck::compareLines(c.b, c.a).agrees(), c.agrees);
    }
}

}  // namespace
