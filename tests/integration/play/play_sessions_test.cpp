// Seeded sessions of the built game on a machine's play screen, driven by
// the keyboard through --script and read back from --record and scene
// dumps: spins and their coins, experience and level-ups, automatic spins,
// a free-spin series, a balance below the bet, and the reels in their
// frames on three window shapes. Headless runs on a small window (the
// rendering is not what these check) and coarse steps where timing allows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string pack(const std::string& name) {
    return (fs::path(TAMBORO_ASSET_DIR).parent_path() / "tests" / "data" / "packs" / name).string();
}

long long coins(const json& amount) { return std::stoll(amount.get<std::string>()); }

struct Record {
    std::vector<json> lines;
    std::vector<json> events(const std::string& name) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l.value("type", "") == "event" && l.value("event", "") == name) out.push_back(l);
        return out;
    }
    // Values stored under `key`, in order (from game time `from` on).
    std::vector<std::string> stored(const std::string& key, double from = -1) const {
        std::vector<std::string> out;
        for (const json& l : lines)
            if (l.value("type", "") == "store" && l.value("key", "") == key && l["t"].get<double>() >= from)
                out.push_back(l["value"]);
        return out;
    }
};

class PlaySession : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_play_session_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless with the script; returns its exit status.
    int run(const std::string& args, const std::string& script, const std::string& env = "") {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = env + " " + std::string(TAMBORO_BIN_DIR) + "/slot-tamboro --headless --quiet" +
                                " --data-dir " + (dir / "data").string() + " --record " +
                                (dir / "record.jsonl").string() + " --script " + (dir / "script.txt").string() + " " +
                                args + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        record = Record{};
        std::istringstream in(readFile(dir / "record.jsonl"));
        std::string line;
        while (std::getline(in, line)) record.lines.push_back(json::parse(line));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() const { return readFile(dir / "err.txt"); }

    // "at T key space" for each time, then quit.
    static std::string presses(const std::vector<double>& times, double quit, const std::string& key = "space") {
        std::ostringstream s;
        for (double t : times) s << "at " << t << " key " << key << "\n";
        s << "at " << quit << " quit\n";
        return s.str();
    }
    // Spins at `first`, then every `gap` s. Return every second in between
    // answers what waits from the spin before (a big win's count and
    // buttons, a level-up, whose buttons show 5 s after it, the rating prompt
    // a big win may bring); it does nothing on the idle screen.
    static std::vector<double> spinTimes(double first, double gap, int n) {
        std::vector<double> t;
        for (int i = 0; i < n; ++i) t.push_back(first + gap * i);
        return t;
    }
    static std::string answeredSpins(const std::vector<double>& times, double quit) {
        std::ostringstream s;
        double from = 0;
        for (double t : times) {
            for (double r = from + 1; r <= t - 0.5; r += 1) s << "at " << r << " key return\n";
            s << "at " << t << " key space\n";
            from = t;
        }
        s << "at " << quit << " quit\n";
        return s.str();
    }

    // Every spin charged its bet off the balance it started with and paid its
    // win onto it; the next spin started from there (plus level and daily
    // rewards).
    void expectCoinsAddUp(const std::vector<json>& starts, const std::vector<json>& settled,
                          const std::vector<json>& levelUps) {
        ASSERT_EQ(starts.size(), settled.size());
        for (size_t i = 0; i < starts.size(); ++i) {
            SCOPED_TRACE("spin " + std::to_string(i + 1));
            EXPECT_EQ(coins(starts[i]["balance_after"]),
                      coins(starts[i]["balance_before"]) - coins(starts[i]["total_bet"]));
            EXPECT_EQ(coins(settled[i]["balance"]), coins(starts[i]["balance_after"]) + coins(settled[i]["win"]));
            if (i + 1 < starts.size()) {
                long long rewards = 0;
                for (const json& up : levelUps)
                    if (up["t"] >= settled[i]["t"] && up["t"] <= starts[i + 1]["t"]) rewards += coins(up["reward"]);
                // A daily reward collected in the lobby between them.
                for (const json& daily : record.events("daily_reward"))
                    if (daily["t"] >= settled[i]["t"] && daily["t"] <= starts[i + 1]["t"])
                        rewards += coins(daily["coins"]);
                EXPECT_EQ(coins(starts[i + 1]["balance_before"]), coins(settled[i]["balance"]) + rewards);
            }
        }
    }

    fs::path dir;
    Record record;
};

