// Runs the headless backend in-process with a small app whose button plays
// a sound and stores a value, driven by a script; checks the dump and the
// record afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "backend/Recorder.h"
#include "backend/Runner.h"
#include "backend/Script.h"
#include "backend/SearchTree.h"
#include "base/Clock.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "support/LogCapture.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps PNG bytes as they are. A file that cannot be opened gives an empty string, so
// a missing output shows up as a failed check in the caller.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The record holds one JSON object per line. A malformed line makes parse throw, which fails the
// test; a missing file gives no lines.
std::vector<nlohmann::json> readRecord(const fs::path& p) {
    std::istringstream rec(readFile(p));
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(rec, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A touch target whose box runs from (600, 300) to (700, 400) in design units. The script's points
// (650, 350) and (620, 320) fall inside it, and (10, 10) falls outside.
class Button : public Layer {
public:
    static Button* create() { return createAutoreleased<Button>(); }
    bool init() override {
        Layer::init();
        setTouchMode(true);
        setTouchPriority(-10);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        // Together with the zero anchor below, this makes the box start exactly at the position,
        // which the bounds in the dump are checked against.
        ignoreAnchorPointForPosition(false);
        setContentSize({100, 100});
        setAnchorPoint({0, 0});
        setPosition(600, 300);
        setName("button");
        return true;
    }
    // Claims only touches that start inside the box; a tap elsewhere is refused here and so adds
    // no press.
    bool ccTouchBegan(Touch* t) override { return boundingBox().containsPoint(t->getLocation()); }
    // The press counts on release, not on touch down, so a held touch is recorded when its
    // duration is over.
    void ccTouchEnded(Touch*) override {
        ++presses;
        // Sound first, then the stored value: the test expects each press in the record in this
        // order.
        Audio::getInstance().playEffect("click.mp3");
        KeyValueStore::getInstance().setIntegerForKey("presses", presses);
        KeyValueStore::getInstance().flush();
    }
    void keyBackClicked() override { Director::getInstance()->end(); }
    // Counts up across presses, so the last stored value tells how many touches got through.
    int presses = 0;
};

class TestApp : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setDesignResolutionSize(1370, 768, ResolutionPolicy::FixedHeight);
        Scene* s = Scene::create();
        s->addChild(Button::create());
        d->runWithScene(s);
        Audio::getInstance().playBackgroundMusic("lobby.mp3", true);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Gives each test an empty folder of its own and a fresh key-value store. The process id in the
// folder name keeps test processes that run side by side apart.
struct ScriptedSession : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_session_" + std::to_string(::getpid()));
        // Clears what a killed process with the same id may have left behind; an old record or
        // dump could otherwise satisfy a check.
        fs::remove_all(dir);
        fs::create_directories(dir);
        FileUtils::getInstance().setWritablePath((dir / "data").string());
        KeyValueStore::resetInstance();
    }
    void TearDown() override {
        KeyValueStore::resetInstance();
        // Undoes the simulated clock of the run, which would otherwise still be in force for the
        // next test in this process.
        Clock::useSystem();
        fs::remove_all(dir);
    }
};
}  // namespace

