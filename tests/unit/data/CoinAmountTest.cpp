// Coin amounts as digit strings: arithmetic, canonical reading of outside
// amounts and the display conversions.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "DataTestSupport.h"
#include "base/Value.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"

namespace {

// Pins down how coin amounts behave as decimal digit strings, so balances can grow far past any
// integer type. The first group drives the shared calculator through adding, subtracting, small
// multiples, reading of outside text and comparing. The second group covers the display side:
// digit grouping, its removal, padding, and the capped figure given to analytics. Nearly every
// test loops over a table of inputs and expected results and prints the input on failure.
NumAddAndSub& num() { return *NumAddAndSub::SharedNumAddAndSub(); }

struct BinaryCase {
    const char* a;
    const char* b;
    const char* result;
};

TEST(NumAddAndSub, AddsWithCarries) {
    // Carries have to run past the longer operand: 999 + 1 grows from three digits to four.
    const BinaryCase cases[] = {
        {"999", "1", "1000"},
        {"0", "0", "0"},
        {"1", "999999999999999999999", "1000000000000000000000"},
        {"123456789012345678901234567890", "987654321098765432109876543210", "1111111110111111111011111111100"},
        {"5", "70", "75"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(num().addNumber(c.a, c.b), c.result) << c.a << " + " << c.b;
        // The swapped call puts the shorter number first and then second, so padding of either
        // side is covered.
        EXPECT_EQ(num().addNumber(c.b, c.a), c.result) << c.b << " + " << c.a;
    }
}

// A shortfall is reported as the text "coin_null", not as a negative amount, so a result has to be
// checked before it is used as a number. 340 - 341 has equal lengths and is decided by the last
// digit. 200 - 199 must drop its leading zeros and give "1", not "001".
TEST(NumAddAndSub, SubtractsOrReportsTheShortfall) {
    const BinaryCase cases[] = {
        {"1000", "1", "999"},
        {"5", "5", "0"},
        {"200", "199", "1"},
        {"5", "6", "coin_null"},
        {"12", "123", "coin_null"},
        {"1000000000000000000000", "1", "999999999999999999999"},
        {"100000", "99999", "1"},
        {"0", "0", "0"},
        {"0", "1", "coin_null"},
        {"340", "341", "coin_null"},
    };
    for (const auto& c : cases) EXPECT_EQ(num().subNumber(c.a, c.b), c.result) << c.a << " - " << c.b;
}

TEST(NumAddAndSub, SmallOperations) {
    EXPECT_FALSE(num().isGreaterThanZero("0"));
    EXPECT_TRUE(num().isGreaterThanZero("7"));
    EXPECT_EQ(num().multiplyNum("25", 4), "100");
    EXPECT_EQ(num().multiplyNum("25", 1), "25");
    EXPECT_EQ(num().multiplyNum("99999999999999999999", 10), "999999999999999999990");
    EXPECT_EQ(num().divideTenNum("12345"), "1234");
    // Dividing by ten drops the last digit, so a single digit leaves an empty string rather than
    // "0".
    EXPECT_EQ(num().divideTenNum("7"), "");
}

TEST(NumAddAndSub, OutsideAmountsAreMadeCanonical) {
    struct Case {
        const char* in;
        const char* out;
        bool logged;
    } cases[] = {
        {"500000", "500000", false},
        {"0", "0", false},
        {"000120", "120", false},
        {"0000", "0", false},
        {"123456789012345678901", "123456789012345678901", false},
        {"", "0", true},
        {"-5", "0", true},
        {"12a", "0", true},
        {"1,000", "0", true},
        {"coin_null", "0", true},
        {"1e9", "0", true},
        {"+7", "0", true},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the errors of one input from counting for the next.
        data_test::LogCapture log;
        EXPECT_EQ(NumAddAndSub::canonicalCoin(c.in, "test"), c.out) << '"' << c.in << '"';
        EXPECT_EQ(log.errors() > 0, c.logged) << '"' << c.in << '"';
    }
    EXPECT_TRUE(NumAddAndSub::isCoinAmount("10"));
    // This check is stricter than canonicalCoin, which turns "000120" into "120" without an error:
    // a leading zero is refused here.
    EXPECT_FALSE(NumAddAndSub::isCoinAmount("010"));
    EXPECT_FALSE(NumAddAndSub::isCoinAmount(""));
}

// Length decides before digits do: as plain text "99" would sort after "100".
TEST(NumAddAndSub, ComparesByMagnitude) {
    EXPECT_EQ(NumAddAndSub::compare("99", "100"), -1);
    EXPECT_EQ(NumAddAndSub::compare("100", "99"), 1);
    EXPECT_EQ(NumAddAndSub::compare("12345", "12345"), 0);
    EXPECT_EQ(NumAddAndSub::compare("12346", "12345"), 1);
}

TEST(CoinConversions, GroupsDigitsByThrees) {
    struct Case {
        const char* in;
        bool colon;
        const char* out;
    } cases[] = {
        {"1234567", false, "1,234,567"}, {"1000", true, "1:000"}, {"999", false, "999"},
        {"123", false, "123"},           {"1234", false, "1,234"}, {"123456", false, "123,456"},
        {"0", false, "0"},               {"", false, ""},          {"12", true, "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataCenter::groupDigits(c.in, c.colon), c.out) << c.in;

    eng::String* s = DataCenter::changeNumToString(1234567890123LL, false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getCString(), std::string("1,234,567,890,123"));
    // Comparing with a std::string checks the characters, not a pointer.
    EXPECT_EQ(DataCenter::changeNumToString(std::string("1000"), true)->getCString(), std::string("1:000"));
}

TEST(CoinConversions, TextAndNumbers) {
    EXPECT_EQ(DataCenter::removeDivideOfString("12,345,678", false), "12345678");
    EXPECT_EQ(DataCenter::removeDivideOfString("12:345", true), "12345");
    // The flag selects which separator is removed, so a colon stays when commas are asked for.
    EXPECT_EQ(DataCenter::removeDivideOfString("12:345", false), "12:345");
    EXPECT_EQ(DataCenter::changeNumber(7), "07");
    EXPECT_EQ(DataCenter::changeNumber(0), "00");
    EXPECT_EQ(DataCenter::changeNumber(12), "12");
    EXPECT_EQ(DataCenter::changeNumberToString(-42), "-42");
    EXPECT_EQ(DataCenter::changeNumberToString(LLONG_MAX), "9223372036854775807");
}

// The balance is divided by 100 and cut down: 123456 gives 1234 and 99 gives 0. 214748364700 lands
// exactly on INT_MAX, and a larger balance stays there.
TEST(CoinConversions, AnalyticsBalanceIsHundreds) {
    struct Case {
        const char* balance;
        int reported;
    } cases[] = {
        {"123456", 1234},
        {"99", 0},
        {"100", 1},
        {"214748364700", INT_MAX},
        {"99999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        // The balance enters as the seed of a new store, so each case needs its own environment.
        data_test::Env env(data_test::seed(c.balance));
        EXPECT_EQ(env.data->getCoinNumToUmeng(), c.reported) << c.balance;
    }
}

}  // namespace
