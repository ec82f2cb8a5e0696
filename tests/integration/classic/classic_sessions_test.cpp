// Seeded sessions of the built game on a classic screen, driven through
// --script and read back from --record: the sounds of each spin and its
// nudges, the coins of every spin, the saves, and a screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A missing file reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// run plays the script and appends the record to lines; the other helpers only filter lines. The
// counts therefore hold for one run per test.
class ClassicSession : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory. Leftovers under a reused id are removed first.
        dir = fs::temp_directory_path() / ("tamboro_classic_session_" + std::to_string(::getpid()));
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
        // The record is read only once the game has ended. Each line must be one JSON value, since
        // parse throws on anything else, blank lines included.
        std::istringstream in(readFile(dir / "record.jsonl"));
        std::string line;
        while (std::getline(in, line)) lines.push_back(json::parse(line));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<json> events(const std::string& name) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l.value("type", "") == "event" && l.value("event", "") == name) out.push_back(l);
        return out;
    }
    // Effects named `name` between game times from and to.
    int effects(const std::string& name, double from, double to) const {
        // The window includes from and excludes to, so windows that meet do not count an effect
        // twice. The time is read only after type and name match.
        int n = 0;
        for (const json& l : lines)
            if (l.value("type", "") == "effect" && l.value("name", "") == name && l["t"] >= from && l["t"] < to) ++n;
        return n;
    }
    // Gives the game time of every logged write of the balance, to be matched against event times.
    std::vector<double> coinSaves() const {
        std::vector<double> out;
        for (const json& l : lines)
            if (l.value("type", "") == "store" && l.value("key", "") == "coinNum") out.push_back(l["t"]);
        return out;
    }

    fs::path dir;
    std::vector<json> lines;
};

}  // namespace

TEST_F(ClassicSession, SpinsSoundTheirReelsAndNudgesAndSaveEveryTenth) {
    // WildFillReel: its filling wilds nudge reels. Twelve spins, then quit,
    // by a player of level 20, whom twelve spins do not level up (a level-up
    // saves by itself).
    fs::create_directories(dir / "assets");
    // The player starts with 500,000 coins, and twelve spins at 10 x 100 cost 12,000 in all, so
    // the coins cannot run out midway.
    std::ofstream(dir / "assets" / "gameInfoConfig.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gameInfo>\n  <player>\n    <coinNum>500000</coinNum>\n"
           "    <diamondNum>10</diamondNum>\n    <tableTime>0</tableTime>\n    <currLevelNum>20</currLevelNum>\n"
           "    <betNum>100</betNum>\n    <experValue>0</experValue>\n    <starNum>0</starNum>\n"
           "    <totalSpinNum>0</totalSpinNum>\n  </player>\n</gameInfo>\n";
    std::ostringstream script;
    // Spins start at 1, 3.5, 6 and so on to 28.5, which leaves the last one two seconds before the
    // screenshot.
    for (int i = 0; i < 12; ++i) script << "at " << 1 + 2.5 * i << " key space\n";
    script << "at 30.5 screenshot " << (dir / "after.png").string() << "\nat 31 key escape\nat 31.5 key return\nat 32 quit\n";
    ASSERT_EQ(run("--machine classic:1 --seed 7 --window 320x180 --step 0.05 --assets " + (dir / "assets").string(),
                  script.str()),
              0)
        << readFile(dir / "err.txt");
    const std::vector<json> starts = events("classic_spin_start");
    const std::vector<json> settled = events("classic_spin_settled");
    // Both counts are hard stops because the loop pairs starts[i] with settled[i], and starts[9]
    // is read after it.
    ASSERT_EQ(starts.size(), 12u);
    ASSERT_EQ(settled.size(), 12u);
    for (size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE("spin " + std::to_string(i + 1));
        // The extra 0.01 brings sounds made at the settling moment into the window, yet stays
        // below the 0.05 step, so the next step is left out.
        const double from = starts[i]["t"], to = settled[i]["t"].get<double>() + 0.01;
        int nudging = 0;
        // Any entry other than 0 counts as one nudged reel, whatever its size: entries 0, 2 and 1
        // expect two bells.
        for (const json& n : starts[i]["nudges"]) nudging += n.get<int>() != 0 ? 1 : 0;
        EXPECT_EQ(effects("spin_sound01.mp3", from, to), 1);
        EXPECT_EQ(effects("reelStopSound2.mp3", from, to), 3);
        EXPECT_EQ(effects("coinflow_bell_ding.mp3", from, to), nudging);
        // Charged 10 x bet, paid what it won.
        EXPECT_EQ(starts[i]["charged"], 1000);
        // The start's balance must already have the charge taken off, as only the credit is added:
        // 499,000 at the start and 300 credited must settle at 499,300. Balances are logged as
        // text, hence stoll.
        EXPECT_EQ(std::stoll(settled[i]["balance"].get<std::string>()),
                  std::stoll(starts[i]["balance"].get<std::string>()) + settled[i]["credited"].get<long long>());
    }
    // The tenth spin's start saves the balance, and so does quitting.
    const std::vector<double> saves = coinSaves();
    // at(0) throws if the game logged no quit event, which fails the test.
    const double tenth = starts[9]["t"], back = events("game_quit").at(0)["t"];
    // The times are compared for exact equality, so the save must carry the same logged time as
    // the tenth spin's start.
    EXPECT_EQ(std::count(saves.begin(), saves.end(), tenth), 1) << "no save at the tenth spin";
    // Leaving may write the balance more than once, so this sets only a minimum.
    EXPECT_GE(std::count(saves.begin(), saves.end(), back), 1) << "no save on leaving";
    // Both ends are excluded: a save at the first spin's own time is not counted, while one during
    // spins 2 to 9 fails.
    EXPECT_EQ(std::count_if(saves.begin(), saves.end(), [&](double t) { return t > starts[0]["t"] && t < tenth; }), 0);
    EXPECT_GT(fs::file_size(dir / "after.png"), 1000u);
}
