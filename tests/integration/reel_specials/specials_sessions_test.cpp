// Seeded sessions of the built game on the machines whose reels change
// after they stop: a square (Tamboro), reels turning wild (Arab) and
// multiplier wilds (Pirates), each on a data pack that brings its special on
// every spin. The first spin, at normal speed, is timed by its sounds; then
// two series of ten automatic spins in turbo must run to their count, every
// spin presenting its special, with the balance saved at the end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string pack(const std::string& name) {
    return (fs::path(TAMBORO_ASSET_DIR).parent_path() / "tests" / "data" / "packs" / name).string();
}

long long coins(const json& amount) { return std::stoll(amount.get<std::string>()); }

// One sound of the special's sequence: its name and its time after the
// effect is taken off the queue.
struct Cue {
    const char* sound;
    double at;
};

struct Special {
    const char* name;
    const char* machine;
    const char* pack;
    const char* effect;  // the effect every spin presents
    std::vector<Cue> cues;
    double next;     // the next effect (or the end) follows this long after it
    double linesAt;  // the winning lines show; < 0 when the first spin wins none
    const char* linesMode;
    double secondSeries;  // the second series starts (the first is over by then)
    double quit;
};

void PrintTo(const Special& s, std::ostream* os) { *os << s.name; }

class SpecialSession : public ::testing::TestWithParam<Special> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_specials_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& args, const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro --headless --quiet --data-dir " +
                                (dir / "data").string() + " --record " + (dir / "record.jsonl").string() +
                                " --script " + (dir / "script.txt").string() + " " + args + " >" +
                                (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir / "record.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() const {
        std::ifstream in(dir / "err.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<json> events(const std::string& name, double from = -1, double to = 1e9) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l.value("type", "") == "event" && l.value("event", "") == name && l["t"] >= from && l["t"] < to)
                out.push_back(l);
        return out;
    }
    std::vector<json> sounds(double from, double to) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l.value("type", "") == "effect" && l["t"] >= from && l["t"] < to) out.push_back(l);
        return out;
    }
    std::vector<std::string> stored(const std::string& key, double before) const {
        std::vector<std::string> out;
        for (const json& l : lines)
            if (l.value("type", "") == "store" && l.value("key", "") == key && l["t"] < before)
                out.push_back(l["value"]);
        return out;
    }

    // The lowest bet (Up wraps to it) and one spin at 3; turbo and a series
    // of ten at 13; another at `second`. Return every second while the
    // series run collects a level-up once its buttons show (it does nothing
    // on the idle screen); none comes near the panel's keys.
    static std::string script(double second, double quit) {
        std::ostringstream s;
        s << "at 2.5 key up\nat 3 key space\nat 13 key t\nat 13.5 key a\nat 13.7 key right\nat 14 key enter\n";
        for (double r = 15; r < second - 1; r += 1) s << "at " << r << " key return\n";
        s << "at " << second << " key a\nat " << second + 0.2 << " key right\nat " << second + 0.5 << " key enter\n";
        for (double r = second + 1.5; r < quit - 0.5; r += 1) s << "at " << r << " key return\n";
        s << "at " << quit << " quit\n";
        return s.str();
    }

    fs::path dir;
    std::vector<json> lines;
};

constexpr double kTolerance = 0.06;  // a frame of 0.05 s and its rounding

