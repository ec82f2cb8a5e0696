#include "data/StringUtil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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
    const long v = toLong(s);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
