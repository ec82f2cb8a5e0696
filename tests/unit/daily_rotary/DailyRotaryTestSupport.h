// Shared by the daily reward and rotary table tests: a local time zone for
// one test and local dates as epochs.
#pragma once
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <deque>
#include <string>

#include "outcome/RandomSource.h"
#include "unit/data/DataTestSupport.h"

namespace daily_rotary_test {

// Local time for one scope; the previous TZ comes back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        const char* old = getenv("TZ");
        m_had = old != nullptr;
        if (old) m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

// Noon of a local date, in seconds since 1970.
inline int64_t localNoon(int y, int m, int d) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&tm));
}

// Feeds RandomSource from a list (then zeros).
class ScriptedDraws {
public:
    ScriptedDraws() {
        RandomSource::useCustom([this] {
            if (m_draws.empty()) return 0u;
            const uint32_t v = m_draws.front();
            m_draws.pop_front();
            return v;
        });
    }
    ScriptedDraws& operator<<(uint32_t v) {
        m_draws.push_back(v);
        return *this;
    }
    size_t left() const { return m_draws.size(); }

private:
    RandomSource::Scope m_scope;
    std::deque<uint32_t> m_draws;
};

}  // namespace daily_rotary_test
