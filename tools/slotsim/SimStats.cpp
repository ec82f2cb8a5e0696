/*
 * Combines the sums of simulated runs, carries them as one line of text and derives the reported
 * figures from them. Sums gathered spin by spin in separate SimStats objects are joined by merge,
 * and serialize and parse move them through text using one shared field table. Up to that point
 * everything is an exact integer, so the split of the work doesn't change the totals.
 * SimFigures::from comes last and is the only place that turns to floating point, for the rates
 * and the confidence interval.
 */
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
    bonusWin += o.bonusWin;
    sumSqRound += o.sumSqRound;
    hits += o.hits;
    freeSpinTriggers += o.freeSpinTriggers;
    bonusTriggers += o.bonusTriggers;
    bigWins += o.bigWins;
    megaWins += o.megaWins;
    fiveOfKinds += o.fiveOfKinds;
    // An empty `o` has a largest win of 0, which keepLargest ignores.
    keepLargest(o.maxRoundWin, o.betOfMax);
    // addBonusGame is used for its comparison of prizes but also counts one game, so the count is
    // saved and then set by hand. With 5 games here and 3 in `o`, the call leaves 6 and the next
    // line makes it 8.
    const uint64_t games = bonusGames;
    if (o.bonusGames) addBonusGame(o.maxBonusPrize, o.betOfMaxBonus);
    bonusGames = games + o.bonusGames;
    // An object without a batch size takes over the other's. Two set sizes must be equal, because
    // the batch sums are later read as batches of one size.
    if (!batchSize) batchSize = o.batchSize;
    batches += o.batches;
    batchSum += o.batchSum;
    batchSumSq += o.batchSumSq;
    // A worker's unfinished batch counts in the totals only.
}

// Standard streams can't print a 128-bit integer. Digits come out lowest first and are reversed at
// the end; zero needs its own case, as the loop would give an empty string.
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

// Takes plain decimal digits only, with no sign or spaces. The largest 128-bit value has 39
// digits, so longer text is refused. On failure `out` is left as it was.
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
// Exactly one of the three pointers is set, and it tells the type of the field.
struct Field {
    const char* name;
    SimStats::U128* wide;
    uint64_t* count;
    int64_t* signedValue;
};

// Both serialize and parse work from this table, so a new sum must be added here or it is lost on
// the way through text. The open batch is not in it and doesn't survive the trip. The pointers
// refer into `s`, which must outlive the result.
std::vector<Field> fieldsOf(SimStats& s) {
    return {
        {"paid", nullptr, &s.paidSpins, nullptr},
        {"free", nullptr, &s.freeSpins, nullptr},
        {"bet", &s.totalBet, nullptr, nullptr},
        {"base", &s.baseWin, nullptr, nullptr},
        {"freewin", &s.freeWin, nullptr, nullptr},
        {"bonuswin", &s.bonusWin, nullptr, nullptr},
        {"sumsq", &s.sumSqRound, nullptr, nullptr},
        {"hits", nullptr, &s.hits, nullptr},
        {"fstrig", nullptr, &s.freeSpinTriggers, nullptr},
        {"bonus", nullptr, &s.bonusTriggers, nullptr},
        {"big", nullptr, &s.bigWins, nullptr},
        {"mega", nullptr, &s.megaWins, nullptr},
        {"five", nullptr, &s.fiveOfKinds, nullptr},
        {"max", nullptr, nullptr, &s.maxRoundWin},
        {"maxbet", nullptr, nullptr, &s.betOfMax},
        {"bgames", nullptr, &s.bonusGames, nullptr},
        {"bmax", nullptr, nullptr, &s.maxBonusPrize},
        {"bmaxbet", nullptr, nullptr, &s.betOfMaxBonus},
        {"batch", nullptr, &s.batchSize, nullptr},
        {"batches", nullptr, &s.batches, nullptr},
        {"bsum", &s.batchSum, nullptr, nullptr},
        {"bsumsq", &s.batchSumSq, nullptr, nullptr},
    };
}
}  // namespace

std::string SimStats::serialize() const {
    std::ostringstream os;
    bool first = true;
    // The table needs a non-const object, but the values are only read here.
    for (const Field& f : fieldsOf(const_cast<SimStats&>(*this))) {
        if (!first) os << ' ';
        first = false;
        os << f.name << '=';
        if (f.wide)
            os << toString(*f.wide);
        else if (f.count)
            os << *f.count;
        else
            os << *f.signedValue;
    }
    return os.str();
}

bool SimStats::parse(const std::string& line) {
    // Filled on the side and copied over at the end, so a malformed line leaves this object
    // unchanged.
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
        if (it->wide)
            *it->wide = v;
        else if (it->count)
            *it->count = static_cast<uint64_t>(v);
        else
            *it->signedValue = static_cast<int64_t>(v);
        ++seen;
    }
    // A line that lacks fields gives a lower count than the table and is refused, rather than
    // leaving zeros that look like results.
    if (seen != fields.size()) return false;
    *this = s;
    return true;
}