TEST_F(PlaySession, TwentySpinsAreChargedPaidAndSaved) {
    const std::vector<double> times = spinTimes(3, 13, 20);
    ASSERT_EQ(run("--machine Wolf --seed 1 --window 160x90 --step 0.1", answeredSpins(times, times.back() + 6)), 0)
        << err();
    const std::vector<json> starts = record.events("spin_start");
    const std::vector<json> settled = record.events("spin_settled");
    ASSERT_EQ(starts.size(), 20u);
    ASSERT_EQ(settled.size(), 20u);
    for (const json& s : starts) EXPECT_EQ(s["free"], false);
    expectCoinsAddUp(starts, settled, record.events("level_up"));
    // What the store holds after the last spin is its settled balance (and
    // a level's reward, if that spin brought one).
    long long rewards = 0;
    for (const json& up : record.events("level_up"))
        if (up["t"] >= settled.back()["t"]) rewards += coins(up["reward"]);
    const std::vector<std::string> stored = record.stored("coinNum");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(std::stoll(stored.back()), coins(settled.back()["balance"]) + rewards);
}

TEST_F(PlaySession, ALosingMachineTakesExactlyTheBetAndGivesExperience) {
    // Up wraps the bet to the lowest: 100 a line on 15 lines, 15 experience a
    // spin, five spins without reaching level 2 (100). Each spin shows the
    // machine's square for 4 s.
    std::string script = "at 2.5 key up\n" + presses({3, 10, 17, 24, 31}, 38);
    ASSERT_EQ(run("--assets " + pack("mono-rate0") + " --machine Tamboro --seed 3 --window 160x90 --step 0.1", script),
              0)
        << err();
    const std::vector<json> starts = record.events("spin_start");
    ASSERT_EQ(starts.size(), 5u);
    // What the spins saved (a new player's first values come before).
    const double first = starts[0]["t"];
    const std::vector<std::string> balances = record.stored("coinNum", first);
    const std::vector<std::string> experience = record.stored("experValue", first);
    ASSERT_EQ(balances.size(), 5u);
    ASSERT_EQ(experience.size(), 5u);
    long long before = coins(starts[0]["balance_before"]);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("spin " + std::to_string(i + 1));
        EXPECT_EQ(starts[i]["total_bet"], "1500");
        EXPECT_EQ(std::stoll(balances[i]), before - 1500);
        before -= 1500;
        EXPECT_EQ(std::stoll(experience[i]), 15 * static_cast<long long>(i + 1));
    }
    EXPECT_TRUE(record.stored("currLevelNum", first).empty());
}

TEST_F(PlaySession, TinyLevelsGoUpOneAtATimeKeepTheSurplusAndClampTheBet) {
    // Level 1 needs 1, level 2 needs 3, level 3 370; level 2 bets 150..4800
    // (six), level 3 the packaged 100..1000 (five). Spin 1 at 1500 (Up wraps
    // to the lowest bet) earns 15: level 2, 14 left. Down wraps to level 2's
    // top bet, 4800 a line: spin 2 earns 720: level 3 with 731 left, above
    // its need, since a spin passes one level at most. Level 3 has no sixth
    // bet: spin 3 plays its top one, 1000, earns 150: level 4, 511 left.
    // Each spin shows the square for 4 s, then the level-up, closed by
    // Return once its buttons show (5 s).
    std::string script =
        "at 2.5 key up\nat 3 key space\nat 15 key return\nat 16 key down\nat 16.5 key space\nat 28.5 key return\n"
        "at 30 key space\nat 42 key return\nat 44 quit\n";
    ASSERT_EQ(run("--assets " + pack("mono-rate0") + " --assets " + pack("tiny-levels") +
                      " --machine Tamboro --seed 3 --window 160x90 --step 0.1",
                  script),
              0)
        << err();
    const std::vector<json> starts = record.events("spin_start");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0]["total_bet"], "1500");
    EXPECT_EQ(starts[1]["total_bet"], "72000");
    EXPECT_EQ(starts[2]["total_bet"], "15000");
    const double first = starts[0]["t"];
    EXPECT_EQ(record.stored("currLevelNum", first), (std::vector<std::string>{"2", "3", "4"}));
    const std::vector<json> ups = record.events("level_up");
    ASSERT_EQ(ups.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ups[static_cast<size_t>(i)]["level"], i + 2);
    // The experience each spin left, as saved with it.
    std::vector<long long> saved;
    for (const std::string& e : record.stored("experValue", first)) saved.push_back(std::stoll(e));
    for (long long surplus : {14LL, 731LL, 511LL})
        EXPECT_NE(std::find(saved.begin(), saved.end(), surplus), saved.end()) << surplus;
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), 511);
    expectCoinsAddUp(starts, record.events("spin_settled"), ups);
}

