/*
 * Does coin arithmetic digit by digit on strings, so an amount can outgrow the built-in integer
 * types. Addition and subtraction reverse both operands so that index 0 is the units digit, walk
 * them with a single carry or borrow, and reverse the result back. Multiplication is built on
 * addition and the zero test on subtraction. Text from elsewhere should enter through
 * canonicalCoin, because compare ranks by length first and leading zeros would mislead it.
 */
#include "data/NumAddAndSub.h"

#include <algorithm>

#include "base/Log.h"

NumAddAndSub* NumAddAndSub::SharedNumAddAndSub() {
    static NumAddAndSub* instance = new NumAddAndSub();
    return instance;
}

namespace {
// Positions past the end read as 0, so the loops can run over the longer operand without padding
// the shorter one.
int digitAt(const std::string& reversed, size_t i) {
    if (i >= reversed.size()) return 0;
    const char c = reversed[i];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

std::string stripLeadingZeros(std::string s) {
    size_t first = s.find_first_not_of('0');
    if (first == std::string::npos) return s.empty() ? s : std::string("0");
    s.erase(0, first);
    return s;
}
}  // namespace

std::string NumAddAndSub::addNumber(std::string a, std::string b) const {
    std::reverse(a.begin(), a.end());
    std::reverse(b.begin(), b.end());
    std::string out;
    const size_t n = std::max(a.size(), b.size());
    out.reserve(n + 1);
    int carry = 0;
    for (size_t i = 0; i < n; ++i) {
        int sum = digitAt(a, i) + digitAt(b, i) + carry;
        // The largest sum is 9 + 9 + 1 = 19, so the carry is 0 or 1. "95" + "7": 12 leaves 2 and
        // carries, 9 + 1 leaves 0 and carries, and the last carry adds the '1' of "102".
        carry = sum >= 10 ? 1 : 0;
        out.push_back(static_cast<char>('0' + sum % 10));
    }
    if (carry) out.push_back('1');
    std::reverse(out.begin(), out.end());
    return out;
}

std::string NumAddAndSub::subNumber(std::string a, std::string b) const {
    // Canonical operands make the length test a magnitude test.
    a = stripLeadingZeros(std::move(a));
    b = stripLeadingZeros(std::move(b));
    if (a.size() < b.size()) return kCoinNull;
    if (a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            if (b[i] > a[i]) return kCoinNull;
            break;
        }
    }
    std::reverse(a.begin(), a.end());
    std::reverse(b.begin(), b.end());
    std::string out;
    out.reserve(a.size());
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // "100" - "1": -1 becomes 9 with a borrow, 0 - 1 becomes 9 with a borrow, 1 - 1 gives 0.
        // That is "099", which is why zeros are stripped again at the end.
        int d = digitAt(a, i) - digitAt(b, i) - borrow;
        if (d < 0) {
            d += 10;
            borrow = 1;
        } else {
            borrow = 0;
        }
        out.push_back(static_cast<char>('0' + d));
    }
    std::reverse(out.begin(), out.end());
    out = stripLeadingZeros(std::move(out));
    return out.empty() ? std::string("0") : out;
}

bool NumAddAndSub::isGreaterThanZero(std::string a) const {
    return subNumber(std::move(a), "0") != "0";
}

std::string NumAddAndSub::multiplyNum(std::string a, int n) const {
    if (n < 1) return "0";
    std::string result = a;
    for (int i = 1; i < n; ++i) result = addNumber(result, a);
    return result;
}

std::string NumAddAndSub::divideTenNum(std::string a) const {
    if (!a.empty()) a.pop_back();
    return a;
}

bool NumAddAndSub::isCoinAmount(const std::string& s) {
    if (s.empty()) return false;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    return s.size() == 1 || s[0] != '0';
}

std::string NumAddAndSub::canonicalCoin(const std::string& s, const char* what) {
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    const size_t last = s.find_last_not_of(blanks);
    std::string t = first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    const bool digits = !t.empty() &&
                        std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        eng::log::error("coin amount of %s is not a digit string (\"%.40s\"), read as 0", what ? what : "?",
                        s.c_str());
        return "0";
    }
    return stripLeadingZeros(std::move(t));
}

int NumAddAndSub::compare(const std::string& a, const std::string& b) {
    // Without leading zeros the longer string is the larger number ("9" < "10"); at equal length,
    // character order is numeric order.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
