// The built game's coin store from the lobby through the desktop purchase
// dialog: a fresh player opens the store with the top bar (twice in a row:
// one store), moves the focus to the 1,200,000-coin package with the arrow
// keys and buys it; Buy credits exactly that, Cancel nothing. Read through
// the --record stream, the store file and a scene dump.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Passed as --time, along with a fixed seed and TZ=UTC0, so both runs get the same inputs whatever
// the host's clock and zone.
constexpr int64_t kT0 = 1'700'000'000;

// A file that can't be opened reads as an empty string, not an error: events() then finds nothing,
// while dump() throws on parsing it.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Visits a node before its children, then the single subtree under "incoming", so a layer that
// hangs only there is found too.
void eachNode(const json& n, const std::function<void(const json&)>& fn) {
    fn(n);
    if (n.contains("children"))
        for (const json& c : n["children"]) eachNode(c, fn);
    if (n.contains("incoming")) eachNode(n["incoming"], fn);
}

// run() leaves its results as files in dir, and events() and dump() reread them at each call, so
// run() has to come first.
class StoreSession : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files; the
        // removal below clears what an earlier process with the same id left.
        dir = fs::temp_directory_path() / ("tamboro_store_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    int run(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = "TZ=UTC0 '" + std::string(TAMBORO_BIN_DIR) +
                                "/slot-tamboro' --headless --quiet --seed 3 --time " + std::to_string(kT0) +
                                " --data-dir '" + path("data") + "' --script '" + path("script.txt") + "' --record '" +
                                path("record.jsonl") + "' >'" + path("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        out = readFile(dir / "out.txt");
        // system() gives a wait status, not an exit code, so it has to be unpacked. An abnormal
        // end becomes -1, which can't pass for the expected 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<json> events(const std::string& name) const {
        std::vector<json> found;
        std::istringstream in(readFile(dir / "record.jsonl"));
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions off, a malformed line becomes a discarded value. That is tested
            // first, since value() throws on anything but an object.
            json j = json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("type", "") == "event" && j.value("event", "") == name) found.push_back(j);
        }
        return found;
    }
    json dump(const std::string& name) const { return json::parse(readFile(dir / name)); }
    // Ignores the "shown" flag: a hidden node still counts, so expecting false means the node is
    // gone from the dump altogether.
    static bool has(const json& d, const std::string& cls) {
        bool found = false;
        eachNode(d, [&](const json& n) { found = found || n.value("class", "") == cls; });
        return found;
    }
    // If several shown nodes share the name, the last one visited wins; with none the result is
    // empty, which matches no expected balance.
    static std::string textOf(const json& d, const std::string& name) {
        std::string text;
        eachNode(d, [&](const json& n) {
            if (n.value("name", "") == name && n.value("shown", false)) text = n.value("text", "");
        });
        return text;
    }

    fs::path dir;
    std::string out;
};

TEST_F(StoreSession, BuyCreditsTheFocusedPackageExactlyAndCancelNothing) {
    struct Case {
        const char* answer;
        bool bought;
        // Plain digits, as the record and the store file hold them; `shown` is the same amount as
        // the label prints it. Buying gives 550,000 + 1,200,000 = 1,750,000.
        const char* balance;
        const char* shown;
    };
    // The day's 50,000 are collected first: the store starts from 550,000.
    for (const Case& c : {Case{"enter", true, "1750000", "1,750,000"}, Case{"escape", false, "550000", "550,000"}}) {
        SCOPED_TRACE(c.answer);
        // Without this the second case would start from the first one's saved purchase.
        fs::remove_all(dir / "data");
        // A fresh player: the daily reward (1 s, Escape collects it) and the
        // roll's cue go first. Then the top bar's coin store button, and at once the
        // diamond one, which lands on the open store.
        const std::string script = std::string("at 1.5 key escape\nat 2.1 key escape\n") +
                                   "at 2.5 tap 334 728\nat 2.55 tap 1258 728\nat 2.6 tap 334 728\n" +
                                   "at 2.8 key down\nat 2.9 key down\nat 3.0 key down\nat 3.1 key down\n" +
                                   "at 3.3 key enter\nat 3.6 dump " + path("asking.json") + "\nat 3.8 key " + c.answer +
                                   "\nat 4.6 dump " + path("after.json") + "\nat 4.8 key escape\n" + "at 5.0 dump " +
                                   path("closed.json") + "\nat 5.1 quit\n";
        ASSERT_EQ(run(script), 0) << out;

        const std::vector<json> stores = events("store_opened");
        ASSERT_EQ(stores.size(), 1u) << "two store buttons in a row open one store";
        EXPECT_EQ(stores[0]["page"], 0);

        const json asking = dump("asking.json");
        EXPECT_TRUE(has(asking, "CoinStoreLayer"));
        EXPECT_TRUE(has(asking, "DesktopDialog")) << "the purchase dialog is up over the store";
        const std::vector<json> platform = events("platform");
        ASSERT_FALSE(platform.empty());
        EXPECT_EQ(platform[0].value("call", ""), "purchase");
        EXPECT_EQ(platform[0].value("product", ""), "slot_tamboro_coin_b");

        const std::vector<json> purchases = events("purchase");
        // Cancel is recorded as a purchase too, with ok false and "0" coins.
        ASSERT_EQ(purchases.size(), 1u);
        // The default is the opposite of what is expected, so a missing "ok" fails in both cases.
        EXPECT_EQ(purchases[0].value("ok", !c.bought), c.bought);
        EXPECT_EQ(purchases[0].value("coins", ""), c.bought ? "1200000" : "0");
        EXPECT_EQ(purchases[0].value("balance", ""), c.balance);

        const json after = dump("after.json");
        // Dumped between the answer at 3.8 and the Escape at 4.8: in the Cancel case the first
        // Escape takes only the dialog, the second the store.
        EXPECT_FALSE(has(after, "DesktopDialog"));
        EXPECT_TRUE(has(after, "CoinStoreLayer")) << "the store stays open after an answer";
        EXPECT_EQ(textOf(after, "store_coin_balance"), c.shown);
        EXPECT_FALSE(has(dump("closed.json"), "CoinStoreLayer")) << "Escape closes the store";

        // Opened once the game has exited, so this checks what reached the disk.
        eng::KeyValueStore kv(dir / "data" / eng::KeyValueStore::kFileName);
        EXPECT_EQ(kv.getStringForKey("coinNum"), c.balance);
        EXPECT_EQ(kv.getIntegerForKey("diamondNum"), 10);
        EXPECT_EQ(kv.getBoolForKey("buy_something_success"), c.bought);
    }
}

}  // namespace
