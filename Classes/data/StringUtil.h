// Splitting helpers for the data file readers.
#pragma once
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Array;
}

class StringUtil {
public:
    static StringUtil* shareStringUtil();

    // Pieces of text at sep as an autoreleased array of string objects.
    // Splitting stops at the first empty piece: the remainder, separators
    // included, becomes the last piece ("a,,c" gives "a" and ",c").
    eng::Array* split(const char* text, const char* sep) const;
    // The same pieces as plain strings.
    static std::vector<std::string> splitPieces(const std::string& text, const std::string& sep);

    // Every piece: an empty field gives an empty piece, a leading delimiter
    // an empty first piece, a trailing delimiter nothing.
    static std::vector<std::string> tokenizeStr(const std::string& s, const std::string& delim);
    // As tokenizeStr, each piece read like atoi (non-numeric reads as 0).
    static std::vector<int> tokenizeStrInt(const std::string& s, const std::string& delim);

    // atoi / atol that never overflow: leading blanks and a sign, then the
    // digits up to the first other character; values beyond the type's range
    // are clamped, silently. Data files come from outside, so no reader
    // relies on the C library's undefined out-of-range results; the data file
    // parsers read through readNumber below, which reports.
    static int toInt(const char* s);
    static long toLong(const char* s);

    // Where a number of a data file was read, for the error log: the file,
    // then the key of a key,value line or else the 1-based row and 0-based
    // column of a table, then the 1-based item of a ';' list and value of a
    // '-' item (0: none).
    struct NumberSource {
        std::string_view file;
        std::string_view key;
        int row = 0;
        int col = 0;
        int item = 0;
        int part = 0;
        std::string describe() const;
    };
    // The checked reader of every number in a data file: read as toLong
    // does (no digits read as 0, silently), then clamped to [min, max]. A
    // value outside the range or beyond 64 bits is logged once, naming the
    // source and the text read, before it is clamped.
    static int64_t readNumber(std::string_view text, int64_t min, int64_t max, const NumberSource& at);
    static int readInt(std::string_view text, const NumberSource& at, int min = INT_MIN, int max = INT_MAX) {
        return static_cast<int>(readNumber(text, min, max, at));
    }
    // tokenizeStr's pieces, each through readInt. The pieces are numbered as
    // the items of a list, or as the values of an item when `at` names one.
    static std::vector<int> readIntList(const std::string& text, const std::string& delim, const NumberSource& at,
                                        int min = INT_MIN, int max = INT_MAX);
};
