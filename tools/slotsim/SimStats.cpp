#include "SimStats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

void SimStats::merge(const SimStats& o) {
    paidSpins += o.paidSpins;
    freeSpins += o.freeSpins;
    totalBet += o.totalBet;
    baseWin += o.baseWin;
    freeWin += o.freeWin;
    sumSqRound += o.sumSqRound;
    hits += o.hits;
    freeSpinTriggers += o.freeSpinTriggers;
    bonusTriggers += o.bonusTriggers;
    bigWins += o.bigWins;
    megaWins += o.megaWins;
    fiveOfKinds += o.fiveOfKinds;
    keepLargest(o.maxRoundWin, o.betOfMax);
}

std::string SimStats::toString(U128 v) {
    if (v == 0) return "0";
    std::string s;
    while (v) {
        s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    std::reverse(s.begin(), s.end());
    return s;
}

bool SimStats::fromString(const std::string& s, U128& out) {
    if (s.empty() || s.size() > 39) return false;
    U128 v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    out = v;
    return true;
}

namespace {
struct Field {
    const char* name;
    SimStats::U128* wide;
    uint64_t* count;
    int64_t* signedValue;
};

std::vector<Field> fieldsOf(SimStats& s) {
    return {
        {"paid", nullptr, &s.paidSpins, nullptr},
        {"free", nullptr, &s.freeSpins, nullptr},
        {"bet", &s.totalBet, nullptr, nullptr},
        {"base", &s.baseWin, nullptr, nullptr},
        {"freewin", &s.freeWin, nullptr, nullptr},
        {"sumsq", &s.sumSqRound, nullptr, nullptr},
        {"hits", nullptr, &s.hits, nullptr},
        {"fstrig", nullptr, &s.freeSpinTriggers, nullptr},
        {"bonus", nullptr, &s.bonusTriggers, nullptr},
        {"big", nullptr, &s.bigWins, nullptr},
        {"mega", nullptr, &s.megaWins, nullptr},
        {"five", nullptr, &s.fiveOfKinds, nullptr},
        {"max", nullptr, nullptr, &s.maxRoundWin},
        {"maxbet", nullptr, nullptr, &s.betOfMax},
    };
}
}  // namespace

std::string SimStats::serialize() const {
    std::ostringstream os;
    bool first = true;
    for (const Field& f : fieldsOf(const_cast<SimStats&>(*this))) {
        if (!first) os << ' ';
        first = false;
        os << f.name << '=';
        if (f.wide) os << toString(*f.wide);
        else if (f.count) os << *f.count;
        else os << *f.signedValue;
    }
    return os.str();
}

bool SimStats::parse(const std::string& line) {
    SimStats s;
    std::vector<Field> fields = fieldsOf(s);
    std::istringstream is(line);
    std::string token;
    size_t seen = 0;
    while (is >> token) {
        const size_t eq = token.find('=');
        if (eq == std::string::npos) return false;
        const std::string key = token.substr(0, eq);
        const std::string value = token.substr(eq + 1);
        auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return key == f.name; });
        if (it == fields.end()) return false;
        U128 v = 0;
        if (!fromString(value, v)) return false;
        if (it->wide) *it->wide = v;
        else if (it->count) *it->count = static_cast<uint64_t>(v);
        else *it->signedValue = static_cast<int64_t>(v);
        ++seen;
    }
    if (seen != fields.size()) return false;
    *this = s;
    return true;
}

SimFigures SimFigures::from(const SimStats& s) {
    SimFigures f;
    f.paidSpins = s.paidSpins;
    f.totalBet = SimStats::toString(s.totalBet);
    f.totalWin = SimStats::toString(s.baseWin + s.freeWin);
    if (s.paidSpins == 0 || s.totalBet == 0) return f;
    const long double n = static_cast<long double>(s.paidSpins);
    const long double bet = static_cast<long double>(s.totalBet);
    const long double win = static_cast<long double>(s.baseWin + s.freeWin);
    const long double mean = win / bet;
    // Every round staked the same total bet b = bet / n:
    // E[x^2] = sum(w^2) / b^2 / n = sum(w^2) * n / bet^2.
    const long double ex2 = static_cast<long double>(s.sumSqRound) * n / (bet * bet);
    const long double var = std::max<long double>(0, ex2 - mean * mean);
    const long double sd = std::sqrt(var);
    const long double half = 1.96L * sd / std::sqrt(n);
    f.rtp = static_cast<double>(mean);
    f.rtpLow = static_cast<double>(mean - half);
    f.rtpHigh = static_cast<double>(mean + half);
    f.rtpBase = static_cast<double>(static_cast<long double>(s.baseWin) / bet);
    f.rtpFree = static_cast<double>(static_cast<long double>(s.freeWin) / bet);
    f.volatility = static_cast<double>(sd);
    f.hitFrequency = static_cast<double>(s.hits) / static_cast<double>(s.paidSpins);
    f.freeSpinRate = static_cast<double>(s.freeSpinTriggers) / static_cast<double>(s.paidSpins);
    f.bonusRate = static_cast<double>(s.bonusTriggers) / static_cast<double>(s.paidSpins);
    f.bigWinRate = static_cast<double>(s.bigWins) / static_cast<double>(s.paidSpins);
    f.megaWinRate = static_cast<double>(s.megaWins) / static_cast<double>(s.paidSpins);
    f.fiveOfKindRate = static_cast<double>(s.fiveOfKinds) / static_cast<double>(s.paidSpins);
    f.maxWin = s.betOfMax > 0 ? static_cast<double>(s.maxRoundWin) / static_cast<double>(s.betOfMax) : 0.0;
    f.freeSpinsPerSeries =
        s.freeSpinTriggers ? static_cast<double>(s.freeSpins) / static_cast<double>(s.freeSpinTriggers) : 0.0;
    return f;
}