TEST_F(PlaySession, HoldingSpaceSpinsByItselfUntilAPressDuringASpin) {
    // The lowest bet (Up wraps to it) keeps a level-up, which waits for its
    // button, away. Held from 3 to 4.2: the series panel from 4.0, whose
    // default (until stopped) Return starts at 4.3. The press at 12.5 comes
    // while a spin runs; that spin completes and none follows.
    const std::string script =
        "at 2.5 key up\nat 3 keydown space\nat 4.2 keyup space\nat 4.3 key enter\nat 12.5 key space\nat 19 quit\n";
    ASSERT_EQ(run("--machine Wolf --seed 5 --window 160x90 --step 0.05", script), 0) << err();
    const std::vector<json> toggles = record.events("auto_spin");
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_EQ(toggles[0]["on"], true);
    EXPECT_NEAR(toggles[0]["t"].get<double>(), 4.3, 0.06);
    EXPECT_EQ(toggles[1]["on"], false);
    EXPECT_NEAR(toggles[1]["t"].get<double>(), 12.5, 0.06);
    const std::vector<json> starts = record.events("spin_start");
    const std::vector<json> settled = record.events("spin_settled");
    ASSERT_GE(starts.size(), 3u);
    ASSERT_EQ(settled.size(), starts.size());
    for (size_t i = 1; i < starts.size(); ++i) {
        const double gap = starts[i]["t"].get<double>() - settled[i - 1]["t"].get<double>();
        EXPECT_GE(gap, 1.5 - 1e-6) << "spin " << i + 1;
        EXPECT_LE(gap, 2.0 + 0.05 + 1e-6) << "spin " << i + 1;
    }
    // The press fell inside the last spin, which still settled.
    EXPECT_LT(starts.back()["t"].get<double>(), 12.5);
    EXPECT_GT(settled.back()["t"].get<double>(), 12.5);
    expectCoinsAddUp(starts, settled, record.events("level_up"));
}

TEST_F(PlaySession, QuickStopTurboAndACountedSeriesByKeyboard) {
    // The lowest bet (Up wraps to it) keeps a level-up away. T at 3 (turbo),
    // a spin at 3.5 stopped at 3.8; its square celebration (every spin of
    // the pack ends on one, 4 s) is over by 8.2; then A, Right (10 spins)
    // and Return at 9.5. The seventh spin levels up (at 46.1): Return at 52
    // collects once its buttons show, and the series goes on.
    const std::string script =
        "at 2.5 key up\nat 3 key t\nat 3.5 key space\nat 3.8 key space\nat 9 key a\nat 9.2 key right\nat 9.5 key enter\n"
        "at 52 key enter\nat 90 quit\n";
    ASSERT_EQ(run("--assets " + pack("mono-rate0") + " --machine Tamboro --seed 3 --window 160x90 --step 0.05", script),
              0)
        << err();
    const std::vector<json> turbo = record.events("turbo");
    ASSERT_EQ(turbo.size(), 2u);
    EXPECT_EQ(turbo[0]["on"], false);
    EXPECT_EQ(turbo[1]["on"], true);
    EXPECT_EQ(record.stored("turbo_spin"), std::vector<std::string>{"true"});
    const std::vector<json> stops = record.events("quick_stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0]["t"].get<double>(), 3.8, 0.06);
    const std::vector<json> starts = record.events("spin_start");
    const std::vector<json> settled = record.events("spin_settled");
    ASSERT_EQ(starts.size(), 11u);
    ASSERT_EQ(settled.size(), 11u);
    EXPECT_LT(settled[0]["t"].get<double>(), 3.8 + 0.5) << "landed at once";
    const std::vector<json> series = record.events("auto_series");
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0]["on"], true);
    EXPECT_EQ(series[0]["spins"], 10);
    EXPECT_NEAR(series[0]["t"].get<double>(), 9.5, 0.06);
    EXPECT_EQ(series[1]["on"], false);
    EXPECT_EQ(series[1]["reason"], "count");
    EXPECT_EQ(series[1]["played"], 10);
    EXPECT_GT(series[1]["t"].get<double>(), settled.back()["t"].get<double>());
    // Turbo gaps: 0.75 s to the next poll after the spin was shown.
    const std::vector<json> done = record.events("effects_done");
    for (size_t i = 2; i < starts.size(); ++i) {
        const double t = starts[i]["t"].get<double>();
        double idleAt = -1;
        for (const json& d : done)
            if (d["t"].get<double>() <= t) idleAt = d["t"].get<double>();
        const double gap = t - idleAt;
        EXPECT_GE(gap, 0.75 - 1e-6) << "spin " << i + 1;
        EXPECT_LE(gap, 1.0 + 0.05 + 1e-6) << "spin " << i + 1;
    }
    expectCoinsAddUp(starts, settled, record.events("level_up"));
}

