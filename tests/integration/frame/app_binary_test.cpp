// Runs the built game headless and reads its scene dumps: the loading
// screen comes before the lobby, and --machine opens a play screen.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Class names of every node in a dump, depth first.
void collectClasses(const nlohmann::json& node, std::string& out) {
    out += node.value("class", "?") + " ";
    if (node.contains("children"))
        for (const auto& c : node["children"]) collectClasses(c, out);
    for (const char* scene : {"outgoing", "incoming"})
        if (node.contains(scene)) collectClasses(node[scene], out);
}

struct GameRun {
    int status = -1;
    std::string err;
};

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_game_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    GameRun run(const std::string& args, const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        std::string cmd = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro --headless --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() + " " + args +
                          " 2>" + (dir / "err.txt").string();
        GameRun r;
        int status = std::system(cmd.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readFile(dir / "err.txt");
        return r;
    }
    std::string classesIn(const std::string& dump) {
        std::string out;
        collectClasses(nlohmann::json::parse(readFile(dir / dump)), out);
        return out;
    }
    fs::path dir;
};

TEST_F(GameBinary, LoadingScreenComesBeforeTheLobby) {
    std::string script = "at 0 dump " + (dir / "first.json").string() + "\nat 3 dump " +
                         (dir / "later.json").string() + "\nat 3.1 quit\n";
    GameRun r = run("--frames 400", script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(classesIn("first.json").find("LoadingLayer"), std::string::npos) << classesIn("first.json");
    std::string later = classesIn("later.json");
    EXPECT_NE(later.find("MainMenuScene"), std::string::npos) << later;
    EXPECT_EQ(later.find("LoadingLayer"), std::string::npos) << later;
}

TEST_F(GameBinary, MachineFlagOpensThePlayScreenAndUnknownNamesStayInTheLobby) {
    std::string script = "at 4 dump " + (dir / "wolf.json").string() + "\nat 4.1 quit\n";
    GameRun r = run("--machine wolf --seed 7 --frames 600", script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string wolf = classesIn("wolf.json");
    EXPECT_NE(wolf.find("GameScene"), std::string::npos) << wolf;

    script = "at 4 dump " + (dir / "none.json").string() + "\nat 4.1 quit\n";
    r = run("--machine Atlantis --frames 600", script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Atlantis"), std::string::npos) << r.err;
    std::string none = classesIn("none.json");
    EXPECT_NE(none.find("MainMenuScene"), std::string::npos) << none;
    EXPECT_EQ(none.find("GameScene"), std::string::npos) << none;
}

TEST_F(GameBinary, BadSeedIsRefused) {
    for (const char* seed : {"x", "-3", "", "12abc"}) {
        GameRun r = run(std::string("--frames 1 --seed '") + seed + "'", "at 0 quit\n");
        EXPECT_EQ(r.status, 2) << seed;
        EXPECT_NE(r.err.find("--seed"), std::string::npos) << r.err;
    }
}

}  // namespace
