// Seeded sessions of the built game: the daily reward across consecutive
// dates (--time) with the year's end, a gap, the same day again and a clock
// set back, read from the --record stream and the store's writes; and a
// rotary table visit from a won spin (--seed): a won double taken home, and
// kills after a won double and after a loss followed by a restart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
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

// Noon UTC of a date.
int64_t noon(int y, int m, int d) {
    // struct tm counts years from 1900 and months from 0: noon(2026, 12, 28) sets tm_year 126 and
    // tm_mon 11. timegm reads the fields as UTC, where mktime would shift them by the host's zone.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    return static_cast<int64_t>(timegm(&tm));
}

// Where the table's buttons are in design units (a 16:9 window, as the
// layouts place them).
constexpr const char* kTurntable = "115 389";
constexpr const char* kRed = "823 430";
constexpr const char* kHeart = "903 240";
constexpr const char* kTake = "973 80";

// Each test works in its own directory, named after the process and the test. The runs of the game
// within one test share its `data` folder, so a later run carries on from what the earlier one
// stored; the tests of several dates and of restarts rest on that.
class Sessions : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_daily_rotary_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::vector<std::string> args(const std::vector<std::string>& extra, const std::string& script,
                                  const std::string& record) const {
        // The script is written as a side effect, over the previous one, so a run must be over
        // before the next call. The temporary stream closes with this statement, so the whole
        // script is on disk before the game starts.
        std::ofstream(dir / "script.txt") << script;
        std::vector<std::string> a = {std::string(TAMBORO_BIN_DIR) + "/slot-tamboro",
                                      "--headless",
                                      "--data-dir",
                                      path("data"),
                                      "--script",
                                      path("script.txt"),
                                      "--record",
                                      path(record)};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    // Runs the game to its end through the shell and returns its exit code, or -1 when a signal
    // ended it. TZ=UTC0 makes the local date in the game the date that noon() was given. What the
    // game wrote to stderr is left in `err` for the failure messages.
    int run(const std::vector<std::string>& extra, const std::string& script, const std::string& record) {
        std::string cmd = "TZ=UTC0";
        for (const std::string& a : args(extra, script, record)) cmd += " '" + a + "'";
        cmd += " >" + path("out.txt") + " 2>" + path("err.txt");
        const int status = std::system(cmd.c_str());
        err = readFile(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Starts the game and kills it (SIGKILL) as soon as `marker` exists.
    bool runAndKillAt(const std::vector<std::string>& extra, const std::string& script, const std::string& marker) {
        // Forks instead of using the shell, so that `pid` is the game itself and SIGKILL hits it
        // directly. True needs both: the marker appeared and the signal ended the process, so a
        // game that had already quit by itself gives false.
        const std::vector<std::string> a = args(extra, script, "killed.jsonl");
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            // execv takes pointers, not copies: `a` owns the characters and must outlive the call.
            for (const std::string& s : a) argv.push_back(const_cast<char*>(s.c_str()));
            argv.push_back(nullptr);
            ::setenv("TZ", "UTC0", 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        bool seen = false;
        // 1200 rounds of 50 ms wait about a minute for the marker.
        for (int i = 0; i < 1200 && !seen; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            seen = fs::exists(dir / marker);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return seen && WIFSIGNALED(status);
    }
    std::vector<json> record(const std::string& name) const {
        std::vector<json> out;
        std::istringstream in(readFile(dir / name));
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions off, a line that does not parse comes back discarded and is left
            // out, such as a last line cut through by SIGKILL.
            json j = json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(std::move(j));
        }
        return out;
    }
    static std::vector<json> events(const std::vector<json>& rec, const std::string& name) {
        std::vector<json> out;
        for (const json& r : rec)
            if (r.value("type", "") == "event" && r.value("event", "") == name) out.push_back(r);
        return out;
    }
    // The balance saved with the stake as the table opens (the stake off it).
    static long long balanceAtEntry(const std::vector<json>& rec) {
        // Keeps overwriting `coins` until the first rotary_enter, so it ends with the last balance
        // stored before the table opened. Without a stored balance the answer is -1, which the
        // callers' ASSERT_GT refuses.
        std::string coins;
        for (const json& r : rec) {
            if (r.value("type", "") == "store" && r.value("key", "") == "coinNum") coins = r["value"];
            if (r.value("event", "") == "rotary_enter") break;
        }
        return coins.empty() ? -1 : std::stoll(coins);
    }
    // The last write of the key wins. An empty result means either that the key was not written in
    // this run or that it was last written empty.
    static std::string stored(const std::vector<json>& rec, const std::string& key) {
        std::string v;
        for (const json& r : rec)
            if (r.value("type", "") == "store" && r.value("key", "") == key) v = r["value"];
        return v;
    }

    fs::path dir;
    std::string err;
};

// The lobby on a date: Return collects whatever opens.
std::vector<std::string> lobbyOn(int64_t t) {
    return {"--window", "160x90", "--step", "0.1", "--seed", "3", "--time", std::to_string(t)};
}

TEST_F(Sessions, TheDailyLadderAcrossConsecutiveDatesAndTheYearsEnd) {
    struct Visit {
        int y, m, d;
        int day;  // 0: nothing opens
        const char* coins;
        const char* diamonds;
    };
    // The visits build on each other in one data directory. From 550000 after day 1 the steps are
    // 100000, 200000, 500000, 1000000 and 2000000; day 7 adds 30 diamonds and no coins, and the
    // next day starts again with 50000.
    const Visit visits[] = {
        {2026, 12, 28, 1, "550000", "10"}, {2026, 12, 29, 2, "650000", "10"},
        {2026, 12, 29, 0, "650000", "10"},  // the same day again
        {2026, 12, 30, 3, "850000", "10"}, {2026, 12, 31, 4, "1350000", "10"},
        {2027, 1, 1, 5, "2350000", "10"},  {2027, 1, 2, 6, "4350000", "10"},
        {2027, 1, 1, 0, "4350000", "10"},  // the clock set back a day
        {2027, 1, 3, 7, "4350000", "40"},  {2027, 1, 4, 1, "4400000", "40"},
        {2027, 1, 6, 1, "4450000", "40"},  // a day skipped
    };
    int n = 0;
    for (const Visit& v : visits) {
        SCOPED_TRACE(testing::Message() << v.y << "-" << v.m << "-" << v.d);
        const std::string rec = "day" + std::to_string(n++) + ".jsonl";
        // On a day already paid the first lobby entry shows the welcome offer
        // instead, which Return would buy: Escape leaves it.
        const char* script = v.day == 0 ? "at 1.3 key escape\nat 1.8 quit\n" : "at 1.3 key enter\nat 1.8 quit\n";
        ASSERT_EQ(run(lobbyOn(noon(v.y, v.m, v.d)), script, rec), 0) << err;
        const std::vector<json> r = record(rec);
        const std::vector<json> shown = events(r, "daily_reward_shown");
        const std::vector<json> paid = events(r, "daily_reward");
        // The amounts of such a row are not compared here, but the next paid row would be off if
        // this visit had added anything.
        if (v.day == 0) {
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(paid.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        // The tolerance is just over one frame of 0.1 s, since the dialog can open only on a
        // frame.
        EXPECT_NEAR(shown[0]["t"].get<double>(), 1.0, 0.11) << "a second after the lobby is entered";
        ASSERT_EQ(paid.size(), 1u);
        EXPECT_EQ(paid[0]["day"], v.day);
        EXPECT_EQ(stored(r, "coinNum"), v.coins);
        EXPECT_EQ(stored(r, "diamondNum"), v.diamonds);
        EXPECT_EQ(paid[0]["balance"], v.coins);
    }
}

TEST_F(Sessions, TheDialogOpensASecondIn) {
    const std::string script =
        "at 1.5 screenshot " + path("daily.png") + "\nat 1.6 dump " + path("daily.json") + "\nat 1.7 quit\n";
    ASSERT_EQ(run({"--window", "685x384", "--time", std::to_string(noon(2027, 3, 3))}, script, "r.jsonl"), 0) << err;
    EXPECT_EQ(err.find("DailyBonusReward.ccbi: "), std::string::npos) << "members left unclaimed\n" << err;
    // A flat, empty picture of this window compresses to far less, so the size shows that
    // something was drawn.
    EXPECT_GT(fs::file_size(dir / "daily.png"), 20000u);
    const std::string dump = readFile(dir / "daily.json");
    EXPECT_NE(dump.find("\"DailyRewardLayer\""), std::string::npos);
    EXPECT_NE(dump.find("\"50,000\""), std::string::npos);
    EXPECT_NE(dump.find("\"2,000,000\""), std::string::npos);
}

// Tamboro with seed 5: the first spin (Space at 2 s) wins 32,000 and
// levels up; Return at 9.5 collects the level-up (its buttons show at 9.05)
// and the turntable button comes.
std::vector<std::string> tamboro() {
    // Seed, step and time are all fixed, so that the same script gives the same spin each time;
    // the script times in toTable() hold for this setup.
    return {"--window", "685x384", "--step", "0.05", "--seed", "5", "--time", "1800000000", "--machine", "Tamboro"};
}
std::string toTable() { return std::string("at 2 key space\nat 9.5 key enter\nat 11.5 tap ") + kTurntable + "\n"; }

TEST_F(Sessions, AWonDoubleIsTakenHome) {
    const std::string script = toTable() + "at 12 screenshot " + path("table.png") + "\nat 13 tap " + kRed +
                               "\nat 14 screenshot " + path("spinning.png") + "\nat 17.5 tap " + kTake +
                               "\nat 20 quit\n";
    ASSERT_EQ(run(tamboro(), script, "r.jsonl"), 0) << err;
    EXPECT_EQ(err.find("DoubleGameScreen.ccbi: "), std::string::npos) << "members left unclaimed\n" << err;
    const std::vector<json> r = record("r.jsonl");
    const std::vector<json> settled = events(r, "spin_settled");
    ASSERT_FALSE(settled.empty());
    ASSERT_EQ(settled[0]["win"], "32000");
    const long long entry = balanceAtEntry(r);
    ASSERT_GT(entry, 0);
    EXPECT_EQ(stored(r, "rotary_stake"), "") << "cleared as the play screen credits the stake";
    const std::vector<json> bets = events(r, "rotary_bet");
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_TRUE(bets[0]["won"].get<bool>());
    EXPECT_EQ(bets[0]["stake"], "64000");
    const std::vector<json> left = events(r, "rotary_leave");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["stake"], "64000");
    // The entry balance already lacks the stake of 32000, so the doubled stake is added whole:
    // 32000 * 2 = 64000. Paid twice, it would show as entry + 128000.
    EXPECT_EQ(stored(r, "coinNum"), std::to_string(entry + 64000)) << "the doubled win, once";
    std::vector<std::string> scenes;
    for (const json& e : events(r, "scene")) scenes.push_back(e["name"]);
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "RouletteScene");
    EXPECT_EQ(scenes.back(), "GameScene");
    EXPECT_GT(fs::file_size(dir / "spinning.png"), 20000u);
}

TEST_F(Sessions, AKillNeitherLosesAWonStakeNorRestoresALostOne) {
    struct Case {
        const char* what;
        const char* bet;
        long long home;  // added to the balance the table opened with
    };
    const Case cases[] = {
        {"after a won double", kRed, 64000},
        {"after a lost suit bet", kHeart, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts as a new player; otherwise the stored level and balance of the first
        // case would change how the second one begins.
        fs::remove_all(dir / "data");
        // The marker is dumped 0.2 s after the bet, and the script has no quit, so the game does
        // not end by itself before the kill comes.
        const std::string script = toTable() + "at 13 tap " + c.bet + "\nat 13.2 dump " + path("marker.json") + "\n";
        // A marker left by the first case would make runAndKillAt() kill the second game at once.
        fs::remove(dir / "marker.json");
        ASSERT_TRUE(runAndKillAt(tamboro(), script, "marker.json"));
        const std::vector<json> killed = record("killed.jsonl");
        ASSERT_EQ(events(killed, "rotary_bet").size(), 1u);
        const long long entry = balanceAtEntry(killed);
        ASSERT_GT(entry, 0);
        // The restart, in the lobby.
        ASSERT_EQ(run(lobbyOn(1800000000), "at 0.5 quit\n", "again.jsonl"), 0) << err;
        // The won case needs the whole 64000 added at the restart, the lost one nothing. Quitting
        // at 0.5 s comes before the daily reward, which opens after about a second, so it cannot
        // blur the balance.
        EXPECT_EQ(stored(record("again.jsonl"), "coinNum"), std::to_string(entry + c.home));
        // And once only.
        ASSERT_EQ(run(lobbyOn(1800000000), "at 0.5 quit\n", "third.jsonl"), 0) << err;
        const std::string third = stored(record("third.jsonl"), "coinNum");
        // This run may store no balance at all, as there is nothing left to add; if it does, the
        // amount must be the same as before.
        EXPECT_TRUE(third.empty() || third == std::to_string(entry + c.home)) << third;
    }
}

}  // namespace
