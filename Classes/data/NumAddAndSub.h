// Arithmetic on coin amounts held as unbounded decimal digit strings (no
// sign, no separators, no leading zeros; zero is "0").
#pragma once
#include <string>

class NumAddAndSub {
public:
    // Result of a subtraction that would go below zero; never a balance.
    static constexpr const char* kCoinNull = "coin_null";

    static NumAddAndSub* SharedNumAddAndSub();

    std::string addNumber(std::string a, std::string b) const;
    // a - b, or "coin_null" when b > a.
    std::string subNumber(std::string a, std::string b) const;
    bool isGreaterThanZero(std::string a) const;
    // a x n by repeated addition (n is small: 2, 4, 10); n < 1 gives "0".
    std::string multiplyNum(std::string a, int n) const;
    // Drops the last digit (a / 10, truncated).
    std::string divideTenNum(std::string a) const;

    // True for a canonical amount: digits only, no leading zero except "0".
    static bool isCoinAmount(const std::string& s);
    // Canonical form of an amount that comes from outside (settings file,
    // store): surrounding blanks trimmed, leading zeros dropped. Anything
    // that is not a digit string logs an error naming `what` and gives "0".
    static std::string canonicalCoin(const std::string& s, const char* what);
    // -1, 0, 1 for canonical amounts a < b, a == b, a > b.
    static int compare(const std::string& a, const std::string& b);
};
