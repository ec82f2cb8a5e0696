/*
 * Peels decimal digits off the 128-bit value, lowest first, then reverses them into reading order.
 */
#include "symbols/WinAmount.h"

#include <algorithm>

std::string WinAmount::toString() const {
    if (m_value == 0) return "0";
    std::string s;
    Value v = m_value;
    while (v != 0) {
        s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    std::reverse(s.begin(), s.end());
    return s;
}
