// A seeded, scripted session of the built game in the classic lobby: at
// level 19 every classic machine shows its lock and a press offers the
// early opening; paid, the player is at 20, the first machine plays and
// the others, left out of the package for this run, offer their download.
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

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ClassicLobbySession, LockedAtNineteenThenOneReadyAndOneToDownloadAtTwenty) {
    const fs::path dir = fs::temp_directory_path() / ("tamboro_classic_lobby_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    std::string xml = readFile(fs::path(TAMBORO_ASSET_DIR) / "data" / "gameInfoConfig.xml");
    auto set = [&](const std::string& tag, int v) {
        const size_t a = xml.find("<" + tag + ">"), b = xml.find("</" + tag + ">");
        ASSERT_NE(a, std::string::npos);
        xml.replace(a + tag.size() + 2, b - a - tag.size() - 2, std::to_string(v));
    };
    set("currLevelNum", 19);
    set("diamondNum", 200);
    std::ofstream(dir / "assets" / "gameInfoConfig.xml") << xml;
    const std::string d = dir.string() + "/";
    // The daily reward and the roll's cue go first; Left walks the map's
    // focus to the way into the classic lobby, which Return opens once the
    // overlay's interstitial stand-in (from level 6, 2 s to 5 s into the
    // first lobby) has gone.
    std::ofstream(dir / "script.txt") << "at 1.05 key escape\nat 1.4 key escape\n"
                                         "at 2.4 key left\nat 2.5 key left\nat 2.6 key left\nat 2.7 key left\n"
                                         "at 5.2 key enter\n"
                                         "at 6.8 screenshot "
                                      << d
                                      << "classic19.png\n"
                                         "at 7 key enter\nat 7.4 key enter\n"
                                         "at 9 screenshot "
                                      << d
                                      << "classic20.png\n"
                                         "at 9.1 key right\nat 9.3 key enter\n"
                                         "at 9.6 screenshot "
                                      << d
                                      << "download.png\n"
                                         "at 9.8 key escape\nat 10 key left\nat 10.2 key enter\n"
                                         "at 11.2 dump "
                                      << d << "play.json\nat 11.3 quit\n";
    const std::string cmd = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro --headless --window 685x384 --seed 19" +
                            " --time 1800000000 --unpackaged ClassicalBonus,ClassicalWildFiveFree,ClassicalWildSevenPay --data-dir " + d +
                            "data --assets " + d + "assets --record " + d +
                            "record.jsonl --script " + d + "script.txt >" + d + "out.txt 2>" + d + "err.txt";
    const int status = std::system(cmd.c_str());
    const std::string err = readFile(dir / "err.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    std::vector<json> lobbies, dialogs;
    std::vector<std::string> scenes;
    std::istringstream lines(readFile(dir / "record.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const json e = json::parse(line, nullptr, false);
        if (!e.is_object() || e.value("type", "") != "event") continue;
        if (e["event"] == "classic_lobby") lobbies.push_back(e);
        if (e["event"] == "lobby_dialog") dialogs.push_back(e["name"]);
        if (e["event"] == "scene") scenes.push_back(e["name"]);
    }
    ASSERT_EQ(lobbies.size(), 2u) << err;
    EXPECT_EQ(lobbies[0]["level"], 19);
    EXPECT_EQ(lobbies[0]["machines"], json::array({"lock", "lock", "lock", "lock"}));
    EXPECT_EQ(lobbies[1]["level"], 20);
    EXPECT_EQ(lobbies[1]["machines"], json::array({"play", "wait download", "wait download", "wait download"}));
    EXPECT_EQ(dialogs, (std::vector<json>{"UnlockLayer", "DownloadLayer"}));
    ASSERT_FALSE(scenes.empty());
    EXPECT_NE(err.find("classic lobby: machine 1 opens model 0"), std::string::npos) << err;
    EXPECT_NE(readFile(dir / "play.json").find("ClassicalMainLayer"), std::string::npos);
    for (const char* shot : {"classic19.png", "classic20.png", "download.png"})
        EXPECT_GT(fs::file_size(dir / shot), 5000u) << shot;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
