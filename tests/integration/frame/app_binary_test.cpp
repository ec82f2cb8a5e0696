// Runs the built game headless and reads its scene dumps: the loading
// screen comes before the lobby, --machine opens a play screen (or, with a
// broken machine file, a lobby notice), flags and data directories are
// checked before anything starts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives "" instead of an error, because the stream state is never
// looked at. A dump the game did not write therefore shows up later, as a JSON parse exception in
// classesIn or textsIn.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Class names of every node in a dump, depth first.
void collectClasses(const nlohmann::json& node, std::string& out) {
    // A node without a class adds "?", so the walk still covers what is below it. The names are
    // joined by spaces and the tests search them as plain substrings.
    out += node.value("class", "?") + " ";
    if (node.contains("children"))
        for (const auto& c : node["children"]) collectClasses(c, out);
    // A node that holds whole scenes under these keys has them walked too, after its children.
    // That is why a screen that is still fading out counts as present in a dump.
    for (const char* scene : {"outgoing", "incoming"})
        if (node.contains(scene)) collectClasses(node[scene], out);
}

// The text of every label in a dump, one per line.
void collectTexts(const nlohmann::json& node, std::string& out) {
    // Unlike collectClasses, this does not go into "outgoing" and "incoming". Text is found only
    // below the dumped root and its children, so dump a settled screen when checking labels.
    if (node.contains("text")) out += node["text"].get<std::string>() + "\n";
    if (node.contains("children"))
        for (const auto& c : node["children"]) collectTexts(c, out);
}

