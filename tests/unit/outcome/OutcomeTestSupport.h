// Shared pieces of the outcome tests: a machine built from level text with
// chosen values, data files of a test's own, scripted and seeded draws,
// captured log lines and a chi-square check.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "outcome/HeadlessSlot.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/RandomSource.h"
#include "platform/FileUtils.h"
#include "support/TempDir.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace outcome_test {

using Values = std::map<std::string, std::string>;

// A level file whose controls are all off unless `over` sets them.
inline std::string levelText(const Values& over = {}) {
    Values v = {
        {"level_idx", "Test"},
        {"matarix_mode", "3x5"},
        {"slot_mode", "small_wild"},
        {"comm_symbol_score", "30-120-610;25-90-370;18-60-240;15-50-185;12-35-120;10-25-90;6-18-75;6-15-60;5-12-50"},
        {"spec_symbol_score", "2-5-20;2-5-20;20-100-1000"},
        {"line_num", "30"},
        {"game_ui_name", "GameScreenTest.ccbi"},
        {"comm_small_wild_prob", "0;0;0;0;0"},
        {"comm_bonus_prob", "0;0;0;0;0"},
        {"comm_scatter_prob", "0;0;0;0;0"},
        {"bonus_prob", "0;0;0;0;0;0"},
        {"scatter_prob", "0;0;0;0;0;0"},
        {"big_symbol_prob", "0-0-0;0-0-0;0-0-0;0-0-0;0-0-0"},
        {"five_kind_prob", "0;0"},
        {"invalid_bonus_prob", "0;0;0;0;0"},
        {"invalid_scatter_prob", "0;0;0;0;0"},
        {"square_symbol_prob", "0;0;0;0"},
        {"change_to_wild_prob", "0;0;0;0"},
        {"free_wild_prob", "0;0;0;0"},
        {"change_to_multi_wild_prob", "0;0;0;0"},
        {"rand_wild_multi_prob", "100;100;0;0;0;0"},
    };
    for (int i = 1; i <= 9; ++i) v["comm_symbol_prob_" + std::to_string(i)] = "0";
    for (const auto& [k, val] : over) v[k] = val;
    std::string text;
    for (const auto& [k, val] : v)
        if (val != "<absent>") text += k + "," + val + "\n";
    return text;
}

inline std::string dataDir() { return std::string(TAMBORO_ASSET_DIR) + "/data"; }

// Data files (an experience table, a machine file) in a directory of their
// own that a HeadlessSlot puts first on the search paths, before the packaged
// ones; the paths as they were come back when the scope ends.
class DataFiles {
public:
    explicit DataFiles(const std::map<std::string, std::string>& files)
        : m_paths(eng::FileUtils::getInstance().getSearchPaths()) {
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        for (const auto& [name, content] : files) fu.writeStringToFile(content, m_dir / name);
        const std::string packaged = dataDir() + "/";
        if (std::find(m_paths.begin(), m_paths.end(), packaged) == m_paths.end()) fu.addSearchPath(packaged);
        fu.purgeCachedEntries();
    }
    DataFiles(const std::string& name, const std::string& content)
        : DataFiles(std::map<std::string, std::string>{{name, content}}) {}
    ~DataFiles() {
        eng::FileUtils::getInstance().setSearchPaths(m_paths);
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    DataFiles(const DataFiles&) = delete;
    DataFiles& operator=(const DataFiles&) = delete;
    const std::string& path() const { return m_dir.path(); }

private:
    test_support::TempDir m_dir{"tamboro-outcome"};
    std::vector<std::string> m_paths;
};

// Draws from a list, then zeros; restores the previous source on exit.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<uint32_t> draws) : m_draws(draws.begin(), draws.end()) {
        RandomSource::useCustom([this] {
            if (m_draws.empty()) return 0u;
            const uint32_t v = m_draws.front();
            m_draws.pop_front();
            return v;
        });
    }
    void push(uint32_t v) { m_draws.push_back(v); }
    size_t left() const { return m_draws.size(); }

private:
    RandomSource::Scope m_scope;
    std::deque<uint32_t> m_draws;
};