TEST_F(ScriptedSession, ScriptDrivesTapsKeysDumpsAndRecords) {
    // The hold at 1.5 s serves as the second tap on the button. The dump and the screenshot are
    // taken at 2.0 s, after the presses and before escape ends the run at 3.0 s.
    std::ofstream(dir / "s.txt") << "# two taps on the button, one outside\n"
                                    "at 0.5 tap 650 350\n"
                                    "at 1.0 tap 10 10\n"
                                    "at 1.5 hold 620 320 0.25\n"
                                    "at 2.0 dump " << (dir / "scene.json").string() << "\n"
                                    "at 2.0 screenshot " << (dir / "shot.png").string() << "\n"
                                    "at 3.0 key escape\n";
    RunOptions o;
    o.headless = true;
    // Script positions are design units, not window pixels: x = 650 lies beyond this 320 pixel
    // window and still hits the button.
    o.windowWidth = 320;
    o.windowHeight = 180;
    o.scriptFile = (dir / "s.txt").string();
    o.recordFile = (dir / "rec.jsonl").string();
    o.startTime = 1700000000;
    o.frames = 600;
    TestApp app;
    ASSERT_EQ(runApplication(app, o), 0);

    // Ended by the escape key at 3.0 s, long before 600 frames.
    auto dump = nlohmann::json::parse(readFile(dir / "scene.json"));
    EXPECT_EQ(dump["class"], "Scene");
    ASSERT_EQ(dump["children"].size(), 1u);
    EXPECT_EQ(dump["children"][0]["name"], "button");
    // Position followed by size, in design units, so the small window does not change the numbers.
    EXPECT_EQ(dump["children"][0]["bounds"], (nlohmann::json{600.0, 300.0, 100.0, 100.0}));
    EXPECT_TRUE(fs::file_size(dir / "shot.png") > 0);

    // Sounds and stored values; the scene's start is an event line before them.
    std::vector<nlohmann::json> events;
    // Scene starts are events too; with them filtered out, the music is the first line left.
    for (auto& e : readRecord(dir / "rec.jsonl")) {
        if (e["type"] != "event") events.push_back(e);
    }
    // One music line plus an effect and a store line for each of the two presses. It is an
    // assertion because the code below indexes into the list.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[0]["type"], "music");
    EXPECT_EQ(events[0]["name"], "lobby.mp3");
    EXPECT_EQ(events[0]["loop"], true);
    std::vector<std::string> kinds;
    std::vector<double> times;
    // Reduces each line to its type and subject: an effect is known by its name, a stored value by
    // its key. The times stay in step with the kinds, so index 2 is the second press's sound in
    // both lists.
    for (auto& e : events) {
        if (e["type"] == "effect" || e["type"] == "store") {
            kinds.push_back(e["type"].get<std::string>() + ":" +
                            (e.contains("name") ? e["name"].get<std::string>() : e["key"].get<std::string>()));
            times.push_back(e["t"].get<double>());
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"effect:click.mp3", "store:presses", "effect:click.mp3", "store:presses"}));
    EXPECT_NEAR(times[0], 0.5, 0.02);
    // The hold starts at 1.5 s and lasts 0.25 s, so its release, and with it the sound, falls at
    // 1.75 s.
    EXPECT_NEAR(times[2], 1.75, 0.02) << "a hold ends after its duration";
    // Stored integers appear in the record as text. Two presses, not three, also shows that the
    // tap at (10, 10) missed.
    EXPECT_EQ(events.back()["value"], "2");
}

TEST(ScriptParsing, MalformedLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;  // substring, or "" when valid
    };
    // Besides syntax, the table covers how key commands pair up: a keydown may stay open at the
    // end, but a keyup needs an earlier keydown, and a key already held cannot be pressed again.
    // Pairing follows time, while the error names the line as written in the text.
    const Case cases[] = {
        {"at 1 tap 10 20\nat 2 quit\n", ""},
        {"# comment\n\nat 0.5 key space\r\n", ""},
        {"at 1 tap 10\n", "line 1: tap needs X Y"},
        {"at 1 tap 1 2\nat x quit\n", "line 2: bad time"},
        {"at 1 jump 1 2\n", "line 1: unknown command 'jump'"},
        {"at 1 key warp\n", "line 1: unknown key name"},
        {"at 1 hold 1 2\n", "line 1: hold needs X Y SECONDS"},
        {"tap 1 2\n", "line 1: expected 'at T <command>'"},
        {"at 1 quit now\n", "line 1: unexpected 'now'"},
        {"at -1 quit\n", "line 1: bad time"},
        {"at 1 keydown space\nat 2 keyup space\nat 3 key space\n", ""},
        // In time order, whatever the order of the lines; escape and back are one key.
        {"at 2 keyup back\nat 1 keydown escape\n", ""},
        {"at 1 keydown space\n", ""},  // still held when the script ends
        {"at 1 keyup space\n", "line 1: keyup space without a keydown"},
        {"at 1 keydown up\nat 2 keyup up\nat 3 keyup up\n", "line 3: keyup up without a keydown"},
        {"at 2 keydown space\nat 1 keyup space\n", "line 2: keyup space without a keydown"},
        {"at 1 keydown space\nat 2 keydown space\n", "line 2: space is still held by the keydown on line 1"},
        {"at 1 keydown enter\nat 2 key return\n", "line 2: return is still held by the keydown on line 1"},
        {"at 1 keydown warp\n", "line 1: unknown key name 'warp'"},
        {"at 1 keyup\n", "line 1: keyup needs a key name"},
        {"at 1 keydown space now\n", "line 1: unexpected 'now'"},
    };
    for (const Case& c : cases) {
        ScriptParseResult r = parseScript(c.text);
        // An empty expectation means the text must parse. Otherwise only a part of the message is
        // compared, so the wording around it is free to change.
        if (*c.error == '\0') {
            EXPECT_TRUE(r.ok()) << c.text << " -> " << r.error;
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
        }
    }
    // The commands come out sorted by time: the tap at 1 s leads although its line is second.
    ScriptParseResult sorted = parseScript("at 2 quit\nat 1 tap 1 1\n");
    ASSERT_EQ(sorted.commands.size(), 2u);
    EXPECT_EQ(sorted.commands[0].kind, ScriptCommand::Kind::Tap);
}