TEST_F(PlaySession, ASeriesStopsAtItsRules) {
    struct Case {
        const char* what;
        const char* pack;
        const char* keys;  // after A, before Return
        const char* reason;
        size_t spins;
    };
    // Every spin on mono-rate5 wins 5 bets, on mono-rate0 none.
    const Case cases[] = {
        {"one win above 2 bets", "mono-rate5", "down right", "win_above", 1},
        {"one win above 5 bets: never", "mono-rate5", "down right right", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream script;
        script << "at 2.5 key up\nat 3 key a\n";
        double t = 3.2;
        std::istringstream keys(c.keys);
        for (std::string k; keys >> k; t += 0.1) script << "at " << t << " key " << k << "\n";
        script << "at " << t << " key enter\nat 30 key space\nat 36 quit\n";
        ASSERT_EQ(
            run("--assets " + pack(c.pack) + " --machine Tamboro --seed 3 --window 160x90 --step 0.05", script.str()),
            0)
            << err();
        const std::vector<json> series = record.events("auto_series");
        ASSERT_EQ(series.size(), 2u);
        // The spins of the series (Space at 30 spins once more after an end).
        std::vector<json> starts = record.events("spin_start");
        starts.erase(std::remove_if(starts.begin(), starts.end(), [](const json& e) { return e["t"] >= 30; }),
                     starts.end());
        if (c.spins > 0) {
            EXPECT_EQ(series[1]["reason"], c.reason);
            EXPECT_EQ(starts.size(), c.spins);
        } else {
            // Only the press at 30 ends it, after several spins.
            EXPECT_EQ(series[1]["reason"], "player");
            EXPECT_NEAR(series[1]["t"].get<double>(), 30, 0.06);
            EXPECT_GE(starts.size(), 3u);
        }
        EXPECT_EQ(series[1]["played"], starts.size());
    }
}

TEST_F(PlaySession, AwardedFreeSpinsAreNotChargedAndPaidSpinsFollow) {
    const std::vector<double> times = spinTimes(3, 8, 20);
    ASSERT_EQ(run("--assets " + pack("quota") + " --machine Vampire --seed 34 --window 160x90 --step 0.1",
                  answeredSpins(times, times.back() + 6)),
              0)
        << err();
    const std::vector<json> starts = record.events("spin_start");
    const std::vector<json> settled = record.events("spin_settled");
    const std::vector<json> awards = record.events("free_spins");
    ASSERT_FALSE(awards.empty());
    ASSERT_EQ(awards[0]["awarded"], 5);
    // The spins between the award and the series' end are free and take nothing.
    size_t first = 0;
    while (first < starts.size() && starts[first]["t"] < awards[0]["t"]) ++first;
    int free = 0;
    size_t i = first;
    for (; i < starts.size() && starts[i]["free"] == true; ++i, ++free) {
        EXPECT_EQ(starts[i]["total_bet"], "0");
        EXPECT_EQ(starts[i]["balance_after"], starts[i]["balance_before"]);
    }
    EXPECT_GE(free, 5);
    // Then paid spins again, charged as before.
    ASSERT_LT(i, starts.size()) << "no paid spin after the series";
    EXPECT_EQ(starts[i]["free"], false);
    EXPECT_GT(coins(starts[i]["total_bet"]), 0);
    expectCoinsAddUp(starts, settled, record.events("level_up"));
}

TEST_F(PlaySession, ABalanceBelowTheBetOffersTreasureOnceThenTheStore) {
    // A new player with 1000 coins and 5 diamonds; Wolf's lowest bet is 2500.
    fs::create_directories(dir / "poor");
    std::string settings = readFile(fs::path(pack("rich-player")) / "gameInfoConfig.xml");
    auto replace = [&](const std::string& from, const std::string& to) {
        settings.replace(settings.find(from), from.size(), to);
    };
    replace("<coinNum>1234567</coinNum>", "<coinNum>1000</coinNum>");
    replace("<diamondNum>25</diamondNum>", "<diamondNum>5</diamondNum>");
    std::ofstream(dir / "poor" / "gameInfoConfig.xml") << settings;
    const std::string script =
        "at 3 key space\nat 4 key return\nat 5 key space\nat 6 key escape\nat 7 key space\nat 8 quit\n";
    ASSERT_EQ(
        run("--assets " + (dir / "poor").string() + " --machine Wolf --seed 2 --window 160x90 --step 0.1", script), 0)
        << err();
    EXPECT_TRUE(record.events("spin_start").empty());
    std::vector<std::string> stubs;
    for (const json& e : record.events("stub_opened")) stubs.push_back(e["name"]);
    EXPECT_EQ(stubs, (std::vector<std::string>{"treasure_offer"}));
    // Then the store, twice: Escape closed the first.
    const std::vector<json> stores = record.events("store_opened");
    ASSERT_EQ(stores.size(), 2u);
    for (const json& e : stores) {
        EXPECT_EQ(e["page"], 0);
        EXPECT_GT(e["t"], record.events("stub_opened").front()["t"]);
    }
    for (const std::string& b : record.stored("coinNum")) EXPECT_EQ(b, "1000");
    EXPECT_EQ(record.stored("show_goturntable"), (std::vector<std::string>{"true"}));
}

TEST_F(PlaySession, AFourRowMachineTheLobbyAndAThreeRowMachineRunClean) {
    // Sparta (4x5, 50 lines), Escape to the lobby, where a new player's
    // daily reward and then the free roll's cue come first (one Escape
    // collects, the next puts the cue away), then Return opens the map's focused machine: a new
    // player's own, Tamboro (3x5, 15 lines).
    // Return before each spin answers an overlay still waiting.
    const std::string script =
        "at 3 key space\nat 10.5 key return\nat 11 key space\nat 18.5 key return\nat 19 key space\n"
        "at 26.5 key return\nat 28 key escape\nat 31.5 key escape\nat 32 key escape\nat 33 key return\n"
        "at 37 key space\nat 44.5 key return\nat 45 key space\nat 52.5 key return\nat 53 key space\n"
        "at 60.5 key return\nat 62 quit\n";
    ASSERT_EQ(run("--machine Sparta --seed 4 --window 160x90 --step 0.1", script), 0) << err();
    EXPECT_EQ(err().find("AddressSanitizer"), std::string::npos) << err();
    EXPECT_EQ(err().find("runtime error"), std::string::npos) << err();
    std::vector<std::string> scenes;
    for (const json& e : record.events("scene")) scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"LoadingLayer", "TransitionLayer", "GameScene", "TransitionLayer",
                                                "MainMenuScene", "TransitionLayer", "GameScene"}));
    const std::vector<json> starts = record.events("spin_start");
    ASSERT_EQ(starts.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(starts[i]["lines"], i < 3 ? 50 : 15) << "spin " << i + 1;
    expectCoinsAddUp(starts, record.events("spin_settled"), record.events("level_up"));
}

