/*
 * Cuts data file text into pieces and turns pieces into numbers held within a range. Of the two
 * splitters, splitPieces, wrapped by split, stops at an empty piece, while tokenizeStr keeps empty
 * pieces and feeds tokenizeStrInt and readIntList. Numbers also take two routes: toInt and toLong
 * clamp silently, while readNumber runs its own digit loop so that it can log where an
 * out-of-range value stood.
 */
#include "data/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "base/Value.h"

StringUtil* StringUtil::shareStringUtil() {
    static StringUtil* instance = new StringUtil();
    return instance;
}

std::vector<std::string> StringUtil::splitPieces(const std::string& text, const std::string& sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        const size_t p = text.find(sep, start);
        // A separator right at the start ends the loop at once, so ",a" comes back whole; a
        // trailing one leaves nothing to add, so "a," gives just "a".
        if (p == std::string::npos || p == start) break;
        pieces.push_back(text.substr(start, p - start));
        start = p + sep.size();
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

eng::Array* StringUtil::split(const char* text, const char* sep) const {
    eng::Array* array = eng::Array::create();
    if (!text) return array;
    for (auto& piece : splitPieces(text, sep ? sep : "")) array->addObject(eng::String::create(std::move(piece)));
    return array;
}

std::vector<std::string> StringUtil::tokenizeStr(const std::string& s, const std::string& delim) {
    std::vector<std::string> out;
    // An empty delimiter would match at every position without moving forward, and the loop below
    // would never end.
    if (delim.empty()) {
        if (!s.empty()) out.push_back(s);
        return out;
    }
    size_t a = 0;
    while (a < s.size()) {
        const size_t b = s.find(delim, a);
        if (b == std::string::npos) {
            out.push_back(s.substr(a));
            break;
        }
        out.push_back(s.substr(a, b - a));
        a = b + delim.size();
    }
    return out;
}

std::vector<int> StringUtil::tokenizeStrInt(const std::string& s, const std::string& delim) {
    std::vector<int> out;
    for (const auto& piece : tokenizeStr(s, delim)) out.push_back(toInt(piece.c_str()));
    return out;
}

long StringUtil::toLong(const char* s) {
    if (!s) return 0;
    errno = 0;
    // strtol clamps to LONG_MIN / LONG_MAX itself.
    return std::strtol(s, nullptr, 10);
}

int StringUtil::toInt(const char* s) {
    // The range test needs the value before it is narrowed. Where long is no wider than int,
    // toLong has already done the clamping.
    const long v = toLong(s);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::string StringUtil::NumberSource::describe() const {
    std::string out(file);
    if (!key.empty()) {
        out += ", key ";
        out += key;
    } else {
        out += ", row " + std::to_string(row) + ", column " + std::to_string(col);
    }
    if (item > 0) out += ", item " + std::to_string(item);
    if (part > 0) out += ", value " + std::to_string(part);
    return out;
}

int64_t StringUtil::readNumber(std::string_view text, int64_t min, int64_t max, const NumberSource& at) {
    // As strtoll reads it, but on a view and with the overflow seen.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint64_t magnitude = 0;
    bool wide = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned d = static_cast<unsigned>(text[i] - '0');
        // Tested before multiplying, since unsigned arithmetic would wrap unnoticed. Once wide is
        // set, the remaining digits are only skipped.
        if (magnitude > (UINT64_MAX - d) / 10) wide = true;
        if (!wide) magnitude = magnitude * 10 + d;
    }
    // The negative side reaches one further: a magnitude of 2^63 is INT64_MIN, which has no
    // positive int64_t counterpart to negate and so gets its own case below.
    const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX);
    if (magnitude > limit) wide = true;
    int64_t v;
    if (wide)
        v = negative ? INT64_MIN : INT64_MAX;
    else if (negative)
        v = magnitude == limit ? INT64_MIN : -static_cast<int64_t>(magnitude);
    else
        v = static_cast<int64_t>(magnitude);
    // std::clamp requires min <= max, so callers must pass an ordered range.
    const int64_t clamped = std::clamp(v, min, max);
    if (wide || clamped != v) {
        char why[48];
        if (wide)
            std::snprintf(why, sizeof why, "does not fit in 64 bits");
        else
            std::snprintf(why, sizeof why, "is %s %lld", v > max ? "above" : "below",
                          static_cast<long long>(v > max ? max : min));
        // A view need not end in a NUL, so the length is passed explicitly, cut to 40 characters.
        eng::log::error("%s: \"%.*s\" %s; read as %lld", at.describe().c_str(),
                        static_cast<int>(std::min<size_t>(text.size(), 40)), text.empty() ? "" : text.data(), why,
                        static_cast<long long>(clamped));
    }
    return clamped;
}

std::vector<int> StringUtil::readIntList(const std::string& text, const std::string& delim, const NumberSource& at,
                                         int min, int max) {
    std::vector<int> out;
    NumberSource piece = at;
    // The reference picks the counter the loop advances. With at.item 0, "5;7" is reported as
    // items 1 and 2; with at.item 3, "5-7" is reported as item 3, values 1 and 2.
    int& number = at.item > 0 ? piece.part : piece.item;
    for (const auto& p : tokenizeStr(text, delim)) {
        ++number;
        out.push_back(readInt(p, piece, min, max));
    }
    return out;
}