// Starts the built program through the shell, so that the exit status and the text on stderr are
// checked as a caller would see them.
TEST(AppBinary, BadScriptExitsWithStatusTwoBeforeStarting) {
    fs::path dir = fs::temp_directory_path() / ("tamboro_bin_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "bad.txt") << "at 1 tap 1 1\nat 2 fly\n";
    std::string bin = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro";
    // stderr goes to a file because std::system hands back only a status, and the message is
    // checked too.
    std::string cmd = bin + " --headless --frames 5 --data-dir " + (dir / "d").string() + " --script " +
                      (dir / "bad.txt").string() + " 2>" + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    // std::system returns a wait status on POSIX, not the exit code itself. WEXITSTATUS has a
    // meaning only after a normal exit, hence this check before it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(readFile(dir / "err.txt").find("line 2"), std::string::npos);
    // Unknown flags are refused the same way.
    status = std::system((bin + " --no-such-flag 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    fs::remove_all(dir);
}

TEST(AppBinary, HeadlessRunWritesAScreenshotOfTheWindowSize) {
    fs::path dir = fs::temp_directory_path() / ("tamboro_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string bin = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro";
    std::string cmd = bin + " --headless --quiet --frames 3 --window 640x360 --data-dir " + (dir / "d").string() +
                      " --screenshot " + (dir / "out.png").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string png = readFile(dir / "out.png");
    // A PNG starts with an 8 byte signature, then the IHDR chunk's 4 byte length and 4 byte type.
    // Width and height follow at offsets 16 and 20, so the reads below need 24 bytes.
    ASSERT_GT(png.size(), 24u);
    // Reads a big-endian 32 bit number. Each char goes through uint8_t first because char may be
    // signed: 640 is stored as 0, 0, 2, 128, and a 128 taken as negative would spoil the sum 2 *
    // 256 + 128.
    auto be32 = [&](size_t o) {
        return (unsigned(uint8_t(png[o])) << 24) | (unsigned(uint8_t(png[o + 1])) << 16) |
               (unsigned(uint8_t(png[o + 2])) << 8) | unsigned(uint8_t(png[o + 3]));
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 360u);
    fs::remove_all(dir);
}

TEST(SearchTree, AnOverrideTreeShadowsThePackagedTreeFolderByFolder) {
    fs::path dir = fs::temp_directory_path() / ("tamboro_tree_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const char* f : {"packaged/ui/button.svg", "packaged/data/level.csv", "design/art/button.svg"}) {
        fs::create_directories((dir / f).parent_path());
        // Each file contains its own relative path, so the text read back tells which tree
        // answered the lookup.
        std::ofstream(dir / f) << f;
    }
    FileUtils& files = FileUtils::getInstance();
    // FileUtils is shared by the whole process. The old search paths are kept here and put back at
    // the end, so later tests find their files.
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({});
    // The result matches the number of folders, the root included: packaged, ui and data make 3,
    // while design and art make 2.
    EXPECT_EQ(addSearchTree((dir / "packaged").string()), 3);
    // The override tree is added last and still wins for the button, because its tier comes before
    // the ordinary paths.
    EXPECT_EQ(addSearchTree((dir / "design").string(), SearchTier::Override), 2);
    // Base names count, wherever each tree files them.
    EXPECT_EQ(files.getStringFromFile("button.png"), "design/art/button.svg");
    // The design tree has no file of this name, so the lookup falls through to the packaged one.
    EXPECT_EQ(files.getStringFromFile("level.csv"), "packaged/data/level.csv");
    // A tree that does not exist adds nothing and is no error.
    EXPECT_EQ(addSearchTree((dir / "missing").string(), SearchTier::Override), 0);
    // Drops only the override tier: the same name is now answered by the packaged tree, which has
    // stayed registered. The request for a .png is again met by the .svg of that base name.
    files.clearOverridePaths();
    EXPECT_EQ(files.getStringFromFile("button.png"), "packaged/ui/button.svg");
    files.setSearchPaths(saved);
    fs::remove_all(dir);
}

namespace {
// The second screen: a plain scene holding this layer; escape ends the run.
class SecondLayer : public Layer {
public:
    static SecondLayer* create() { return createAutoreleased<SecondLayer>(); }
    // This string ends up in the record: a plain Scene is reported under the class name of its
    // layer.
    const char* getClassName() const override { return "SecondLayer"; }
    bool init() override {
        Layer::init();
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override { Director::getInstance()->end(); }
};

// The first screen tells every key callback as a game event and fades to
// the second screen on Enter.
class KeyScene : public Scene {
public:
    static KeyScene* create() { return createAutoreleased<KeyScene>(); }
    // A scene with a class name of its own is recorded under that name, not under its layer's.
    const char* getClassName() const override { return "KeyScene"; }
    bool init() override {
        Scene::init();
        // Records each callback as a "key" event with exactly one field, named after the callback
        // and holding the key's number. The test tells the callbacks apart by that field name.
        struct Input : Layer {
            void keyDown(KeyCode k) override { recordEvent("key", nlohmann::json{{"down", static_cast<int>(k)}}); }
            void keyUp(KeyCode k) override { recordEvent("key", nlohmann::json{{"up", static_cast<int>(k)}}); }
            void keyPressed(KeyCode k) override {
                recordEvent("key", nlohmann::json{{"pressed", static_cast<int>(k)}});
                // Only Enter changes the scene; space is there to show a plain hold without side
                // effects.
                if (k != KeyCode::Enter) return;
                Scene* next = Scene::create();
                next->addChild(SecondLayer::create());
                // The fade takes 0.25 s from the Enter at 1.5 s, so it is over well before the
                // escape at 2.5 s, which the second screen has to receive.
                Director::getInstance()->replaceScene(next, 0.25f);
            }
        };
        auto* input = createAutoreleased<Input>();
        input->setKeypadEnabled(true);
        addChild(input);
        return true;
    }
    // The music starts after the base class has entered the scene, and the record shows the scene
    // line ahead of the music line.
    void onEnter() override {
        Scene::onEnter();
        Audio::getInstance().playBackgroundMusic("first.mp3", true);
    }
};

class KeyApp : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->setDesignResolutionSize(1370, 768, ResolutionPolicy::FixedHeight);
        Director::getInstance()->runWithScene(KeyScene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

TEST_F(ScriptedSession, HeldKeysSceneChangesAndGameEventsReachTheRecord) {
    // Space is held for half a second, Enter is tapped, and escape goes down without ever coming
    // up, because the back key ends the run at that point.
    std::ofstream(dir / "s.txt") << "at 0.5 keydown space\n"
                                    "at 1.0 keyup space\n"
                                    "at 1.5 key enter\n"
                                    "at 2.5 keydown escape\n";  // ends the run while held
    RunOptions o;
    o.headless = true;
    o.windowWidth = 160;
    o.windowHeight = 90;
    o.scriptFile = (dir / "s.txt").string();
    o.recordFile = (dir / "rec.jsonl").string();
    // Only an upper bound; the escape key is meant to end the run first.
    o.frames = 400;
    KeyApp app;
    ASSERT_EQ(runApplication(app, o), 0);
    EXPECT_FALSE(isRecording()) << "the stream closes with the run";

    // Escape and back are one key, so the escape still held at the end would show up here as Back.
    EXPECT_FALSE(Director::getInstance()->getKeyboardDispatcher()->isKeyDown(KeyCode::Back))
        << "a key held at the end is not carried into the next run";

    // Each line as "what" and its time; key events by their one field.
    std::vector<std::string> seen;
    std::vector<double> times;
    for (auto& e : readRecord(dir / "rec.jsonl")) {
        std::string what;
        if (e["type"] == "music") {
            what = "music " + e["name"].get<std::string>();
        } else if (e["type"] == "event" && e["event"] == "scene") {
            what = "scene " + e["name"].get<std::string>();
        } else if (e["type"] == "event" && e["event"] == "key") {
            // The keys t, type and event plus the one field of the callback. With any other count,
            // the loop below could not tell which field is meant.
            ASSERT_EQ(e.size(), 4u) << e;
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "t" && it.key() != "type" && it.key() != "event")
                    what = it.key() + " " + it.value().dump();
        } else {
            // Other kinds of line are passed over, so the comparison covers only music, scenes and
            // keys.
            continue;
        }
        seen.push_back(what);
        times.push_back(e["t"].get<double>());
    }
    // The record holds key codes as numbers, so the expected text is built from the enum and not
    // from digits written out here.
    const std::string space = std::to_string(static_cast<int>(KeyCode::Space));
    const std::string enter = std::to_string(static_cast<int>(KeyCode::Enter));
    const std::vector<std::string> expected = {
        "scene KeyScene",    "music first.mp3",                  // its own music after it
        "down " + space,     "pressed " + space, "up " + space,  // a hold from 0.5 to 1.0 s
        "down " + enter,     "pressed " + enter, "up " + enter,  // a tap, which fades
        "scene SecondLayer",                                     // a plain scene: its layer
    };
    // Stops the test on a mismatch, since the indexes below count on this exact list: 2 is space
    // going down, 4 is space coming up, 8 is the second scene.
    ASSERT_EQ(seen, expected);
    EXPECT_NEAR(times[2], 0.5, 0.02);
    EXPECT_NEAR(times[4], 1.0, 0.02);
    EXPECT_NEAR(times[8], 1.5, 0.05) << "named when its fade begins";
}

TEST_F(ScriptedSession, GameEventsCarryTheirFieldsAndBadFieldsAreLeftOutWithALog) {
    // Nothing open: nothing happens.
    EXPECT_FALSE(isRecording());
    // An event sent while no recorder is open is dropped without an error, so game code may report
    // events whether or not a record is kept.
    recordEvent("spin_start", nlohmann::json{{"free", false}});

    const fs::path path = dir / "events.jsonl";
    // Collects the messages about refused fields, which are checked at the end alongside the lines
    // themselves.
    test_support::LogCapture log;
    {
        // The inner block ends the recorder's life: the stream is closed and recording is off
        // before the file is read back.
        Recorder rec;
        ASSERT_TRUE(rec.open(path.string()));
        EXPECT_TRUE(isRecording());
        // Amounts travel as strings. The balance here has 30 digits, more than a 64 bit integer
        // can hold, and must come back digit for digit.
        recordEvent("spin_start", nlohmann::json{{"free", false},
                                                 {"bet_per_line", "100"},
                                                 {"total_bet", "2500"},
                                                 {"balance_before", "123456789012345678901234567890"}});
        recordEvent("auto_spin");
        // The names t and type belong to the line itself, so these two fields are left out while
        // level is kept.
        recordEvent("level_up", nlohmann::json{{"level", 2}, {"t", 99}, {"type", "x"}});
        // Fields have to be an object. An array is dropped as a whole, yet the event is still
        // written without fields.
        recordEvent("free_spins", nlohmann::json::array({1, 2}));
        // Without a name there is no event to write, so this call leaves a message in the log and
        // no line in the record.
        recordEvent("", nlohmann::json{{"a", 1}});
        recordEvent("stub_opened", nlohmann::json{{"name", std::string("badÿ")}});
    }
    EXPECT_FALSE(isRecording());
    recordEvent("after", nlohmann::json{{"a", 1}});

    const std::vector<nlohmann::json> lines = readRecord(path);
    // Six events are sent while the recorder is open and the nameless one is refused, which leaves
    // five. The calls made before opening and after closing add nothing.
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& l : lines) {
        EXPECT_EQ(l["type"], "event");
        // No run is driving the clock in this test, so the time stays at zero.
        EXPECT_EQ(l["t"], 0.0);
    }
    // The line's own keys come first, as the other lines have them.
    EXPECT_EQ(readFile(path).rfind(R"({"t":0.0,"type":"event","event":"spin_start",)", 0), 0u);
    EXPECT_EQ(lines[0]["balance_before"], "123456789012345678901234567890");
    EXPECT_EQ(lines[0]["free"], false);
    EXPECT_EQ(lines[1], (nlohmann::json{{"t", 0.0}, {"type", "event"}, {"event", "auto_spin"}}));
    // A whole-object comparison, so a leftover t of 99 or type of "x" would fail it, as would any
    // extra field.
    EXPECT_EQ(lines[2], (nlohmann::json{{"t", 0.0}, {"type", "event"}, {"event", "level_up"}, {"level", 2}}));
    EXPECT_EQ(lines[3], (nlohmann::json{{"t", 0.0}, {"type", "event"}, {"event", "free_spins"}}));
    EXPECT_EQ(lines[4]["event"], "stub_opened");
    EXPECT_TRUE(log.contains("field \"t\" is taken"));
    EXPECT_TRUE(log.contains("field \"type\" is taken"));
    EXPECT_TRUE(log.contains("recordEvent(free_spins): the fields are a array"));
    EXPECT_TRUE(log.contains("without a name"));
}