// Bounds of the nodes of a dump, by name and by class.
struct Dump {
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<std::pair<std::string, Box>> named, byClass;
    double width = 0, height = 0;
    static Box boxOf(const json& n) {
        const json& b = n["bounds"];
        const double x = b[0], y = b[1], w = b[2], h = b[3];
        return {x, y, x + w, y + h};
    }
    void walk(const json& n) {
        if (n.contains("bounds") && n.value("shown", true)) {
            if (!n.value("name", "").empty()) named.emplace_back(n["name"], boxOf(n));
            byClass.emplace_back(n.value("class", ""), boxOf(n));
        }
        if (n.contains("children"))
            for (const json& c : n["children"]) walk(c);
    }
    std::vector<Box> all(const std::string& name, bool cls = false) const {
        std::vector<Box> out;
        for (const auto& [k, b] : cls ? byClass : named)
            if (k == name) out.push_back(b);
        return out;
    }
    Box one(const std::string& name) const {
        std::vector<Box> b = all(name);
        EXPECT_EQ(b.size(), 1u) << name;
        return b.empty() ? Box{} : b.front();
    }
};

bool overlap(const Dump::Box& a, const Dump::Box& b) {
    return a.x0 + 0.5 < b.x1 && b.x0 + 0.5 < a.x1 && a.y0 + 0.5 < b.y1 && b.y0 + 0.5 < a.y1;
}

