// Splitting helpers for the data file readers.
#pragma once
#include <string>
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
    // are clamped. Data files come from outside, so no reader relies on the
    // C library's undefined out-of-range results.
    static int toInt(const char* s);
    static long toLong(const char* s);
};