TEST_P(SpecialSession, PresentsItsSpecialOnTimeAndTwentyAutomaticSpinsRunToTheirEnd) {
    const Special& c = GetParam();
    ASSERT_EQ(run("--assets " + pack(c.pack) + " --machine " + c.machine + " --seed 1 --window 160x90 --step 0.05",
                  script(c.secondSeries, c.quit)),
              0)
        << err();
    EXPECT_EQ(err().find("AddressSanitizer"), std::string::npos) << err();
    EXPECT_EQ(err().find("runtime error"), std::string::npos) << err();
    EXPECT_EQ(err().find("[error]"), std::string::npos) << err();

    // The first spin's special, by its sounds.
    const std::vector<json> shown = events("effect", 3, 13);
    ASSERT_GE(shown.size(), 1u);
    ASSERT_EQ(shown[0]["name"], c.effect);
    const double t0 = shown[0]["t"];
    const double end =
        shown.size() > 1 ? shown[1]["t"].get<double>() : events("effects_done", t0, 13).at(0)["t"].get<double>();
    EXPECT_NEAR(end - t0, c.next, kTolerance) << "the sequence goes on after the special";
    std::vector<json> heard;
    for (const json& s : sounds(t0, end))
        for (const Cue& cue : c.cues)
            if (s["name"] == cue.sound) {
                heard.push_back(s);
                break;
            }
    ASSERT_EQ(heard.size(), c.cues.size());
    for (size_t i = 0; i < c.cues.size(); ++i) {
        SCOPED_TRACE("sound " + std::to_string(i + 1));
        EXPECT_EQ(heard[i]["name"], c.cues[i].sound);
        EXPECT_NEAR(heard[i]["t"].get<double>() - t0, c.cues[i].at, kTolerance);
    }
    const std::vector<json> linesShown = events("lines_shown", t0, 13);
    if (c.linesAt >= 0) {
        ASSERT_EQ(linesShown.size(), 1u);
        EXPECT_NEAR(linesShown[0]["t"].get<double>() - t0, c.linesAt, kTolerance);
        EXPECT_EQ(linesShown[0]["mode"], c.linesMode);
    } else {
        EXPECT_TRUE(linesShown.empty());
    }

    // Two series of ten, each ended by its count; every spin charged, paid
    // and presenting its special, in turbo.
    const std::vector<json> series = events("auto_series");
    ASSERT_EQ(series.size(), 4u);
    for (size_t i = 0; i < 4; i += 2) {
        SCOPED_TRACE("series " + std::to_string(i / 2 + 1));
        EXPECT_EQ(series[i]["on"], true);
        EXPECT_EQ(series[i]["spins"], 10);
        EXPECT_EQ(series[i + 1]["on"], false);
        EXPECT_EQ(series[i + 1]["reason"], "count");
        EXPECT_EQ(series[i + 1]["played"], 10);
    }
    EXPECT_LT(series[1]["t"].get<double>(), c.secondSeries) << "the first series ran long";
    const std::vector<json> starts = events("spin_start");
    const std::vector<json> settled = events("spin_settled");
    ASSERT_EQ(starts.size(), 21u);
    ASSERT_EQ(settled.size(), 21u);
    ASSERT_EQ(events("effects_done").size(), 21u) << "a spin's presentation stalled";
    for (size_t i = 0; i < settled.size(); ++i) {
        SCOPED_TRACE("spin " + std::to_string(i + 1));
        EXPECT_EQ(settled[i]["effects"].at(0), c.effect);
        EXPECT_EQ(coins(starts[i]["balance_after"]),
                  coins(starts[i]["balance_before"]) - coins(starts[i]["total_bet"]));
        EXPECT_EQ(coins(settled[i]["balance"]), coins(starts[i]["balance_after"]) + coins(settled[i]["win"]));
    }
    // The balance reached, level-up rewards after the last spin included, is
    // the one stored.
    long long balance = coins(settled.back()["balance"]);
    for (const json& up : events("level_up", settled.back()["t"])) balance += coins(up["reward"]);
    const std::vector<std::string> saved = stored("coinNum", c.quit);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(std::stoll(saved.back()), balance);
}

// Each case's times: the square sound and delay of the theme
// (Tamboro 4 s, Arab 3 s); three reels turning wild 0.2 s apart, the delay
// counted from the third, then 1 s; multiplier wilds after 1.2 s, then
// every 2 s (1 s wait, the animation's 1 s), the animation's close (0.6 s)
// 1 s after the last.
INSTANTIATE_TEST_SUITE_P(
    Specials, SpecialSession,
    ::testing::Values(
        Special{"Square", "Tamboro", "mono-rate5", "square", {{"tamboro_bray.mp3", 0}}, 4.0, 0, "all", 95, 180},
        Special{"ChangeToWild",
                "Arab",
                "specials-every-spin",
                "change_to_wild",
                {{"arab_sound.mp3", 0}, {"arab_sound.mp3", 0.2}, {"arab_sound.mp3", 0.4}},
                4.4,
                4.4,
                "sequence",
                95,
                180},
        Special{"MultiplierWilds",
                "Pirates",
                "specials-every-spin",
                "change_to_multi_wild",
                {{"sparta_anima_one.mp3", 0},
                 {"sparta_anima_three.mp3", 1.2},
                 {"sparta_anima_two.mp3", 2.2},
                 {"sparta_anima_three.mp3", 3.2},
                 {"sparta_anima_two.mp3", 4.2},
                 {"sparta_anima_three.mp3", 5.2}},
                6.8,
                -1,
                "",
                125,
                235}),
    [](const ::testing::TestParamInfo<Special>& i) { return std::string(i.param.name); });

}  // namespace