TEST_F(PlaySession, ReelsStayInTheirFramesAndTheBarsWholeWhileSpinningAndAfter) {
    struct Case {
        const char* machine;
        const char* window;
        double width;
    };
    const Case cases[] = {{"Wolf", "1370x768", 1370},   {"Wolf", "1024x768", 1024},   {"Wolf", "1792x768", 1792},
                          {"Sparta", "1370x768", 1370}, {"Sparta", "1024x768", 1024}, {"Sparta", "1792x768", 1792}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " " + c.window);
        const std::string shot = (dir / (std::string(c.machine) + "_" + c.window)).string();
        const std::string script = "at 2.2 key space\nat 2.8 dump " + shot + "_running.json\nat 2.8 screenshot " +
                                   shot + "_running.png\nat 5 dump " + shot + "_rest.json\nat 5 screenshot " + shot +
                                   "_rest.png\nat 5.1 quit\n";
        ASSERT_EQ(run(std::string("--machine ") + c.machine + " --seed 9 --window " + c.window + " --step 0.1", script),
                  0)
            << err();
        for (const char* when : {"_running", "_rest"}) {
            SCOPED_TRACE(when);
            ASSERT_TRUE(fs::exists(shot + std::string(when) + ".png"));
            Dump d;
            d.walk(json::parse(readFile(shot + std::string(when) + ".json")));
            const Dump::Box window{0, 0, c.width, 768};
            const Dump::Box frame = d.one("reel_frame");
            EXPECT_TRUE(frame.x0 >= 0 && frame.x1 <= c.width && frame.y0 >= 0 && frame.y1 <= 768);
            for (const char* bar : {"game_spr_top_left", "game_spr_top_right", "game_spr_top_slot", "game_spr_left_bg",
                                    "game_spr_middle_bg", "game_spr_right_bg"}) {
                const Dump::Box b = d.one(bar);
                EXPECT_FALSE(overlap(frame, b)) << bar;
                // Whole across; the bottom plates hang off the bottom edge.
                EXPECT_TRUE(b.x0 >= window.x0 - 0.5 && b.x1 <= window.x1 + 0.5 && b.y1 <= window.y1 + 0.5) << bar;
            }
            // The reels: each window in the frame, each reel on its window's
            // column (they move only downwards, drawn inside the window).
            const std::vector<Dump::Box> reels = d.all("SlotReelLayer", true);
            ASSERT_EQ(reels.size(), 5u);
            for (int i = 0; i < 5; ++i) {
                const Dump::Box unit = d.one("reel_unit" + std::to_string(i));
                EXPECT_TRUE(unit.x0 >= frame.x0 && unit.x1 <= frame.x1 && unit.y0 >= frame.y0 && unit.y1 <= frame.y1)
                    << "reel " << i;
                EXPECT_NEAR(reels[static_cast<size_t>(i)].x0, unit.x0, 0.5) << "reel " << i;
                EXPECT_NEAR(reels[static_cast<size_t>(i)].x1, unit.x1, 0.5) << "reel " << i;
                if (std::string(when) == "_rest") {
                    EXPECT_NEAR(reels[static_cast<size_t>(i)].y0, unit.y0, 0.5) << "reel " << i;
                }
            }
            // The spin button clear of the reels and of the lines panel.
            const std::vector<Dump::Box> spin = d.all("MenuItemSprite", true);
            ASSERT_FALSE(spin.empty());
            EXPECT_FALSE(overlap(spin.front(), frame));
            EXPECT_FALSE(overlap(spin.front(), d.one("lines_box")));
        }
    }
}

}  // namespace

