// Seeded sessions of the built game in the lobby, driven by the keyboard
// where it can be (a tap where only a finger reaches), read through the
// --record stream and scene dumps: a fresh player's first roll, the wait
// across restarts and a clock set back, a kill while the digits turn, the
// two-diamond skip and the back key's one quit dialog.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int64_t kT0 = 1'700'000'000;  // 14 November 2023, 22:13:20 UTC

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string grouped(long long v) {
    std::string s = std::to_string(v);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
    return s;
}

// Every node of a dump, depth first; during a fade the scene coming in.
void eachNode(const json& n, const std::function<void(const json&)>& fn) {
    fn(n);
    if (n.contains("children"))
        for (const json& c : n["children"]) eachNode(c, fn);
    if (n.contains("incoming")) eachNode(n["incoming"], fn);
}

class LobbyOverlaySession : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_lobby_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::vector<std::string> args(int64_t startTime, const std::string& script, const std::string& record) const {
        std::ofstream(dir / "script.txt") << script;
        return {std::string(TAMBORO_BIN_DIR) + "/slot-tamboro",
                "--headless",
                "--window",
                "480x270",
                "--frames",
                "3000",
                "--seed",
                "5",
                "--time",
                std::to_string(startTime),
                "--data-dir",
                path("data"),
                "--script",
                path("script.txt"),
                "--record",
                path(record)};
    }
    // Runs the game to its end; its exit status, stderr in `err`.
    int run(int64_t startTime, const std::string& script, const std::string& record = "record.jsonl") {
        std::string cmd = "TZ=UTC0";
        for (const std::string& a : args(startTime, script, record)) cmd += " '" + a + "'";
        cmd += " >" + path("out.txt") + " 2>" + path("err.txt");
        const int status = std::system(cmd.c_str());
        err = readFile(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Starts the game and kills it (SIGKILL) as soon as `marker` exists.
    bool runAndKillAt(int64_t startTime, const std::string& script, const std::string& marker) {
        const std::vector<std::string> a = args(startTime, script, "record.jsonl");
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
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
        for (int i = 0; i < 1200 && !seen; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            seen = fs::exists(dir / marker);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return seen && WIFSIGNALED(status);
    }

    std::vector<json> record(const std::string& name = "record.jsonl") const {
        std::vector<json> out;
        std::istringstream in(readFile(dir / name));
        std::string line;
        // A killed run may leave its last line torn.
        while (std::getline(in, line)) {
            json j = json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(std::move(j));
        }
        return out;
    }
    static std::vector<json> events(const std::vector<json>& rec, const std::string& name) {
        std::vector<json> out;
        for (const json& l : rec)
            if (l.value("type", "") == "event" && l.value("event", "") == name) out.push_back(l);
        return out;
    }
    // The last value stored under `key`, "" if none.
    static std::string stored(const std::vector<json>& rec, const std::string& key) {
        std::string v;
        for (const json& l : rec)
            if (l.value("type", "") == "store" && l.value("key", "") == key) v = l.value("value", "");
        return v;
    }
    json dump(const std::string& name) const { return json::parse(readFile(dir / name)); }
    // The text of the shown node called `name`, "" if none.
    static std::string textOf(const json& d, const std::string& name) {
        std::string text;
        eachNode(d, [&](const json& n) {
            if (n.value("name", "") == name && n.value("shown", false)) text = n.value("text", "");
        });
        return text;
    }
    // The centre of the node called `name`, in design units.
    static std::pair<float, float> centreOf(const json& d, const std::string& name) {
        std::pair<float, float> c{-1, -1};
        eachNode(d, [&](const json& n) {
            if (n.value("name", "") == name) {
                const json& b = n["bounds"];
                c = {b[0].get<float>() + b[2].get<float>() / 2, b[1].get<float>() + b[3].get<float>() / 2};
            }
        });
        return c;
    }

    // A fresh player: the daily reward opens at 1 s and Escape collects
    // it; the roll's cue follows and Return rolls.
    static constexpr const char* kFirstRoll = "at 1.5 key escape\nat 2.1 key enter\n";

    fs::path dir;
    std::string err;
};

TEST_F(LobbyOverlaySession, AFreshPlayersFirstRollPaysASmallTripleSavesItAndStartsTheWait) {
    const std::string script = std::string(kFirstRoll) + "at 3.3 dump " + path("a.json") + "\nat 7.5 dump " +
                               path("b.json") + "\nat 7.6 quit\n";
    ASSERT_EQ(run(kT0, script), 0) << err;
    EXPECT_EQ(err.find("MainMenuSceneFixLayer.ccbi: "), std::string::npos) << "members left unclaimed\n" << err;

    const std::vector<json> rec = record();
    const std::vector<json> daily = events(rec, "daily_reward_shown");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_NEAR(daily[0]["t"].get<double>(), 1.0, 0.05);
    EXPECT_EQ(events(rec, "daily_reward").size(), 1u);

    const std::vector<json> rolls = events(rec, "roll_start");
    ASSERT_EQ(rolls.size(), 1u);
    const int number = rolls[0]["number"].get<int>();
    const int d = number / 100;
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 4);
    EXPECT_EQ(number, 111 * d);
    EXPECT_TRUE(rolls[0]["forced"].get<bool>());
    EXPECT_EQ(rolls[0]["coins"].get<std::string>(), std::to_string(111100 * d));
    EXPECT_EQ(rolls[0]["diamonds"].get<int>(), 10);
    // Saved when the roll starts, with the wait's start (after the day's
    // 50,000).
    const long long balance = 550000 + 111100LL * d;
    EXPECT_EQ(stored(rec, "time_pass"), std::to_string(kT0 + 2));
    EXPECT_EQ(stored(rec, "coinNum"), std::to_string(balance));
    EXPECT_EQ(stored(rec, "diamondNum"), "20");
    EXPECT_EQ(stored(rec, "is_first_spin_over"), "true");

    // One second after the roll started, while the digits still turn.
    const json a = dump("a.json");
    EXPECT_EQ(textOf(a, "table_time_lable"), "01:59:59");
    EXPECT_EQ(textOf(a, "coin_label"), "550,000") << "the prize shows when the digits land";
    const json b = dump("b.json");
    EXPECT_EQ(textOf(b, "coin_label"), grouped(balance));
    EXPECT_EQ(textOf(b, "diamond_label"), "20");
    EXPECT_EQ(textOf(b, "table_time_lable"), "01:59:55");
}

TEST_F(LobbyOverlaySession, TheWaitHoldsAcrossRestartsAndAClockSetBack) {
    ASSERT_EQ(run(kT0, std::string(kFirstRoll) + "at 2.5 quit\n"), 0) << err;
    ASSERT_EQ(stored(record(), "time_pass"), std::to_string(kT0 + 2));
    struct Case {
        const char* what;
        int64_t start;
        double at;
        const char* text;
    };
    const Case cases[] = {
        {"an hour later", kT0 + 2 + 3599, 1.5, "01:00:00"},
        {"three seconds left", kT0 + 2 + 7196, 1.5, "00:00:03"},
        {"one second left", kT0 + 2 + 7196, 3.5, "00:00:01"},
        {"two hours after the roll", kT0 + 2 + 7196, 4.5, "READY"},
        {"three hours later", kT0 + 2 + 3 * 3600, 0.5, "READY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream script;
        script << "at " << c.at << " dump " << path("w.json") << "\nat " << c.at + 0.1 << " quit\n";
        ASSERT_EQ(run(c.start, script.str()), 0) << err;
        EXPECT_EQ(textOf(dump("w.json"), "table_time_lable"), c.text);
    }

    // The clock is set an hour back: never more than two hours to wait, and
    // the wait starts over from the new time.
    const std::string script =
        "at 0.5 dump " + path("back1.json") + "\nat 1.6 dump " + path("back2.json") + "\nat 1.7 quit\n";
    ASSERT_EQ(run(kT0 - 3600, script), 0) << err;
    EXPECT_EQ(textOf(dump("back1.json"), "table_time_lable"), "02:00:00");
    EXPECT_EQ(textOf(dump("back2.json"), "table_time_lable"), "01:59:59");
    EXPECT_EQ(stored(record(), "time_pass"), std::to_string(kT0 - 3600));
}

TEST_F(LobbyOverlaySession, AKillWhileTheDigitsTurnKeepsThePrize) {
    // The second dump is the signal: the first one is complete by then.
    const std::string script =
        std::string(kFirstRoll) + "at 2.8 dump " + path("rolling.json") + "\nat 2.9 dump " + path("marker.json") + "\n";
    ASSERT_TRUE(runAndKillAt(kT0, script, "marker.json"));
    const std::vector<json> rolls = events(record(), "roll_start");
    ASSERT_EQ(rolls.size(), 1u);
    const long long balance = std::stoll(rolls[0]["balance"].get<std::string>());
    ASSERT_EQ(balance, 550000 + 111100LL * (rolls[0]["number"].get<int>() / 111));
    // The dump came while the digits turned and before the prize was shown.
    EXPECT_EQ(textOf(dump("rolling.json"), "coin_label"), "550,000");

    const std::string again = "at 1.6 dump " + path("restart.json") + "\nat 1.7 quit\n";
    ASSERT_EQ(run(kT0 + 30, again, "again.jsonl"), 0) << err;
    const json d = dump("restart.json");
    EXPECT_EQ(textOf(d, "coin_label"), grouped(balance));
    EXPECT_EQ(textOf(d, "diamond_label"), "20");
    EXPECT_EQ(textOf(d, "table_time_lable"), "01:59:31");
}

TEST_F(LobbyOverlaySession, SkippingTheWaitCostsTwoDiamonds) {
    ASSERT_EQ(run(kT0, std::string(kFirstRoll) + "at 7 dump " + path("rolled.json") + "\nat 7.1 quit\n"), 0) << err;
    ASSERT_EQ(stored(record(), "diamondNum"), "20");
    const auto [x, y] = centreOf(dump("rolled.json"), "menu_speed_up");
    ASSERT_GT(x, 0);
    // Later the same day the daily reward is behind and the first entry's
    // offer opens instead: Escape closes it, a tap on the skip, then Return
    // takes the confirmation's default.
    std::ostringstream script;
    script << "at 1.5 key escape\nat 2 tap " << x << " " << y << "\nat 2.5 dump " << path("confirm.json")
           << "\nat 3 key enter\nat 3.5 dump " << path("skipped.json") << "\nat 3.6 quit\n";
    ASSERT_EQ(run(kT0 + 600, script.str(), "skip.jsonl"), 0) << err;
    bool confirmShown = false;
    eachNode(dump("confirm.json"), [&](const json& n) {
        if (n.value("name", "") == "speed_up_panel") confirmShown = n.value("shown", false);
    });
    EXPECT_TRUE(confirmShown);
    const std::vector<json> rec = record("skip.jsonl");
    EXPECT_EQ(stored(rec, "diamondNum"), "18");
    EXPECT_EQ(stored(rec, "time_pass"), "0");
    const json d = dump("skipped.json");
    EXPECT_EQ(textOf(d, "table_time_lable"), "READY");
    EXPECT_EQ(textOf(d, "diamond_label"), "18");
}

TEST_F(LobbyOverlaySession, TheBackKeyTwiceOpensOneQuitDialogAndReturnLeaves) {
    // Escape collects the daily reward and then closes the roll's cue; the
    // third opens the quit dialog and the fourth is the dialog's (Stay).
    // Opened again, Return on it saves and ends the game with status 0
    // before the script's own quit.
    const std::string script = "at 1.5 key escape\nat 2 key escape\nat 2.5 key escape\nat 2.6 dump " +
                               path("quit.json") + "\nat 2.7 key escape\nat 2.8 dump " + path("gone.json") +
                               "\nat 3 key escape\nat 3.2 key enter\nat 8 quit\n";
    ASSERT_EQ(run(kT0, script), 0) << err;
    auto quits = [](const json& dump) {
        int n = 0;
        std::function<void(const json&)> walk = [&](const json& node) {
            if (node.value("class", "") == "QuitGameLayer") ++n;
            if (node.contains("children"))
                for (const json& c : node["children"]) walk(c);
        };
        walk(dump);
        return n;
    };
    EXPECT_EQ(quits(dump("quit.json")), 1);
    EXPECT_EQ(quits(dump("gone.json")), 0);
    EXPECT_EQ(events(record(), "quit_dialog_shown").size(), 2u);
    const std::vector<json> quit = events(record(), "game_quit");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_LT(quit[0].value("t", 99.0), 8.0);
    EXPECT_FALSE(quit[0].value("balance", "").empty());
}

}  // namespace