// Collects log lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        eng::log::setSink([this](eng::LogLevel, const std::string& m) { m_lines.push_back(m); });
    }
    ~LogCapture() { eng::log::setSink({}); }
    bool contains(const std::string& s) const {
        for (const auto& l : m_lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

// One spin through the phases a screen calls, every effect presented in turn.
struct PhasedSpin {
    SpinRound::SpinStart start;
    SpinRound::SpinResult result;
    std::vector<SymbolLinkTypeTag> presented;
};
inline PhasedSpin spinThroughPhases(SpinRound& round) {
    PhasedSpin p;
    p.start = round.beginSpin();
    if (!p.start.bPlayed) return p;
    p.result = round.settle();
    WinAmount cascade = p.result.win;
    for (;;) {
        for (SymbolLinkTypeTag e = round.nextEffect(); e != EFFECT_IDLE; e = round.nextEffect()) {
            p.presented.push_back(e);
            round.effectPresented(e);
        }
        if (!round.cascading()) break;
        // Drop mode: the refilled window settles as the next step.
        const SpinRound::SpinResult step = round.settle();
        cascade += step.win;
        p.result = step;
        p.result.win = cascade;
    }
    return p;
}

// A machine of its own with a seeded generator.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override { RandomSource::useSeed(12345); }
    void TearDown() override { RandomSource::useSystem(); }

    HeadlessSlot& open(const Values& over = {}) {
        m_slot = std::make_unique<HeadlessSlot>(dataDir());
        m_slot->openFromText(levelText(over));
        return *m_slot;
    }
    HeadlessSlot& slot() { return *m_slot; }
    // Opening built the first result; start every cycle again from its top.
    void restartCycles() { m_slot->prob().updataSpecSymProb(m_slot->csv().levelInfo()); }
    ProbabilityCtrl& prob() { return m_slot->prob(); }
    Config& config() { return m_slot->config(); }
    GameLineLogic& lines() { return m_slot->lines(); }

    // Every cell of the window to one kind.
    void fill(int kind) {
        for (int row = 0; row < config().getReelRowNum(); ++row)
            for (int reel = 0; reel < 5; ++reel) config().saveSelValidSymbolType(row, reel, kind);
    }
    // Rows top first, as the window looks: {"0 1 2 3 4", ...}; kinds as numbers.
    void setWindow(const std::vector<std::vector<int>>& topFirst) {
        const int rows = static_cast<int>(topFirst.size());
        for (int r = 0; r < rows; ++r)
            for (int reel = 0; reel < 5; ++reel)
                config().saveSelValidSymbolType(rows - 1 - r, reel,
                                                topFirst[static_cast<size_t>(r)][static_cast<size_t>(reel)]);
    }
    int cell(int row, int reel) { return config().getCellKind(row, reel); }
    int countKind(int kind) {
        int n = 0;
        for (int row = 0; row < config().getReelRowNum(); ++row)
            for (int reel = 0; reel < 5; ++reel) n += cell(row, reel) == kind;
        return n;
    }

    std::unique_ptr<HeadlessSlot> m_slot;
};

// Critical values of chi-square at the 0.1% level, by degrees of freedom.
inline double chiSquareCritical001(int df) {
    static const double k[] = {0, 10.83, 13.82, 16.27, 18.47, 20.52, 22.46, 24.32, 26.12, 27.88, 29.59, 31.26, 32.91};
    return df >= 1 && df <= 12 ? k[df] : 3.0 * df + 10.0;
}

// Goodness of fit of counts to probabilities (cells with p = 0 must be 0).
inline double chiSquare(const std::vector<double>& counts, const std::vector<double>& p, int* df) {
    double n = 0;
    for (double c : counts) n += c;
    double chi = 0;
    int cells = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (p[i] <= 0) {
            if (counts[i] > 0) return 1e9;
            continue;
        }
        const double e = n * p[i];
        chi += (counts[i] - e) * (counts[i] - e) / e;
        ++cells;
    }
    *df = cells - 1;
    return chi;
}

// Homogeneity of two samples over the same categories.
inline double chiSquareTwoSample(const std::vector<double>& a, const std::vector<double>& b, int* df) {
    double na = 0, nb = 0;
    for (double x : a) na += x;
    for (double x : b) nb += x;
    double chi = 0;
    int cells = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double t = a[i] + b[i];
        if (t == 0) continue;
        const double ea = t * na / (na + nb), eb = t * nb / (na + nb);
        chi += (a[i] - ea) * (a[i] - ea) / ea + (b[i] - eb) * (b[i] - eb) / eb;
        ++cells;
    }
    *df = cells - 1;
    return chi;
}

}  // namespace outcome_test
