// Machine packages fetched from a local server that misbehaves on purpose:
// every broken answer ends in the failure path, every hostile zip is
// refused without touching anything outside the machine's folder, good
// packages end ready, the queue keeps its order and pace.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "base/NotificationCenter.h"
#include "integration/lobby/LobbyTestSupport.h"
#include "lobby/CMainMenuSceneScrollLayer.h"
#include "lobby/DownloadLayer.h"
#include "lobby/DownloadResourceClass.h"
#include "lobby/PackageManifest.h"
#include "lobby/PromotionConfig.h"
#include "nodes/LabelAtlas.h"
#include "platform/HttpTransfer.h"
#include "platform/Sha256.h"

namespace {

using std::filesystem::path;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using lobby_test::kStep;

// The Python server, started once for the whole run and ended by its id.
class ServerEnvironment : public ::testing::Environment {
public:
    // Starts the server with its standard output on a pipe and reads the port it announces there.
    // No port is passed to it, so none has to be agreed on beforehand.
    void SetUp() override {
        root = fs::temp_directory_path() / ("tamboro_packages_" + std::to_string(::getpid()));
        fs::remove_all(root);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            const std::string r = root.string();
            ::execlp("python3", "python3", PACKAGE_SERVER, "--root", r.c_str(), "--lifetime", "300", "--themes",
                     "Wolf,Cat,Jungle", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its own write end by now, so if the server dies before it speaks
        // the read sees the end of the file and the assertion below fails instead of waiting for
        // ever.
        std::FILE* in = ::fdopen(out[0], "r");
        ASSERT_NE(in, nullptr);
        ASSERT_EQ(std::fscanf(in, "port %d", &port), 1) << "the package server did not start";
        std::fclose(in);
    }
    void TearDown() override {
        // pid stays -1 when nothing was started, and kill(-1) would signal every process the user
        // may signal.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(root);
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
    fs::path root;
    pid_t pid = -1;
    int port = 0;
};

// One object, made on first use. kServerEnv hands it to GoogleTest, which owns and deletes it, so
// nothing here may delete it.
ServerEnvironment* server() {
    static ServerEnvironment* env = new ServerEnvironment;
    return env;
}
// GoogleTest sets environments up in the order of registration and tears them down in reverse, so
// the lobby's comes before the server's.
const auto* const kLobbyEnv = ::testing::AddGlobalTestEnvironment(new lobby_test::Environment);
const auto* const kServerEnv = ::testing::AddGlobalTestEnvironment(server());

// A port where nobody listens.
int closedPort() {
    // The zeroed address asks for port 0, so the system picks a free one and getsockname reads
    // which. Once the socket is closed a connection to that port is refused, as long as nobody
    // else takes it.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// One line of the shipped list: name, size and hash, parted by commas. Size and hash come from the
// file on disk, so a list made this way agrees with whatever the server's folder holds.
std::string manifestLine(const std::string& name, const fs::path& file) {
    uint64_t size = 0;
    const std::string sha = eng::Sha256::ofFile(file.string(), &size);
    return name + "," + std::to_string(size) + "," + sha + "\n";
}

// Sets three machines up as not installed, points the downloader at the local server and runs the
// frames by hand. Host, limits, shipped list and packaged check are process-wide, so SetUp() sets
// them anew for each test. A test typically requests a level, calls settle() and then looks at the
// status, the log and the writable folder.
class DownloadTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        writable = eng::FileUtils::getInstance().getWritablePath();
        for (const char* theme : {"Wolf", "Cat", "Jungle"}) {
            const int tag = tagOf(theme);
            ASSERT_GT(tag, 0) << theme;
            data->setDownloadStatusForTag(DOWNLOAD_STATUS_NONE, tag, false);
            fs::remove_all(path(writable) / theme);
        }
        useManifestFor("");
        // As a test build: these three do not come with the game.
        DataCenter::setPackagedCheck([this](int tag) {
            // The check goes by theme name; true means the machine came with the game, so all but
            // these three need no download. It captures the fixture, which is why TearDown() takes
            // it away.
            const std::string theme = data->getCsvNameByTag(tag, true, false);
            return theme != "Wolf" && theme != "Cat" && theme != "Jungle";
        });
        eng::TransferLimits limits;
        // Short limits keep the broken cases quick: a transfer that gets less than 1 byte a second
        // for 2 seconds is given up as stalled.
        limits.connectTimeoutSeconds = 2;
        limits.lowSpeedBytes = 1;
        limits.lowSpeedSeconds = 2;
        eng::HttpTransfer::shared().setLimits(limits);
        // 8 * 1024 * 1024 is 8,388,608 bytes. The low limits are what the "huge" and "many" zips
        // of the hostile test have to run into.
        DownloadResourceClass::setUnpackLimits(8ull * 1024 * 1024, 2000);
        DownloadResourceClass::setResourceHost(server()->base());
        // A value planted in the player's store and flushed to disk: a package that replaced the
        // store would lose it.
        eng::KeyValueStore::getInstance().setStringForKey("sentinel", "kept");
        eng::KeyValueStore::getInstance().flush();
    }
    void TearDown() override {
        // The shared downloader is reset while the fixture still stands, so that what it had in
        // hand does not carry over to the next test.
        DownloadResourceClass::shared()->reset();
        DataCenter::setPackagedCheck({});
        eng::HttpTransfer::shared().setResolveHook({});
        LobbyTest::TearDown();
    }
    int tagOf(const std::string& theme) const {
        // Walks the tags and passes over those that are not big levels; 0 stands for an unknown
        // theme, which SetUp() asserts against.
        for (int tag = 2; tag <= data->getMaxLevelIdxTag(); ++tag)
            if (data->isBigLevelTag(tag) && data->getCsvNameByTag(tag, true, false) == theme) return tag;
        return 0;
    }
    // The shipped list names the good packages, or `served` (a hostile file
    // of the server) as Wolf's package.
    void useManifestFor(const std::string& served) {
        std::string text;
        for (const char* theme : {"Wolf", "Cat", "Jungle"})
            text += manifestLine(std::string(theme) + ".zip", server()->root / (std::string(theme) + ".zip"));
        // The hostile file's own size and hash stand in the list, so the package passes that check
        // and it is the unpacking that must refuse it.
        if (!served.empty()) text += manifestLine("Wolf.zip", server()->root / served);  // the last line wins
        PackageManifest::setShipped(PackageManifest::parse(text));
    }
    LEVEL_DOWNLOAD_STATUS status(const std::string& theme) const {
        return data->getDownloadStatusForTag(tagOf(theme), false);
    }
    // Frames until nothing downloads or unpacks, at most `limit` seconds of
    // wall time; true if it settled.
    bool settle(double limit = 10) {
        // One idle sign is not enough: after a transfer ends the package still unpacks, and
        // between two queued downloads nothing is transferred for half a second. All four must be
        // quiet after the same frame.
        DownloadResourceClass* d = DownloadResourceClass::shared();
        const auto end = Clock::now() + std::chrono::duration<double>(limit);
        while (Clock::now() < end) {
            seconds(kStep);
            if (!data->getDownloadingFlag() && !eng::HttpTransfer::shared().busy() && !d->isUnpacking() &&
                d->getDownloadArraySize() == 0)
                return true;
            // Frames run on simulated time; the real pause gives the server and the transfer time
            // to get on.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Nothing of the package is left in the writable directory but what
    // the game keeps there.
    std::vector<std::string> leftovers() const {
        // Looks at the top level only, so an unpacked machine counts as one name, "Wolf". The
        // names refused in packages are the game's own files and are skipped. The order of a
        // directory is not fixed, which does not matter as long as one name at most is expected.
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(writable)) {
            const std::string n = e.path().filename().string();
            const auto& own = DownloadResourceClass::refusedNames();
            if (std::find(own.begin(), own.end(), n) != own.end()) continue;
            out.push_back(n);
        }
        return out;
    }
    std::string writable;
};

TEST_F(DownloadTest, EveryBrokenAnswerEndsInTheFailurePathWithEverythingQueued) {
    struct Case {
        std::string base;
        std::string why;  // in the logged error
    };
    const std::string b = server()->base();
    // `why` must be found in the log, so that each answer fails for its own reason. The reset case
    // leaves it empty and is held only to the general message.
    const Case cases[] = {
        {b + "/mode/404", "answered 404"},
        {b + "/mode/500", "answered 500"},
        {b + "/mode/loop", "redirects"},
        {b + "/mode/empty", "empty body"},
        {b + "/mode/short", "shorter than announced"},
        {b + "/mode/stall", "stalled"},
        {b + "/mode/reset", ""},
        {b + "/mode/html", "HTML page"},
        {"http://127.0.0.1:" + std::to_string(closedPort()), "cannot be reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        test_support::LogCapture log;
        LobbyNotice::clearPending();
        DownloadResourceClass::setResourceHost(c.base);
        DownloadResourceClass* d = DownloadResourceClass::shared();
        d->requestLevel(tagOf("Wolf"));
        d->requestLevel(tagOf("Cat"));
        d->requestLevel(tagOf("Jungle"));
        EXPECT_EQ(status("Wolf"), DOWNLOAD_STATUS_LOADING);
        EXPECT_EQ(status("Cat"), DOWNLOAD_STATUS_WAIT);
        const auto started = Clock::now();
        ASSERT_TRUE(settle(8));
        // Three stalls one after another would take 3 * 2 = 6 s. Staying under that shows that the
        // failure of the first drops the rest of the queue rather than trying each machine in
        // turn.
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(6));
        for (const char* theme : {"Wolf", "Cat", "Jungle"}) EXPECT_EQ(status(theme), DOWNLOAD_STATUS_NONE) << theme;
        EXPECT_EQ(d->getDownloadArraySize(), 0u);
        EXPECT_EQ(data->getDownloadingTag(), -1);
        // One notice for three requested machines, not one each.
        EXPECT_EQ(LobbyNotice::pending(), std::vector<std::string>{DownloadResourceClass::kFailedText});
        EXPECT_TRUE(log.contains("error when download package"));
        if (!c.why.empty()) {
            EXPECT_TRUE(log.contains(c.why)) << log.errorText();
        }
        EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "no partial file stays";
    }
}

TEST_F(DownloadTest, GoodAnswersEndReadyWithTheZipGone) {
    const std::string b = server()->base();
    for (const std::string& base : {b, b + "/mode/redirect", b + "/mode/chunked", b + "/mode/drip"}) {
        SCOPED_TRACE(base);
        // The folder from the round before would make the file check below pass on old files.
        fs::remove_all(path(writable) / "Wolf");
        DownloadResourceClass::setResourceHost(base);
        DownloadResourceClass::shared()->requestLevel(tagOf("Wolf"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(status("Wolf"), DOWNLOAD_STATUS_READY) << DownloadResourceClass::shared()->lastError();
        EXPECT_TRUE(fs::exists(path(writable) / "Wolf" / "Cvs_Config_Wolf.csv"));
        // "Wolf" alone means that neither the zip nor a staging folder is left beside it.
        EXPECT_EQ(leftovers(), std::vector<std::string>{"Wolf"});
        EXPECT_EQ(eng::KeyValueStore::getInstance().getStringForKey("sentinel", ""), "kept");
    }
    // Its files are found by name from now on.
    EXPECT_NE(eng::FileUtils::getInstance().fullPathForFilename("wolf_icon.txt"), "");
}

TEST_F(DownloadTest, TheBadgeCountsUpDuringASlowDrip) {
    // A player whose level opens Wolf: once ready it shows play.
    openLobby(0, 100);
    DownloadResourceClass::setResourceHost(server()->base() + "/mode/drip");
    DownloadResourceClass::shared()->requestLevel(tagOf("Wolf"));
    std::vector<int> seen;
    std::vector<std::string> badges;
    int index = -1;
    for (int i = 0; i < map()->getBigLevelCount(); ++i)
        if (data->getBigLevelIdxTag(i) == tagOf("Wolf")) index = i;
    ASSERT_GE(index, 0);
    const auto end = Clock::now() + std::chrono::seconds(8);
    while (eng::HttpTransfer::shared().busy() && Clock::now() < end) {
        const int p = DownloadResourceClass::shared()->getProgress();
        // Only changes are kept, so readings of 0, 0, 30, 30, 100 become 0, 30, 100 and the size
        // counts the steps.
        if (seen.empty() || seen.back() != p) seen.push_back(p);
        eng::MenuItem* shown = map()->getShownButton(index);
        EXPECT_EQ(shown, map()->getDownloadButton(index));
        const std::string badge = map()->getProgressLabel(index)->getString();
        if (badges.empty() || badges.back() != badge) badges.push_back(badge);
        seconds(kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(settle());
    ASSERT_GE(seen.size(), 3u) << "the figure moves";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(badges.size(), 3u) << "the badge (\"NN:\" draws NN%) moves with it";
    EXPECT_EQ(badges.front(), "0:");
    EXPECT_EQ(DownloadResourceClass::shared()->getProgress(), 100);
    EXPECT_EQ(status("Wolf"), DOWNLOAD_STATUS_READY);
    EXPECT_EQ(map()->getShownButton(index), map()->getPlayButton(index));
    EXPECT_EQ(leftovers(), std::vector<std::string>{"Wolf"}) << "the zip is gone";
}

TEST_F(DownloadTest, APackageThatIsNotTheShippedOneIsNeverUnpacked) {
    test_support::LogCapture log;
    // The server sends the plain Wolf.zip while the list holds the figures of another zip, so
    // nothing is wrong with the package but that it is not the expected one. Which message is
    // logged depends on whether the size or the hash gives it away.
    PackageManifest::setShipped(PackageManifest::parse(
        manifestLine("Wolf.zip", server()->root / "nodirs_Wolf.zip")));  // another zip's size and hash
    DownloadResourceClass::shared()->requestLevel(tagOf("Wolf"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(status("Wolf"), DOWNLOAD_STATUS_NONE);
    EXPECT_TRUE(log.contains("the list says") || log.contains("SHA-256")) << log.errorText();
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(DownloadTest, HostileZipsLeaveNothingOutsideAndTheStoreUnchanged) {
    struct Case {
        const char* kind;
        const char* why;  // in the logged error
    };
    // The reason is checked beside the refusal: a zip turned down for some other cause would leave
    // its own rule untested.
    const Case cases[] = {{"dotdot", "path outside its folder"},
                          {"absolute", "absolute path"},
                          {"store", "refused name UserDefault.sqlite"},
                          {"store_inside", "refused name Wolf/UserDefault.sqlite"},
                          {"settings", "refused name Wolf/gameInfoConfig.xml"},
                          {"other_folder", "outside the machine's folders"},
                          {"bad_crc", "bad CRC"},
                          {"cut_directory", "can not open downloaded zip"},
                          {"long_name", "too long"},
                          {"huge", "more than allowed"},
                          {"many", "too many entries"},
                          {"not_a_zip", "can not open downloaded zip"}};
    for (const Case& c : cases) {
        const char* kind = c.kind;
        SCOPED_TRACE(kind);
        test_support::LogCapture log;
        // For "dotdot" the prefix is "hostile_dotdot": the list takes its figures from
        // hostile_dotdot_Wolf.zip, and the address /pick/hostile_dotdot has to serve that same
        // file as Wolf.zip.
        const std::string prefix = std::string("hostile_") + kind;
        useManifestFor(prefix + "_Wolf.zip");
        DownloadResourceClass::setResourceHost(server()->base() + "/pick/" + prefix);
        const auto parentBefore = std::distance(fs::directory_iterator(path(writable).parent_path()), {});
        DownloadResourceClass::shared()->requestLevel(tagOf("Wolf"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(status("Wolf"), DOWNLOAD_STATUS_NONE) << "refused";
        EXPECT_TRUE(log.contains(c.why)) << log.errorText();
        EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "no folder, staging or zip stays";
        EXPECT_EQ(std::distance(fs::directory_iterator(path(writable).parent_path()), {}), parentBefore);
        EXPECT_FALSE(fs::exists("/tmp/tamboro-absolute.txt"));
        EXPECT_EQ(eng::KeyValueStore::getInstance().getStringForKey("sentinel", ""), "kept");
    }
}

TEST_F(DownloadTest, AZipWithoutFolderEntriesUnpacksItsFolders) {
    useManifestFor("nodirs_Wolf.zip");
    DownloadResourceClass::setResourceHost(server()->base() + "/pick/nodirs");
    DownloadResourceClass::shared()->requestLevel(tagOf("Wolf"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(status("Wolf"), DOWNLOAD_STATUS_READY) << DownloadResourceClass::shared()->lastError();
    // The zip has no entries for folders, so the unpacker has to make "deep", "er" and "still"
    // from the path of file.txt.
    const path deep = path(writable) / "Wolf" / "deep" / "er" / "still";
    ASSERT_TRUE(fs::exists(deep / "file.txt"));
    // That is mode 0755. perms::all covers the set-id and sticky bits as well, so those must be
    // off too.
    EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all | fs::perms::group_read |
                                                                   fs::perms::group_exec | fs::perms::others_read |
                                                                   fs::perms::others_exec);
}

TEST_F(DownloadTest, ThreeQueuedDownloadsRunInOrderHalfASecondApart) {
    DownloadResourceClass::setResourceHost(server()->base() + "/mode/drip");
    struct Start {
        int tag;
        double at;
    };
    std::vector<Start> starts;
    std::vector<double> ends;
    // Time of the frames, not of the wall clock: the pause between downloads is measured in
    // frames, so a slow host does not upset the comparison.
    double now = 0;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    int observer = 0;
    // The notification is expected for the levels taken from the queue; the first one starts
    // straight from requestLevel(), hence two starts for three downloads.
    nc->addObserver(&observer, "push_level_dowload", [&](eng::Ref*) {
        starts.push_back({data->getDownloadingTag(), now});
    });
    DownloadResourceClass* d = DownloadResourceClass::shared();
    const int tags[] = {tagOf("Wolf"), tagOf("Cat"), tagOf("Jungle")};
    for (int tag : tags) d->requestLevel(tag);
    EXPECT_EQ(d->queue(), (std::deque<int>{tags[1], tags[2]}));
    // True from the start, as the first transfer is already under way; each change from busy to
    // idle below then marks one end.
    bool wasBusy = true;
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < end &&
           (data->getDownloadingFlag() || d->isUnpacking() || eng::HttpTransfer::shared().busy())) {
        seconds(kStep);
        now += kStep;
        const bool busy = eng::HttpTransfer::shared().busy();
        if (wasBusy && !busy) ends.push_back(now);
        wasBusy = busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The observer holds references to locals, so it goes before the assertions, which may leave
    // the function.
    nc->removeAllObservers(&observer);
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(starts[0].tag, tags[1]);
    EXPECT_EQ(starts[1].tag, tags[2]);
    // ends[0] belongs to Wolf and starts[0] to Cat, so each pair is the gap between one download
    // and the next. The observer runs inside seconds(), before `now` moves on, while an end is
    // noted only after the frame; three frames of tolerance cover that.
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(starts[k].at - ends[k], DownloadResourceClass::kQueueDelay, 3 * kStep);
    for (const char* theme : {"Wolf", "Cat", "Jungle"}) EXPECT_EQ(status(theme), DOWNLOAD_STATUS_READY) << theme;
}

// The game itself, killed with SIGKILL while its download drips in, then
// started again on the same data: the machine offers its download again
// and the next one runs to the end.
class KilledGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tamboro_kill_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
        // A player at level 20, where the classic machines open.
        std::string xml = read(fs::path(TAMBORO_ASSET_DIR) / "data" / "gameInfoConfig.xml");
        const size_t a = xml.find("<currLevelNum>"), b = xml.find("</currLevelNum>");
        ASSERT_NE(a, std::string::npos);
        // The opening tag is 14 characters long, so a + 14 is where the value begins and b - a -
        // 14 is its length: a "5" between the tags becomes "20".
        xml.replace(a + 14, b - a - 14, "20");
        std::ofstream(dir / "assets" / "gameInfoConfig.xml") << xml;
        // The server has the packer's own package, the one the build's list
        // names.
        const std::string cmd = std::string("python3 ") + PACKER + " --assets " + TAMBORO_ASSET_DIR + " --out " +
                                server()->root.string() + " --machines " + kTheme + " --manifest " +
                                (dir / "manifest.csv").string() + " > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Starts the game on the lobby; its keys walk into the classic lobby and
    // ask for the second machine's download.
    // `first`: what comes up first and goes with Escape (a new player's
    // daily reward and the roll's cue; on a later start, the welcome offer).
    // The classic lobby opens once the overlay's interstitial stand-in (2 s
    // to 5 s into the first lobby) has gone.
    pid_t start(const std::string& host, const std::string& run, const std::string& first) {
        // Files are named after the run, so the two runs keep separate scripts, records and logs;
        // the data folder is shared, and the second game finds what the killed one left. The
        // stream closes with the statement, before the fork.
        std::ofstream(dir / ("script_" + run + ".txt"))
            << first
            << "at 2.4 key left\nat 2.5 key left\nat 2.6 key left\nat 2.7 key left\nat 5.2 key enter\n"
               "at 6.8 key right\nat 7 key enter\nat 7.3 key enter\n";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string bin = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro";
            const std::string data = (dir / "data").string(), assets = (dir / "assets").string();
            const std::string record = (dir / ("record_" + run + ".jsonl")).string();
            const std::string script = (dir / ("script_" + run + ".txt")).string();
            const std::string log = (dir / ("err_" + run + ".txt")).string();
            std::freopen(log.c_str(), "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            ::execl(bin.c_str(), bin.c_str(), "--headless", "--window", "342x192", "--seed", "3", "--time",
                    "1800000000", "--frames", "20000", "--data-dir", data.c_str(), "--assets", assets.c_str(),
                    "--record", record.c_str(), "--script", script.c_str(), "--resource-host", host.c_str(),
                    "--unpackaged", "ClassicalBonus", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    // The classic machine's statuses the run stored, in order.
    std::vector<int> statuses(const std::string& run) const {
        // waitFor() calls this while the game is still writing. A half-written last line does not
        // parse, is skipped, and is read whole on a later call.
        std::vector<int> out;
        std::istringstream lines(read(dir / ("record_" + run + ".jsonl")));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            const auto e = nlohmann::json::parse(line, nullptr, false);
            // Classic machines are recorded as 100 plus their tag, so kTag 2 shows as 102.
            if (e.is_object() && e.value("event", "") == "download_status" && e["tag"] == 100 + kTag)
                out.push_back(e["status"]);
        }
        return out;
    }
    // Waits until the run's record says `status` (true), the game ends or
    // the wall clock runs out.
    bool waitFor(pid_t pid, const std::string& run, int status, double limit) {
        const auto end = Clock::now() + std::chrono::duration<double>(limit);
        while (Clock::now() < end) {
            // The record is read before the process is checked, so a status already written counts
            // even if the game has ended since.
            const auto seen = statuses(run);
            if (std::find(seen.begin(), seen.end(), status) != seen.end()) return true;
            int ws = 0;
            if (::waitpid(pid, &ws, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Waiting for the process after the signal makes sure it is gone, and with it its hold on the
    // data, before the next game starts on the same folder.
    static void kill(pid_t pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    static inline const std::string kTheme = "ClassicalBonus";
    static constexpr int kTag = 2;
    fs::path dir;
};

TEST_F(KilledGameTest, KilledDuringTheDripTheMachineOffersItsDownloadAgainAfterARestart) {
    const pid_t first = start(server()->base() + "/mode/drip", "first", "at 1.05 key escape\nat 1.4 key escape\n");
    ASSERT_GT(first, 0);
    const bool started = waitFor(first, "first", DOWNLOAD_STATUS_LOADING, 60);
    // A few pieces of the drip in, well before its end.
    if (started) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Killed before the assertion, so that a failed wait leaves no game running behind the test.
    kill(first);
    ASSERT_TRUE(started) << read(dir / "err_first.txt");
    // Loading alone, without loaded or ready, proves that the kill came in the middle of the
    // download.
    EXPECT_EQ(statuses("first"), std::vector<int>{DOWNLOAD_STATUS_LOADING}) << "killed before it finished";
    EXPECT_FALSE(fs::exists(dir / "data" / kTheme));

    const pid_t second = start(server()->base(), "second", "at 1.05 key escape\n");
    ASSERT_GT(second, 0);
    const bool ready = waitFor(second, "second", DOWNLOAD_STATUS_READY, 60);
    kill(second);
    const std::string err = read(dir / "err_second.txt");
    ASSERT_TRUE(ready) << err;
    // The restart found the download cut short and offered it again: the
    // status went back to none, then through loading to ready.
    EXPECT_EQ(statuses("second"),
              (std::vector<int>{DOWNLOAD_STATUS_LOADING, DOWNLOAD_STATUS_LOADED, DOWNLOAD_STATUS_READY}));
    std::vector<std::string> shown;
    std::istringstream lines(read(dir / "record_second.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.value("event", "") == "classic_lobby") shown = e["machines"];
    }
    // The others came with the game.
    EXPECT_EQ(shown, (std::vector<std::string>{"play", "wait download", "play", "play"}));
    EXPECT_TRUE(fs::exists(dir / "data" / kTheme / "data" / "mode105.csv"));
    EXPECT_FALSE(fs::exists(dir / "data" / "ClassicalLevel2.zip"));
}

TEST_F(DownloadTest, ASlowResolverDoesNotStopFrames) {
    // The hook holds the name lookup for 5 s. If that ran on the frames' thread, the 30 frames
    // below would take as long; 700 ms leaves room for slow frames but not for the lookup.
    eng::HttpTransfer::shared().setResolveHook(
        [](const std::string&) { std::this_thread::sleep_for(std::chrono::seconds(5)); });
    DownloadResourceClass::shared()->requestLevel(tagOf("Wolf"));
    const auto started = Clock::now();
    for (int i = 0; i < 30; ++i) seconds(kStep);
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(700));
    EXPECT_TRUE(eng::HttpTransfer::shared().busy());
    // The default 10 s cover the lookup of 5 s and the download after it. The lookup takes longer
    // than the 2 s allowed for connecting, and the download must succeed all the same.
    ASSERT_TRUE(settle());
    EXPECT_EQ(status("Wolf"), DOWNLOAD_STATUS_READY);
}

TEST_F(DownloadTest, SingleFilesKeepToPlainNames) {
    struct Case {
        const char* name;
        bool ok;
    };
    // The last three names are plain but belong to the game's own files, so a download must not
    // overwrite them. checkFileName() gives back something empty for an accepted name.
    const Case cases[] = {{"prom_abc.png", true},
                          {"Cvs_Prom.csv", true},
                          {"", false},
                          {"a/b.png", false},
                          {"../x.png", false},
                          {"..", false},
                          {"/etc/passwd", false},
                          {"x\\y.png", false},
                          {"UserDefault.sqlite", false},
                          {"gameInfoConfig.xml", false},
                          {"download_manifest.csv", false}};
    for (const Case& c : cases) EXPECT_EQ(DownloadResourceClass::checkFileName(c.name).empty(), c.ok) << c.name;
    EXPECT_FALSE(DownloadResourceClass::shared()->downloadFile(server()->base() + "/", "../Wolf.zip"));
    bool done = false, ok = false;
    ASSERT_TRUE(DownloadResourceClass::shared()->downloadFile(server()->base() + "/", "Wolf.zip", [&](bool good) {
        done = true;
        ok = good;
    }));
    // A level waits while a single file holds the line.
    DownloadResourceClass::shared()->requestLevel(tagOf("Cat"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(done && ok);
    EXPECT_TRUE(fs::exists(path(writable) / "Wolf.zip"));
    EXPECT_EQ(status("Cat"), DOWNLOAD_STATUS_READY);
    // SetUp() clears the theme folders but no zip, so the test removes its own file.
    fs::remove(path(writable) / "Wolf.zip");
}

TEST_F(DownloadTest, WithPackagedMachinesTheLobbyTriesNoDownload) {
    // A new player's start: every machine that came with the game is ready.
    DataCenter::setPackagedCheck({});
    // SetUp() stored "none" for the three machines. With its check taken back, the statuses have
    // to be worked out again before they can read as ready.
    data->cleanDownloadingFlg();
    for (const char* theme : {"Wolf", "Cat", "Jungle"}) EXPECT_EQ(status(theme), DOWNLOAD_STATUS_READY) << theme;
    openLobby(0, 100);
    seconds(1);
    EXPECT_FALSE(eng::HttpTransfer::shared().busy());
    EXPECT_FALSE(data->getDownloadingFlag());
}

}  // namespace

namespace {

TEST_F(DownloadTest, AClassicMachinesBadgeCountsUpAndItThenPlays) {
    // The packer's classic package on the server, and in the shipped list.
    test_support::TempDir out("tamboro-classic-packer");
    const std::string cmd = std::string("python3 ") + PACKER + " --assets " + TAMBORO_ASSET_DIR + " --out " +
                            server()->root.string() + " --machines ClassicalBonus --manifest " + out.path() +
                            "/m.csv > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    PackageManifest::setShipped(
        PackageManifest::parse(manifestLine("ClassicalBonus.zip", server()->root / "ClassicalBonus.zip")));
    DownloadResourceClass::setResourceHost(server()->base() + "/mode/drip");
    // SetUp() resets the three regular machines only, so the classic one is put back to not
    // installed here, and again at the end.
    data->setDownloadStatusForTag(DOWNLOAD_STATUS_NONE, 2, true);
    fs::remove_all(path(writable) / "ClassicalBonus");
    // Must come before openLobby(), so that the lobby opens with the classic page; the cast below
    // checks that it did.
    Config::SharedConfig()->setEnumGameMode(GAME_MODE_CLASSICAL);
    openLobby(0, 20);
    auto* page = dynamic_cast<CMainMenuSceneScrollLayer*>(lobby->getScrollLayer());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getDownloadText(2), "wait download");
    // The click takes 1 for the machine whose status and texts go by tag 2.
    page->clickGameModeByTag(1);
    seconds(kStep);
    key(eng::KeyCode::Enter);  // the dialog's Download
    EXPECT_EQ(data->getDownloadStatusForTag(2, true), DOWNLOAD_STATUS_LOADING);
    EXPECT_FALSE(page->isPressGuarded());
    std::vector<std::string> badges;
    const auto end = Clock::now() + std::chrono::seconds(8);
    while (eng::HttpTransfer::shared().busy() && Clock::now() < end) {
        const std::string badge = page->getDownloadText(2);
        if (badges.empty() || badges.back() != badge) badges.push_back(badge);
        seconds(kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(settle());
    ASSERT_GE(badges.size(), 3u) << "the badge moves";
    EXPECT_EQ(badges.front(), "0%");
    EXPECT_EQ(data->getDownloadStatusForTag(2, true), DOWNLOAD_STATUS_READY)
        << DownloadResourceClass::shared()->lastError();
    EXPECT_FALSE(page->getDownloadOverlay(2)->isVisible());
    EXPECT_EQ(data->getTouchLevelBtnStatus(2, true), TOUCH_LEVEL_PLAY);
    EXPECT_TRUE(fs::exists(path(writable) / "ClassicalBonus" / "data" / "mode105.csv"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{"ClassicalBonus"}) << "the zip is gone";
    fs::remove_all(path(writable) / "ClassicalBonus");
    data->setDownloadStatusForTag(DOWNLOAD_STATUS_NONE, 2, true);
}

TEST_F(DownloadTest, ThePackersZipUnpacksIntoTheMachinesFolder) {
    test_support::TempDir out("tamboro-packer");
    const std::string cmd = std::string("python3 ") + PACKER + " --assets " + TAMBORO_ASSET_DIR + " --out " +
                            out.path() + " --machines Wolf > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The packer writes its list beside the packages; using it checks that packer and game agree
    // on size, hash and format.
    auto manifest = eng::FileUtils::getInstance().getFileData(out / "download_manifest.csv");
    ASSERT_TRUE(manifest.has_value());
    PackageManifest::setShipped(PackageManifest::parse(*manifest));
    // Put where a finished download would leave it, so uncompress() can run without server or
    // queue.
    fs::copy_file(out / "Wolf.zip", DownloadResourceClass::zipPathFor(tagOf("Wolf")));
    EXPECT_TRUE(DownloadLayer::uncompress(tagOf("Wolf"), false));
    EXPECT_EQ(status("Wolf"), DOWNLOAD_STATUS_READY);
    EXPECT_TRUE(fs::exists(path(writable) / "Wolf" / "data" / "Cvs_Config_Wolf.csv"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{"Wolf"});
}

}  // namespace

namespace {

// Builds on the download fixture: the list and its pictures are files that serve() puts in the
// server's folder, and the observer counts how often the promotion button is enabled. The shared
// config, the promotion and the server's folder outlive a test, so SetUp() and TearDown() both
// clear what a test may leave.
class PromotionTest : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        PromotionConfig::shared().reset();
        // -1 matches no stamp used in these lists, so the pictures count as not fetched yet.
        eng::KeyValueStore::getInstance().setIntegerForKey(PromotionConfig::kStampKey, -1);
        eng::NotificationCenter::getInstance()->addObserver(this, "enable_prom_btn", [this](eng::Ref*) { ++enabled; });
        for (const char* f : {"Cvs_Prom.csv", "prom_abc.png", "prom_def.png"}) fs::remove(path(writable) / f);
    }
    void TearDown() override {
        eng::NotificationCenter::getInstance()->removeAllObservers(this);
        for (const char* f : {"Cvs_Prom.csv", "prom_abc.png", "prom_def.png"}) {
            fs::remove(path(writable) / f);
            // The server's folder is shared by the whole run; a picture left there would be served
            // to a later case that expects it to be absent.
            fs::remove(server()->root / f);
        }
        MainMenuSceneScrollLayer::setPromotion({});
        DownloadTest::TearDown();
    }
    void serve(const std::string& name, const std::string& content) {
        std::FILE* f = std::fopen((server()->root / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    int enabled = 0;
};

TEST_F(PromotionTest, TheListDecidesWhetherThePromotionIsOn) {
    struct Case {
        const char* text;
        int parsedFlag;
        int activeFlag;
    };
    // parsing() holds what was read, active() the copy taken from it. The order of the lines
    // counts: an unknown key turns off a flag set before it, while a flag set after it stands.
    const Case cases[] = {
        {"PromFlag,1\nPromUrl,link;abc\nPromMd5,7\n", 1, 1},
        {"PromFlag,1\nSomething,x\nPromUrl,link;abc\n", 0, 0},  // an unknown key after the flag: off
        {"Something,x\nPromFlag,1\nPromUrl,link;abc\n", 1, 1},  // before it: on
        {"PromFlag,2\nPromUrl,link;abc\n", 2, 2},               // kept as 2, copied, never shown
        {"PromFlag,yes\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PromotionConfig::shared().reset();
        PromotionConfig::shared().parseDownConfigCsv(c.text);
        EXPECT_EQ(PromotionConfig::shared().parsing().iPromFlag, c.parsedFlag);
        EXPECT_EQ(PromotionConfig::shared().active().iPromFlag, c.activeFlag);
    }
    PromotionConfig::shared().reset();
    PromotionConfig::shared().parseDownConfigCsv("PromFlag,1\nPromUrl,l1;abc\nPromUrl,l2;def\nPromMd5,3\n");
    const DownloadCsvInfoTag& a = PromotionConfig::shared().active();
    // "l1;abc" is split at the semicolon into tracker l1 and picture abc, and the lists of
    // pictures and trackers grow with each PromUrl line. vecPromUrl is replaced each time, so only
    // the halves of the last line, l2 and def, are left.
    EXPECT_EQ(a.vecPromPicName, (std::vector<std::string>{"abc", "def"}));
    EXPECT_EQ(a.vecPromTrackerId, (std::vector<std::string>{"l1", "l2"}));
    EXPECT_EQ(a.vecPromUrl, (std::vector<std::string>{"l2", "def"}));
    EXPECT_EQ(a.iPromMd5, 3);
}

TEST_F(PromotionTest, OnlyTheKnownMarketsAskForAList) {
    EXPECT_EQ(PromotionConfig::fileForMarket("google"), "Cvs_Prom.csv");
    EXPECT_EQ(PromotionConfig::fileForMarket("amazon"), "Cvs_Prom_Amazon.csv");
    EXPECT_EQ(PromotionConfig::fileForMarket("ios"), "Cvs_Prom_Ios.csv");
    // A market without a list gives false and starts no transfer.
    EXPECT_FALSE(PromotionConfig::shared().startPushNewGame("desktop"));
    EXPECT_FALSE(eng::HttpTransfer::shared().busy());
}

TEST_F(PromotionTest, PicturesArriveBeforeTheTileAndTheStampFollows) {
    struct Case {
        std::string list;
        int storedStamp;
        std::vector<std::string> served;  // pictures on the server
        bool tile;
        int stampAfter;
        std::vector<std::string> arrived;  // pictures in the writable directory afterwards
    };
    // The button goes on and the stamp is saved only when all the named pictures are there. In the
    // fourth row def cannot be fetched: abc stays on disk, but the stamp remains -1, so the list
    // is not taken for fetched. In the second row the stored 7 equals the listed 7, and the button
    // shows without a download of the picture.
    const Case cases[] = {
        {"PromFlag,1\nPromUrl,link;abc\nPromMd5,7\n", -1, {"abc"}, true, 7, {"abc"}},
        {"PromFlag,1\nPromUrl,link;abc\nPromMd5,7\n", 7, {"abc"}, true, 7, {}},  // same stamp: no download
        {"PromFlag,1\nPromUrl,l1;abc\nPromUrl,l2;def\nPromMd5,8\n", -1, {"abc", "def"}, true, 8, {"abc", "def"}},
        {"PromFlag,1\nPromUrl,l1;abc\nPromUrl,l2;def\nPromMd5,8\n", -1, {"abc"}, false, -1, {"abc"}},
        {"PromFlag,1\nPromMd5,9\n", -1, {}, false, -1, {}},                        // nothing named
        {"PromFlag,1\nPromUrl,link;../../x\nPromMd5,9\n", -1, {}, false, -1, {}},  // not a plain name
        {"PromFlag,2\nPromUrl,link;abc\nPromMd5,7\n", -1, {"abc"}, false, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        PromotionConfig::shared().reset();
        enabled = 0;
        eng::KeyValueStore::getInstance().setIntegerForKey(PromotionConfig::kStampKey, c.storedStamp);
        serve("Cvs_Prom.csv", c.list);
        // Pictures of the row before must leave the server, or the fourth row would find def.
        for (const char* f : {"prom_abc.png", "prom_def.png"}) fs::remove(server()->root / f);
        for (const std::string& p : c.served) serve("prom_" + p + ".png", "picture " + p);
        ASSERT_TRUE(PromotionConfig::shared().startPushNewGame("google"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(enabled, c.tile ? 1 : 0);
        EXPECT_EQ(MainMenuSceneScrollLayer::getPromotion().on, c.tile);
        EXPECT_EQ(eng::KeyValueStore::getInstance().getIntegerForKey(PromotionConfig::kStampKey, -1), c.stampAfter);
        for (const std::string p : {"abc", "def"}) {
            const bool expected = std::find(c.arrived.begin(), c.arrived.end(), p) != c.arrived.end();
            EXPECT_EQ(fs::exists(path(writable) / ("prom_" + p + ".png")), expected) << p;
            fs::remove(path(writable) / ("prom_" + p + ".png"));
        }
        EXPECT_EQ(PromotionConfig::shared().getDownloadKind(), PromotionConfig::KIND_NONE);
        MainMenuSceneScrollLayer::setPromotion({});
    }
}

TEST_F(PromotionTest, TheTileWithAnEmptyListShowsNothingAndDoesNotFail) {
    // On, but with no pictures or links: the change of picture has nothing to turn to and the
    // press nothing to open.
    MainMenuSceneScrollLayer::Promotion p;
    p.on = true;
    MainMenuSceneScrollLayer::setPromotion(p);
    openLobby(0, 1);
    map()->enablePromBtn();
    map()->changePromPic();
    seconds(0.2);
    ASSERT_NE(map()->getPromButton(), nullptr);
    // The press goes straight to the handler; getting through the frames after it is the check.
    map()->levelButton(map()->getPromButton());
    seconds(0.2);
}

}  // namespace
