// Headless sessions of the game binary for the bonus games: a scratch
// directory per test, a run with a script and a record, the record read
// back, and the checks every bonus session shares (paid once, handed back
// to the play screen, nothing logged as an error).
#pragma once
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

namespace bonus_session {

namespace fs = std::filesystem;
using nlohmann::json;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One session's record (--record), one JSON object a line.
struct Record {
    std::vector<json> lines;
    std::vector<json> events(const std::string& name) const {
        std::vector<json> out;
        for (const json& l : lines)
            if (l.value("type", "") == "event" && l.value("event", "") == name) out.push_back(l);
        return out;
    }
    std::vector<std::string> stored(const std::string& key) const {
        std::vector<std::string> out;
        for (const json& l : lines)
            if (l.value("type", "") == "store" && l.value("key", "") == key) out.push_back(l["value"]);
        return out;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const json& e : events("scene")) out.push_back(e["name"]);
        return out;
    }
};

class BonusSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_bonus_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game on a tiny headless window with this script; the player's
    // data stays between runs of one test until freshPlayer().
    int run(const std::string& args, const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro --headless --quiet --window 160x90" +
                                " --data-dir " + (dir / "data").string() + " --record " +
                                (dir / "record.jsonl").string() + " --script " + (dir / "script.txt").string() + " " +
                                args + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        record = Record{};
        std::istringstream in(readFile(dir / "record.jsonl"));
        for (std::string line; std::getline(in, line);) record.lines.push_back(json::parse(line));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void freshPlayer() { fs::remove_all(dir / "data"); }
    std::string err() const { return readFile(dir / "err.txt"); }

    // The balance rose by `prize` exactly once (every stored balance is the
    // start or the start plus the prize, and it changed once), the pending prize was fixed and
    // then cleared with the credit, and the game's scene gave way to the
    // play screen.
    void expectPaidOnce(long long prize, const std::string& scene) {
        const std::vector<std::string> balance = record.stored("coinNum");
        ASSERT_GE(balance.size(), 2u);
        const long long start = std::stoll(balance.front());
        EXPECT_EQ(std::stoll(balance.back()), start + prize);
        for (const std::string& b : balance) EXPECT_TRUE(std::stoll(b) == start || std::stoll(b) == start + prize) << b;
        int rises = 0;
        for (size_t i = 1; i < balance.size(); ++i) rises += std::stoll(balance[i]) != std::stoll(balance[i - 1]);
        EXPECT_EQ(rises, prize > 0 ? 1 : 0);
        EXPECT_EQ(record.stored("pending_bonus_prize"), (std::vector<std::string>{std::to_string(prize), ""}));
        const std::vector<std::string> scenes = record.scenes();
        ASSERT_GE(scenes.size(), 2u);
        EXPECT_EQ(scenes[scenes.size() - 2], scene);
        EXPECT_EQ(scenes.back(), "GameScene");
    }

    // No error in the log, but for lines holding `except` (the drop-mode
    // machine's own screen says it has no reels yet, which is no bonus
    // game's concern).
    void expectNoErrors(const char* except = nullptr) const {
        std::istringstream lines(err());
        for (std::string l; std::getline(lines, l);)
            if (l.find("[error]") != std::string::npos && (!except || l.find(except) == std::string::npos))
                ADD_FAILURE() << l;
    }

    fs::path dir;
    Record record;
};

}  // namespace bonus_session