SimFigures SimFigures::from(const SimStats& s) {
    SimFigures f;
    f.paidSpins = s.paidSpins;
    f.totalBet = SimStats::toString(s.totalBet);
    f.totalWin = SimStats::toString(s.baseWin + s.freeWin + s.bonusWin);
    f.totalBonusWin = SimStats::toString(s.bonusWin);
    f.bonusGames = s.bonusGames;
    f.batches = s.batches;
    // Without spins or bets the divisions below have no meaning; the exact totals are already set
    // and the rates stay 0.
    if (s.paidSpins == 0 || s.totalBet == 0) return f;
    const long double n = static_cast<long double>(s.paidSpins);
    const long double bet = static_cast<long double>(s.totalBet);
    const long double win = static_cast<long double>(s.baseWin + s.freeWin + s.bonusWin);
    const long double mean = win / bet;
    // Every round staked the same total bet b = bet / n:
    // E[x^2] = sum(w^2) / b^2 / n = sum(w^2) * n / bet^2.
    const long double ex2 = static_cast<long double>(s.sumSqRound) * n / (bet * bet);
    // Rounding can push a variance of zero slightly below it, which would make the square root
    // NaN.
    const long double var = std::max<long double>(0, ex2 - mean * mean);
    const long double sd = std::sqrt(var);
    // Half the width of a 95% interval under the normal distribution, treating the spins as
    // independent.
    long double half = 1.96L * sd / std::sqrt(n);
    // Batch means: the spread of full batches' returns over the number of
    // batches, with Student's t for few batches; never narrower than the
    // interval of independent spins.
    if (s.batches >= 2 && s.batchSize > 0) {
        const long double k = static_cast<long double>(s.batches);
        const long double batchBet = bet / n * static_cast<long double>(s.batchSize);
        const long double m = static_cast<long double>(s.batchSum) / k / batchBet;
        const long double m2 = static_cast<long double>(s.batchSumSq) / k / (batchBet * batchBet);
        // The factor k / (k - 1) gives the sample variance. Two batches returning 0.8 and 1.0 have
        // m = 0.9 and m2 = 0.82, so the result is 0.01 * 2 = 0.02.
        const long double bvar = std::max<long double>(0, (m2 - m * m) * k / (k - 1));
        const long double df = k - 1;
        // A short formula in place of a table of t values: it gives about 2.225 for 10 degrees of
        // freedom and falls towards 1.96 as batches are added.
        const long double t = 1.96L + 2.37L / df + 2.8L / (df * df);
        half = std::max(half, t * std::sqrt(bvar / k));
    }
    f.rtp = static_cast<double>(mean);
    // Not clamped, so a short run with a wide spread can show a lower bound below zero.
    f.rtpLow = static_cast<double>(mean - half);
    f.rtpHigh = static_cast<double>(mean + half);
    f.rtpBase = static_cast<double>(static_cast<long double>(s.baseWin) / bet);
    f.rtpFree = static_cast<double>(static_cast<long double>(s.freeWin) / bet);
    f.rtpBonus = static_cast<double>(static_cast<long double>(s.bonusWin) / bet);
    if (s.bonusGames) {
        // Every game was played at the run's one total bet.
        f.bonusMeanPrize = static_cast<double>(static_cast<long double>(s.bonusWin) / (bet / n) /
                                               static_cast<long double>(s.bonusGames));
        f.bonusMaxPrize =
            s.betOfMaxBonus > 0 ? static_cast<double>(s.maxBonusPrize) / static_cast<double>(s.betOfMaxBonus) : 0.0;
    }
    f.volatility = static_cast<double>(sd);
    f.hitFrequency = static_cast<double>(s.hits) / static_cast<double>(s.paidSpins);
    f.freeSpinRate = static_cast<double>(s.freeSpinTriggers) / static_cast<double>(s.paidSpins);
    // A round can add more than one bonus trigger or big win, so these are averages per paid spin,
    // not shares of spins. Hits count at most once a round.
    f.bonusRate = static_cast<double>(s.bonusTriggers) / static_cast<double>(s.paidSpins);
    f.bigWinRate = static_cast<double>(s.bigWins) / static_cast<double>(s.paidSpins);
    f.megaWinRate = static_cast<double>(s.megaWins) / static_cast<double>(s.paidSpins);
    f.fiveOfKindRate = static_cast<double>(s.fiveOfKinds) / static_cast<double>(s.paidSpins);
    f.maxWin = s.betOfMax > 0 ? static_cast<double>(s.maxRoundWin) / static_cast<double>(s.betOfMax) : 0.0;
    // Divides by the rounds that triggered free spins, each counted once, so it is the mean number
    // of free spins such a round led to.
    f.freeSpinsPerSeries =
        s.freeSpinTriggers ? static_cast<double>(s.freeSpins) / static_cast<double>(s.freeSpinTriggers) : 0.0;
    return f;
}