struct GameRun {
    // Stays -1 unless the game exits normally. The tests expect 0 or 2, so -1 fails all of them.
    int status = -1;
    std::string err;
    std::string out;
};

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's files. The directory is emptied first, since an earlier process may have had the
        // same id.
        dir = fs::temp_directory_path() / ("tamboro_game_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    GameRun run(const std::string& args, const std::string& script) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game is started. The data directory is a subfolder, so scripts,
        // dumps and captured output never land in it.
        std::ofstream(dir / "script.txt") << script;
        return runGame("--headless --data-dir " + (dir / "data").string() + " --script " +
                       (dir / "script.txt").string() + " " + args);
    }
    // The game with exactly these arguments (and environment settings before them).
    GameRun runGame(const std::string& args, const std::string& env = "") {
        // The line goes through the shell. Settings in `env` hold for this one command only, and
        // callers must quote arguments that are empty or contain blanks, such as --data-dir '' or
        // --frames ' 5'.
        std::string cmd = env + " " + std::string(TAMBORO_BIN_DIR) + "/slot-tamboro " + args + " >" +
                          (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        GameRun r;
        int status = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS turns it back into 2.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = readFile(dir / "err.txt");
        r.out = readFile(dir / "out.txt");
        return r;
    }
    std::string classesIn(const std::string& dump) {
        std::string out;
        collectClasses(nlohmann::json::parse(readFile(dir / dump)), out);
        return out;
    }
    std::string textsIn(const std::string& dump) {
        std::string out;
        collectTexts(nlohmann::json::parse(readFile(dir / dump)), out);
        return out;
    }
    // Files and folders below p.
    static int entriesBelow(const fs::path& p) {
        // The error_code overloads keep this from throwing. A folder that does not exist counts as
        // 0, the same as an empty one, and an error during the walk ends the count early.
        int n = 0;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(GameBinary, LoadingScreenComesBeforeTheLobby) {
    // The dump paths are absolute, so they do not depend on the directory the game runs in. The
    // quit comes 0.1 s after the last dump, which leaves that dump time to happen.
    std::string script = "at 0 dump " + (dir / "first.json").string() + "\nat 3 dump " +
                         (dir / "later.json").string() + "\nat 3.1 quit\n";
    GameRun r = run("--frames 400", script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(classesIn("first.json").find("LoadingLayer"), std::string::npos) << classesIn("first.json");
    std::string later = classesIn("later.json");
    EXPECT_NE(later.find("MainMenuScene"), std::string::npos) << later;
    // collectClasses also lists the outgoing scene of a transition, so this holds only once the
    // fade from the loading screen is over.
    EXPECT_EQ(later.find("LoadingLayer"), std::string::npos) << later;
}

TEST_F(GameBinary, MachineFlagOpensThePlayScreenAndUnknownNamesStayInTheLobby) {
    std::string script = "at 4 dump " + (dir / "wolf.json").string() + "\nat 4.1 quit\n";
    // The name is given in lower case on purpose: it has to open the machine that the other tests
    // call Wolf.
    GameRun r = run("--machine wolf --seed 7 --frames 600", script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string wolf = classesIn("wolf.json");
    EXPECT_NE(wolf.find("GameScene"), std::string::npos) << wolf;

    script = "at 4 dump " + (dir / "none.json").string() + "\nat 4.1 quit\n";
    // An unknown machine is not a flag error. The run still ends with status 0, names the machine
    // on stderr and shows the lobby, while a malformed flag value ends with status 2.
    r = run("--machine Atlantis --frames 600", script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Atlantis"), std::string::npos) << r.err;
    std::string none = classesIn("none.json");
    EXPECT_NE(none.find("MainMenuScene"), std::string::npos) << none;
    EXPECT_EQ(none.find("GameScene"), std::string::npos) << none;
}

TEST_F(GameBinary, BadSeedIsRefused) {
    // "12abc" catches a parser that stops at the first non-digit, and "-3" one that wraps a
    // negative number into an unsigned one. The single quotes below keep the empty seed as an
    // argument of its own.
    for (const char* seed : {"x", "-3", "", "12abc"}) {
        GameRun r = run(std::string("--frames 1 --seed '") + seed + "'", "at 0 quit\n");
        EXPECT_EQ(r.status, 2) << seed;
        EXPECT_NE(r.err.find("--seed"), std::string::npos) << r.err;
    }
}

TEST_F(GameBinary, ABrokenMachineFileInTheDataDirectoryKeepsTheLobbyWithANotice) {
    struct Case {
        const char* what;
        const char* content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no matrix, symbols or layout", "level_idx,Wolf\nline_num,25\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The game has not run yet, so the folder has to be made here. In the second round it
        // already exists, which create_directories accepts, and the stream overwrites the first
        // round's file.
        fs::create_directories(dir / "data");
        // Shadows the packaged file of the same name, which is fine.
        std::ofstream(dir / "data" / "Cvs_Config_Wolf.csv", std::ios::binary) << c.content;
        // The lobby fades in for 1 s; the notice slides in after it.
        std::string script = "at 1.8 dump " + (dir / "lobby.json").string() + "\nat 1.85 quit\n";
        GameRun r = run("--machine Wolf --window 480x270 --frames 300", script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("Cvs_Config_Wolf.csv"), std::string::npos) << r.err;
        std::string classes = classesIn("lobby.json");
        // rfind with position 0 is a "starts with" test. The root of the dump must be the lobby
        // itself; during a fade the transition's class would come first.
        EXPECT_EQ(classes.rfind("MainMenuScene", 0), 0u) << classes;
        EXPECT_EQ(classes.find("GameScene"), std::string::npos) << classes;
        EXPECT_EQ(classes.find("TransitionLayer"), std::string::npos) << classes;
        EXPECT_NE(classes.find("LobbyNotice"), std::string::npos) << classes;
        EXPECT_NE(textsIn("lobby.json").find("Wolf cannot be opened"), std::string::npos) << textsIn("lobby.json");
    }
}

TEST_F(GameBinary, AStoreThatHadToBeRepairedIsToldInTheLobby) {
    // The folder must exist before the file can be put in it. The content is 8192 times 'x', so it
    // lacks the header every SQLite file starts with.
    fs::create_directories(dir / "data");
    // Not a database at all: set aside, and a new store starts.
    std::ofstream(dir / "data" / "UserDefault.sqlite", std::ios::binary) << std::string(8192, 'x');
    std::string script = "at 1.8 dump " + (dir / "lobby.json").string() + "\nat 1.85 quit\n";
    GameRun r = run("--window 480x270 --frames 300", script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(textsIn("lobby.json").find("repaired"), std::string::npos) << textsIn("lobby.json");
    // Only the start of the name is compared, because what follows "corrupt-" is not known here.
    // The damaged file must still be there under its new name.
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(dir / "data"))
        if (e.path().filename().string().rfind("UserDefault.sqlite.corrupt-", 0) == 0) setAside = true;
    EXPECT_TRUE(setAside);
}

TEST_F(GameBinary, UnusableDataDirectoriesStopTheGameAndTheHomeStoreIsNeverTouched) {
    // An ordinary file stands where a directory is needed. Creating something below it fails for
    // every user, root included, which a test built on permissions could not promise.
    std::ofstream(dir / "plain") << "a file";
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "xdg");
    // Both variables point into the test's own directory. A run that wrongly falls back to the
    // default place then writes where entriesBelow sees it, not into the store of whoever runs the
    // tests.
    const std::string env = "HOME=" + (dir / "home").string() + " XDG_DATA_HOME=" + (dir / "xdg").string();
    const std::string plain = (dir / "plain").string();
    struct Case {
        std::string args;
        std::string env;  // replaces the variables above
        const char* message;
    };
    const Case cases[] = {
        {"--data-dir ''", "", "--data-dir expects a directory"},
        {"--data-dir " + plain, "", "is not a directory"},
        {"--data-dir " + plain + "/sub", "", "cannot be created"},
        // No --data-dir: the default place, here inside a file.
        {"", "HOME=" + (dir / "home").string() + " XDG_DATA_HOME=" + plain, "cannot be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.env);
        // The row's flags come last, and a row without settings of its own gets the common ones.
        // The last row needs its own, as its fault is in XDG_DATA_HOME and not in a flag.
        GameRun r = runGame("--headless --frames 1 " + c.args, c.env.empty() ? env : c.env);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(entriesBelow(dir / "home"), 0);
        // Counted after every row, so the good run that fills xdg has to come after the loop.
        EXPECT_EQ(entriesBelow(dir / "xdg"), 0);
    }
    // The refused runs must not have replaced the file or written into it.
    EXPECT_EQ(readFile(dir / "plain"), "a file");
    // Without the flag the store goes to $XDG_DATA_HOME, still not $HOME.
    GameRun r = runGame("--headless --quiet --frames 1", env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "xdg/slot-tamboro/UserDefault.sqlite"));
    EXPECT_EQ(entriesBelow(dir / "home"), 0);
}

TEST_F(GameBinary, BadFlagValuesAndScriptNumbersExitWithStatusTwoNamingTheFlagOrLine) {
    struct Case {
        std::string args;
        const char* script;  // "" = no script
        const char* message;
    };
    // Each row holds one fault, so its message can come from nothing else. For example, 1e39 fits
    // a double but is above the largest float, about 3.4e38, and in the row with "at 1e400" the
    // first line is valid, which shows that lines are counted from 1.
    const Case cases[] = {
        {"--step nan", "", "--step"},
        {"--step inf", "", "--step"},
        {"--step 1e-300", "", "--step"},  // a float 0 where the loop adds it up
        {"--step 1e999", "", "--step"},
        {"--step 2", "", "--step"},
        {"--time 99999999999999999999", "", "--time"},
        {"--time 253402300800", "", "--time"},  // past the end of year 9999
        {"--time -1", "", "--time"},
        {"--frames 99999999999999999999", "", "--frames"},
        {"--frames 0", "", "--frames"},
        {"--frames ' 5'", "", "--frames"},
        {"--window 99999999999999999999x100", "", "--window"},
        {"--window 640x360x", "", "--window"},
        {"--seed 99999999999999999999", "", "--seed"},
        {"--seed ' -3'", "", "--seed"},
        {"", "at nan quit\n", "line 1: bad time 'nan'"},
        {"", "at 0 tap 1 1\nat 1e400 quit\n", "line 2: bad time '1e400'"},
        {"", "at inf quit\n", "line 1: bad time 'inf'"},
        {"", "at 1 tap 1e39 5\n", "line 1: '1e39'"},  // no float holds it
        {"", "at 1 hold 5 5 nan\n", "line 1: 'nan'"},
        {"", "at 1 keydown space\nat 2 keyup enter\n", "line 2: keyup enter without a keydown"},
        {"", "at 1 keydown shift\n", "line 1: unknown key name 'shift'"},
        {"--assets ''", "", "--assets expects a folder"},
        {"--assets /no/such/tamboro/pack", "", "--assets: /no/such/tamboro/pack is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + c.script);
        // The row's flags follow a valid --frames 1, so the rows with a --frames of their own give
        // the flag twice, and the bad second value must still be refused.
        std::string args = "--headless --frames 1 --data-dir " + (dir / "data").string() + " " + c.args;
        // Tests the first character: an empty script means that no --script flag is passed at all.
        if (*c.script) {
            std::ofstream(dir / "script.txt") << c.script;
            args += " --script " + (dir / "script.txt").string();
        }
        GameRun r = runGame(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Sounds, stored values and events of a --record file, one object a line.
std::vector<nlohmann::json> recordLines(const fs::path& p) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(readFile(p));
    // Each line must be a complete JSON object. A blank or cut-off line makes parse throw and
    // fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The last value stored under `key`, "" if none.
std::string storedValue(const std::vector<nlohmann::json>& lines, const std::string& key) {
    std::string v;
    // Later lines overwrite earlier ones, so a key stored as 0 and then as 777 gives "777". These
    // const lookups need the key to exist: every line must have "type", and the && makes sure that
    // "key" is read on store lines only.
    for (const auto& l : lines)
        if (l["type"] == "store" && l["key"] == key) v = l["value"].get<std::string>();
    return v;
}

TEST_F(GameBinary, AssetFoldersGoBeforeThePackagedFilesTheFirstGivenWinning) {
    const std::string packs = std::string(TAMBORO_ASSET_DIR) + "/../tests/data/packs/";
    // A settings file two folders down in the first folder, and the
    // rich-player pack after it: the first folder's file seeds the player.
    fs::create_directories(dir / "mine/settings/player");
    // 777 and 3 differ from the pack's 1234567 and 25, so the stored values tell which folder won.
    std::ofstream(dir / "mine/settings/player/gameInfoConfig.xml")
        << "<gameInfo><player><coinNum>777</coinNum><diamondNum>3</diamondNum></player></gameInfo>\n";
    // Each run here has its own data directory. The settings only seed a new player, so a second
    // run on the same store would start from the values of the first.
    GameRun r = runGame("--headless --quiet --frames 3 --window 160x90 --data-dir " + (dir / "first").string() +
                        " --assets " + (dir / "mine").string() + " --assets " + packs + "rich-player --record " +
                        (dir / "first.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> lines = recordLines(dir / "first.jsonl");
    EXPECT_EQ(storedValue(lines, "coinNum"), "777");
    EXPECT_EQ(storedValue(lines, "diamondNum"), "3");

    // The pack alone, on a new player; the record follows the screens.
    r = runGame("--headless --quiet --frames 10 --window 160x90 --data-dir " + (dir / "second").string() +
                " --assets " + packs + "rich-player --record " + (dir / "second.jsonl").string());
    ASSERT_EQ(r.status, 0) << r.err;
    lines = recordLines(dir / "second.jsonl");
    EXPECT_EQ(storedValue(lines, "coinNum"), "1234567");
    EXPECT_EQ(storedValue(lines, "diamondNum"), "25");
    std::vector<std::string> scenes;
    for (const auto& l : lines)
        if (l["type"] == "event" && l["event"] == "scene") scenes.push_back(l["name"].get<std::string>());
    // The whole list is compared, so a repeated scene or an extra screen between the two would
    // fail as well.
    EXPECT_EQ(scenes, (std::vector<std::string>{"LoadingLayer", "MainMenuScene"}));

    // A machine file there is the one the game opens: this one cannot be
    // played, so the lobby says so.
    fs::create_directories(dir / "broken");
    std::ofstream(dir / "broken/Cvs_Config_Wolf.csv") << "level_idx,Wolf\nline_num,25\n";
    std::string script = "at 1.8 dump " + (dir / "lobby.json").string() + "\nat 1.85 quit\n";
    // run() uses a data directory that neither run above has touched, so the unplayable file can
    // only come from the --assets folder.
    r = run("--machine Wolf --window 480x270 --frames 300 --assets " + (dir / "broken").string(), script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Cvs_Config_Wolf.csv"), std::string::npos) << r.err;
    EXPECT_NE(textsIn("lobby.json").find("Wolf cannot be opened"), std::string::npos) << textsIn("lobby.json");
}

TEST_F(GameBinary, ShortHelpFlagAndQuietRuns) {
    // Help works without --headless or a data directory and goes to stdout, while the tests above
    // look for flag errors on stderr.
    GameRun help = runGame("-h");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--assets DIR"), std::string::npos) << help.out;
    // Members the screens do not claim yet are not warnings.
    GameRun quiet = runGame("--headless --quiet --window 480x270 --frames 30 --data-dir " + (dir / "data").string());
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("not claimed"), std::string::npos) << quiet.err;
}

}  // namespace
