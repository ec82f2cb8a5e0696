// An exact, never-overflowing coin win. Line pays are multiplier (capped at
// 10^12) x pay (32-bit) x bet (32-bit), below 2^104; a spin's sum of a few
// hundred of them stays far inside 128 bits. Converts to the decimal coin
// text of the balance only at the boundary.
#pragma once
#include <cstdint>
#include <string>

class WinAmount {
public:
    __extension__ typedef unsigned __int128 Value;

    constexpr WinAmount() = default;
    constexpr explicit WinAmount(Value v) : m_value(v) {}

    // multiplier x rate x bet; negative factors count as 0 (a pay never takes coins).
    static WinAmount linePay(int64_t multiplier, int64_t rate, int64_t bet) {
        if (multiplier <= 0 || rate <= 0 || bet <= 0) return {};
        return WinAmount(mulSat(mulSat(static_cast<Value>(multiplier), static_cast<Value>(rate)),
                                static_cast<Value>(bet)));
    }
    static WinAmount fromInt(int64_t v) { return v > 0 ? WinAmount(static_cast<Value>(v)) : WinAmount(); }

    WinAmount& operator+=(const WinAmount& o) {
        const Value s = m_value + o.m_value;
        m_value = s < m_value ? kMax : s;  // saturate (unreachable with capped factors)
        return *this;
    }
    friend WinAmount operator+(WinAmount a, const WinAmount& b) { return a += b; }
    friend bool operator==(const WinAmount& a, const WinAmount& b) { return a.m_value == b.m_value; }
    friend bool operator<(const WinAmount& a, const WinAmount& b) { return a.m_value < b.m_value; }
    friend bool operator<=(const WinAmount& a, const WinAmount& b) { return a.m_value <= b.m_value; }

    bool isZero() const { return m_value == 0; }
    Value value() const { return m_value; }
    bool fitsInt64() const { return m_value <= static_cast<Value>(INT64_MAX); }
    // INT64_MAX when it does not fit.
    int64_t toInt64Saturated() const { return fitsInt64() ? static_cast<int64_t>(m_value) : INT64_MAX; }
    double toDouble() const { return static_cast<double>(m_value); }
    // Decimal coin text ("0" for nothing).
    std::string toString() const;
    // a x n, saturating.
    static WinAmount times(const WinAmount& a, int64_t n) {
        return n <= 0 ? WinAmount() : WinAmount(mulSat(a.m_value, static_cast<Value>(n)));
    }

private:
    static constexpr Value kMax = ~static_cast<Value>(0);
    static Value mulSat(Value a, Value b) {
        if (a != 0 && b > kMax / a) return kMax;
        return a * b;
    }
    Value m_value = 0;
};
