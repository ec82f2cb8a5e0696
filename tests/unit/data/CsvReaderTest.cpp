// Splitting helpers, the line reader and the CSV cache.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "base/Value.h"
#include "data/CsvUtil.h"
#include "data/FileLoadUtil.h"
#include "data/StringUtil.h"

namespace {

using Pieces = std::vector<std::string>;

// Checks the path from raw text to table cells: cutting strings, reading numbers with limits,
// breaking text into lines, and the CSV cache built over files. The StringUtil and line tests work
// on plain strings, while the CsvReader tests write small files into a scratch directory, load
// them by name and look cells up by row, column and name. Two themes recur: line ends and blank
// lines must not shift or dirty a value, and bad input gives a fixed fallback with a logged error
// instead of a crash.
TEST(StringUtil, SplitStopsAtTheFirstEmptyPiece) {
    // Splitting ends where the next piece would be empty, and the rest stays uncut. In "a,,c" the
    // piece "a" is taken, then ",c" starts with a separator and is kept whole. For the same reason
    // ",a" is not cut at all.
    struct Case {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c", {"a", ",c"}},
        {",a", {",a"}},
        {"a,", {"a"}},
        {"", {}},
        {"abc", {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtil::splitPieces(c.text, ","), c.pieces) << c.text;
        eng::Array* array = StringUtil::shareStringUtil()->split(c.text, ",");
        // The count must match before the loop below indexes the array, so a mismatch ends the
        // test here.
        ASSERT_EQ(array->count(), c.pieces.size()) << c.text;
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(static_cast<eng::String*>(array->objectAtIndex(i))->getCString(), c.pieces[i]);
    }
    // Null text gives an empty array, so the result can be used without a null check.
    EXPECT_EQ(StringUtil::shareStringUtil()->split(nullptr, ",")->count(), 0u);
}

// Unlike split, an empty field in the middle or at the front keeps its place and reads as 0 in a
// number list. A separator at the very end adds nothing: "5;0;;7;" has four items. The delimiter
// is matched as a whole, so "--" is one cut, and a number is read from the leading digits, which
// makes "12abc" 12 and "x" 0.
TEST(StringUtil, TokenizeKeepsInnerEmptyFields) {
    EXPECT_EQ(StringUtil::tokenizeStrInt("5;0;;7;", ";"), (std::vector<int>{5, 0, 0, 7}));
    EXPECT_EQ(StringUtil::tokenizeStr(";a;b", ";"), (Pieces{"", "a", "b"}));
    EXPECT_EQ(StringUtil::tokenizeStr("a--b", "--"), (Pieces{"a", "b"}));
    EXPECT_EQ(StringUtil::tokenizeStr("", ";"), Pieces{});
    EXPECT_EQ(StringUtil::tokenizeStrInt("x;12abc; 3", ";"), (std::vector<int>{0, 12, 3}));
}

TEST(StringUtil, NumbersAreClampedNotOverflowed) {
    EXPECT_EQ(StringUtil::toInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(StringUtil::toInt("-99999999999999999999"), INT_MIN);
    EXPECT_EQ(StringUtil::toInt("2147483648"), INT_MAX);
    // A carriage return left over from a CRLF file does not disturb the number.
    EXPECT_EQ(StringUtil::toInt("12\r"), 12);
    EXPECT_EQ(StringUtil::toInt(nullptr), 0);
    EXPECT_EQ(StringUtil::toLong("99999999999999999999999"), LONG_MAX);
    EXPECT_EQ(StringUtil::tokenizeStrInt("1;99999999999", ";"), (std::vector<int>{1, INT_MAX}));
}

TEST(StringUtil, CheckedNumbersAreClampedAndReportedWithTheirSource) {
    StringUtil::NumberSource at;
    at.file = "Cvs_Config_Wolf.csv";
    at.key = "comm_symbol_prob_9";
    struct Case {
        const char* text;
        // The limits are 64-bit so one table can hold both the int range and the full 64-bit
        // range. Text is read first and the limits applied afterwards: "" reads as 0, which the
        // range 1 to 10 then raises to 1 with a report.
        int64_t min, max;
        int64_t read;
        const char* logged;  // nullptr: nothing logged
    } cases[] = {
        {"36", INT_MIN, INT_MAX, 36, nullptr},
        {" -7", INT_MIN, INT_MAX, -7, nullptr},
        {"12abc", INT_MIN, INT_MAX, 12, nullptr},
        {"abc", 0, INT_MAX, 0, nullptr},  // not a number: 0, as before
        {"", 1, 10, 1, "is below 1"},     // ... which a range may still refuse
        {"2147483648", INT_MIN, INT_MAX, INT_MAX,
         "Cvs_Config_Wolf.csv, key comm_symbol_prob_9: \"2147483648\" is above 2147483647; read as 2147483647"},
        {"-2147483649", INT_MIN, INT_MAX, INT_MIN, "is below -2147483648; read as -2147483648"},
        {"-5", 0, INT_MAX, 0, "\"-5\" is below 0; read as 0"},
        {"9223372036854775807", INT64_MIN, INT64_MAX, INT64_MAX, nullptr},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, INT64_MIN, nullptr},
        {"9223372036854775808", INT64_MIN, INT64_MAX, INT64_MAX, "does not fit in 64 bits"},
        {"-99999999999999999999999", 1, INT64_MAX, 1, "does not fit in 64 bits; read as 1"},
        {"99999999999999999999", INT_MIN, INT_MAX, INT_MAX, "does not fit in 64 bits; read as 2147483647"},
    };
    for (const auto& c : cases) {
        data_test::LogCapture log;
        EXPECT_EQ(StringUtil::readNumber(c.text, c.min, c.max, at), c.read) << c.text;
        if (c.logged) {
            // One bad number gives one report, even when it overflows 64 bits and also lies
            // outside the given range.
            EXPECT_EQ(log.errors(), 1) << c.text << "\n" << log.errorText();
            EXPECT_TRUE(log.contains(c.logged)) << c.text << "\n" << log.errorText();
        } else {
            EXPECT_EQ(log.errors(), 0) << c.text << "\n" << log.errorText();
        }
    }
}

TEST(StringUtil, CheckedListsNameTheItemOrTheValueOfAnItem) {
    data_test::LogCapture log;
    StringUtil::NumberSource at;
    at.file = "each_level_experience.csv";
    at.row = 4;
    at.col = 3;
    // The last argument is the lower limit, so -2 becomes 0 and is reported as item 2, counted
    // from 1. The empty third item also reads as 0 but is no error.
    EXPECT_EQ(StringUtil::readIntList("100;-2;;300", ";", at, 0), (std::vector<int>{100, 0, 0, 300}));
    EXPECT_TRUE(log.contains("each_level_experience.csv, row 4, column 3, item 2: \"-2\" is below 0"))
        << log.errorText();

    StringUtil::NumberSource item;
    item.file = "mode101.csv";
    item.key = "wild_symbol_score";
    // The source already names an item here, so the position inside the list is reported as "value
    // 3" instead of a second item number.
    item.item = 2;
    EXPECT_EQ(StringUtil::readIntList("1-5-99999999999", "-", item), (std::vector<int>{1, 5, INT_MAX}));
    EXPECT_TRUE(log.contains("mode101.csv, key wild_symbol_score, item 2, value 3: \"99999999999\" is above"))
        << log.errorText();
    EXPECT_EQ(log.errors(), 2);
}

// Blank lines inside the text are kept at this level, a final line end opens no extra line, and a
// leading UTF-8 byte order mark is dropped so it cannot become part of the first key.
TEST(FileLoadUtil, LinesLoseTheirEnds) {
    EXPECT_EQ(FileLoadUtil::splitLines("a\r\nb\n\nc"), (Pieces{"a", "b", "", "c"}));
    EXPECT_EQ(FileLoadUtil::splitLines("\xEF\xBB\xBFkey,1\n"), (Pieces{"key,1"}));
    EXPECT_EQ(FileLoadUtil::splitLines(""), Pieces{});
}

// Gives each test an empty directory that is both the search path and the writable path, plus a
// reader with nothing loaded.
class CsvReader : public ::testing::Test {
protected:
    // Must stay above the file scope, which takes its path on construction. Destruction runs in
    // reverse, so the old search paths are back before the directory is removed.
    data_test::ScratchDir dir;
    data_test::FileScope files{{dir.path()}, dir.path()};
    CsvUtil csv;
    void write(const std::string& name, const std::string& content) { data_test::writeFile(dir.path() + name, content); }
};

// The reader skips the blank lines that splitLines keeps, so row 2 is "c,3" in all three files.
TEST_F(CsvReader, CrLfAndBlankLinesGiveTheSameRows) {
    write("lf.csv", "a,1\nb,2\nc,3\n");
    write("crlf.csv", "a,1\r\nb,2\r\n\r\nc,3\r\n");
    write("blank.csv", "a,1\n\nb,2\n\n\nc,3");
    ASSERT_TRUE(csv.loadFile("lf.csv"));
    ASSERT_TRUE(csv.loadFile("crlf.csv"));
    ASSERT_TRUE(csv.loadFile("blank.csv"));
    for (const char* name : {"crlf.csv", "blank.csv"}) {
        // The width of the returned size is the number of rows; the height is the number of
        // columns.
        EXPECT_EQ(csv.getFileRowColNum(name).width, 3.f) << name;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                EXPECT_STREQ(csv.get(r, c, name), csv.get(r, c, "lf.csv")) << name << " " << r << "," << c;
    }
}

TEST_F(CsvReader, ReloadReplacesAndReleaseRereads) {
    write("t.csv", "x,1\n");
    csv.loadFile("t.csv");
    write("t.csv", "y,2\nz,3\n");
    // A second load without a release replaces the old rows; appending would give three rows here
    // instead of two.
    csv.loadFile("t.csv");
    EXPECT_EQ(csv.getFileRowColNum("t.csv").width, 2.f);
    EXPECT_STREQ(csv.get(0, 0, "t.csv"), "y");

    csv.releaseFile("t.csv");
    EXPECT_FALSE(csv.isFileLoaded("t.csv"));
    write("t.csv", "new,9\n");
    eng::FileUtils::getInstance().purgeCachedEntries();
    csv.loadFile("t.csv");
    EXPECT_STREQ(csv.get(0, 0, "t.csv"), "new");
}

TEST_F(CsvReader, RowAndColumnCounts) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "k" + std::to_string(i) + "," + std::to_string(i) + "\n";
    write("thirty.csv", text);
    csv.loadFile("thirty.csv");
    const eng::Size size = csv.getFileRowColNum("thirty.csv");
    EXPECT_EQ(size.width, 30.f);
    EXPECT_EQ(size.height, 2.f);
}

TEST_F(CsvReader, NumberCells) {
    write("n.csv", "12\r\nletters\n-7,99999999999\n");
    csv.loadFile("n.csv");
    EXPECT_EQ(csv.getInt(0, 0, "n.csv"), 12);
    EXPECT_EQ(csv.getInt(1, 0, "n.csv"), 0);
    EXPECT_EQ(csv.getInt(2, 0, "n.csv"), -7);
    // The same cell depends on the getter: the int is clamped, while getLong returns all of
    // 99999999999, which needs a 64-bit long.
    EXPECT_EQ(csv.getInt(2, 1, "n.csv"), INT_MAX);
    EXPECT_EQ(csv.getLong(2, 1, "n.csv"), 99999999999L);
}

// Cells are not cut with StringUtil::split, which would stop at the gap and move "c" to another
// column. A comma at the end of a row also counts as opening one more, empty cell.
TEST_F(CsvReader, EmptyCellsStayInTheirColumns) {
    write("e.csv", "a,,c\nkey,\n");
    csv.loadFile("e.csv");
    EXPECT_EQ(csv.getRowCellCount(0, "e.csv"), 3);
    EXPECT_STREQ(csv.get(0, 2, "e.csv"), "c");
    EXPECT_EQ(csv.getRowCellCount(1, "e.csv"), 2);
    EXPECT_STREQ(csv.get(1, 1, "e.csv"), "");
}

TEST_F(CsvReader, BadFilesAndLookupsLogAndReadEmpty) {
    write("empty.csv", "");
    // A line holding just spaces counts as blank, so this file has no rows and fails to load like
    // an empty one.
    write("blanks.csv", "\r\n\n  \n");
    struct Case {
        const char* name;
    } cases[] = {{"missing.csv"}, {"empty.csv"}, {"blanks.csv"}};
    for (const auto& c : cases) {
        data_test::LogCapture log;
        EXPECT_FALSE(csv.loadFile(c.name)) << c.name;
        EXPECT_GT(log.errors(), 0) << c.name;
        EXPECT_EQ(csv.getFileRowColNum(c.name).width, 0.f) << c.name;
        // A failed lookup gives an empty string rather than null, so the result can be read
        // directly.
        EXPECT_STREQ(csv.get(0, 0, c.name), "") << c.name;
    }

    write("one.csv", "a,1\n");
    csv.loadFile("one.csv");
    // Opened after the load, so it counts the five lookups below: a row past the end, a column
    // past the end, a negative row, a negative column and a file that was never loaded. Each logs
    // once.
    data_test::LogCapture log;
    EXPECT_STREQ(csv.get(1, 0, "one.csv"), "");
    EXPECT_STREQ(csv.get(0, 2, "one.csv"), "");
    EXPECT_STREQ(csv.get(-1, 0, "one.csv"), "");
    EXPECT_STREQ(csv.get(0, -1, "one.csv"), "");
    EXPECT_EQ(csv.getInt(0, 0, "never-loaded.csv"), 0);
    EXPECT_EQ(log.errors(), 5);
}

}  // namespace