namespace {

// Tamboro on which every line pays `pay` x its bet, in `dir`.
std::string payingPack(const fs::path& dir, int pay) {
    std::string csv = readFile(fs::path(pack("mono-rate5")) / "Cvs_Config_Tamboro.csv");
    const std::string from = "comm_symbol_score,5-5-5";
    const std::string p = std::to_string(pay);
    csv.replace(csv.find(from), from.size(), "comm_symbol_score," + p + "-" + p + "-" + p);
    const fs::path out = dir / ("pay" + p);
    fs::create_directories(out);
    std::ofstream(out / "Cvs_Config_Tamboro.csv") << csv;
    return out.string();
}

}  // namespace

TEST_F(PlaySession, BigAndMegaWinsCountToTheWinAndTheCloseKeepsIt) {
    struct Case {
        int pay;
        const char* overlay;
        const char* music;
    };
    for (const Case& c : {Case{7, "big_win", "sound_bigwin.mp3"}, Case{13, "mega_win", "sound_mega_win.mp3"}}) {
        SCOPED_TRACE(c.pay);
        fs::remove_all(dir / "data");
        // The lowest bet (no level-up); the square shows 4 s, then the
        // overlay counts; Return at 14 collects.
        const std::string script = "at 2.5 key up\nat 3 key space\nat 14 key return\nat 16 quit\n";
        ASSERT_EQ(run("--assets " + payingPack(dir, c.pay) + " --machine Tamboro --seed 3 --window 160x90 --step 0.05",
                      script),
                  0)
            << err();
        const std::vector<json> settled = record.events("spin_settled");
        ASSERT_EQ(settled.size(), 1u);
        const long long win = coins(settled[0]["win"]);
        EXPECT_EQ(win, 1500LL * c.pay);
        std::vector<std::string> shown, music;
        for (const json& e : record.events("overlay_shown")) shown.push_back(e["name"]);
        EXPECT_EQ(shown, std::vector<std::string>{c.overlay});
        for (const json& l : record.lines)
            if (l.value("type", "") == "music") music.push_back(l["name"]);
        EXPECT_NE(std::find(music.begin(), music.end(), c.music), music.end());
        const std::vector<json> ends = record.events("counter_end");
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(coins(ends[0]["value"]), win);
        EXPECT_GE(ends[0]["ticks"].get<int>(), 29);
        EXPECT_LE(ends[0]["ticks"].get<int>(), 30);
        ASSERT_EQ(record.events("overlay_closed").size(), 1u);
        const std::vector<std::string> stored = record.stored("coinNum");
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(std::stoll(stored.back()), coins(settled[0]["balance"]));
    }
}

TEST_F(PlaySession, ALevelUpShowsItsButtonsAfterFiveSecondsAndPaysOnce) {
    // Tiny levels: the first spin levels up; Return at 7 is too early, at
    // 15 it collects, at 16 nothing is left to collect.
    const std::string script =
        "at 2.5 key up\nat 3 key space\nat 7 key return\nat 15 key return\nat 16 key return\nat 18 quit\n";
    ASSERT_EQ(run("--assets " + pack("mono-rate0") + " --assets " + pack("tiny-levels") +
                      " --machine Tamboro --seed 3 --window 160x90 --step 0.05",
                  script),
              0)
        << err();
    std::vector<double> sound;
    for (const json& l : record.lines)
        if (l.value("type", "") == "effect" && l.value("name", "") == "sound_slots_levelup.mp3")
            sound.push_back(l["t"]);
    ASSERT_EQ(sound.size(), 1u);
    const std::vector<json> buttons = record.events("level_up_buttons");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_NEAR(buttons[0]["t"].get<double>() - sound[0], 5.0, 0.06);
    const std::vector<json> ups = record.events("level_up");
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_GT(ups[0]["t"].get<double>(), 15 - 0.01);
    const long long settledBalance = coins(record.events("spin_settled").at(0)["balance"]);
    const std::vector<std::string> stored = record.stored("coinNum", ups[0]["t"].get<double>() - 0.01);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(std::stoll(stored.back()), settledBalance + coins(ups[0]["reward"]));
}
