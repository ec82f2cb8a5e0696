// The built game headless with a purchase an earlier run left unanswered:
// the desktop service asks again with its dialog, over the loading screen
// and then the lobby, and Return buys (credited once) while Escape cancels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/PurchaseLedger.h"
#include "platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

// Blank lines are skipped because parse throws on empty text. A file that cannot be opened gives
// an empty list.
std::vector<nlohmann::json> readRecord(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Reads both fields with a default, so entries that lack them are passed over instead of throwing.
std::vector<nlohmann::json> events(const std::vector<nlohmann::json>& record, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& j : record)
        if (j.value("type", "") == "event" && j.value("event", "") == name) out.push_back(j);
    return out;
}

// Walks the dumped tree depth first and joins the class names with spaces, so a test can search
// the result for a name. It also follows outgoing and incoming, which finds scenes held there and
// not under children.
std::string classesIn(const nlohmann::json& node) {
    std::string out = node.value("class", "?") + " ";
    if (node.contains("children"))
        for (const auto& c : node["children"]) out += classesIn(c);
    for (const char* scene : {"outgoing", "incoming"})
        if (node.contains(scene)) out += classesIn(node[scene]);
    return out;
}

// A test first fills the store, if it needs one, then calls run, which starts the game on the same
// data directory and leaves script, record and output in dir.
class DesktopSession : public ::testing::Test {
protected:
    // A store whose last run asked for the 1,200,000-coin package and died.
    void leaveOutstandingPurchase() {
        std::filesystem::create_directories(dir / "data");
        eng::KeyValueStore store(dir / "data/" + eng::KeyValueStore::kFileName);
        PurchaseLedger::Record r;
        r.product = "slot_tamboro_coin_b";
        r.coins = "1200000";
        store.setStringForKey("use_ccuserdefault_xml", "1");
        store.setStringForKey("coinNum", "500000");
        store.setStringForKey(PurchaseLedger::kRecordKey, PurchaseLedger::encode(r));
        // The game is a separate process, so the values have to be on disk before run starts it.
        store.flush();
    }
    int run(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is complete
        // before the game reads it.
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(TAMBORO_BIN_DIR) + "/slot-tamboro --headless --quiet --data-dir " +
                                dir / "data" + " --script " + dir / "script.txt" + " --record " + dir / "record.jsonl" +
                                " >" + dir / "out.txt" + " 2>&1";
        int status = std::system(cmd.c_str());
        // The exit code has meaning only after a normal exit. A game killed by a signal gives -1,
        // which cannot pass for 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    test_support::TempDir dir{"tamboro-desktop-session"};
};

TEST_F(DesktopSession, ReturnBuysTheUnansweredPurchaseOnceAndEscapeCancelsIt) {
    struct Case {
        const char* key;
        bool ok;
        const char* balance;
        const char* stored;  // after the second press has collected the day's 50,000
    };
    // Buying gives 500,000 + 1,200,000 = 1,700,000, and the day's 50,000 makes 1,750,000.
    // Cancelling leaves 500,000, then 550,000.
    for (const Case& c : {Case{"enter", true, "1700000", "1750000"}, Case{"escape", false, "500000", "550000"}}) {
        SCOPED_TRACE(c.key);
        // Without this the escape case would inherit the bought flag that the enter case stored.
        std::filesystem::remove_all(dir / "data");
        leaveOutstandingPurchase();
        // The dump comes 0.1 s before the first key press, so it catches the dialog still open.
        // The second press at 1.5 shows that the same key does not answer the purchase again.
        ASSERT_EQ(run(std::string("at 0.9 dump ") + dir / "dump.json" + "\nat 1.0 key " + c.key + "\nat 1.5 key " +
                      c.key + "\nat 2.0 quit\n"),
                  0);
        std::ifstream dump(dir / "dump.json");
        const std::string classes = classesIn(nlohmann::json::parse(dump));
        EXPECT_NE(classes.find("MainMenuScene"), std::string::npos) << "the lobby is up under the dialog";
        EXPECT_NE(classes.find("DesktopDialog"), std::string::npos) << classes;

        const auto record = readRecord(dir / "record.jsonl");
        const auto platform = events(record, "platform");
        ASSERT_GE(platform.size(), 2u);
        EXPECT_EQ(platform[0].value("call", ""), "purchase");
        EXPECT_EQ(platform[0].value("product", ""), "slot_tamboro_coin_b");
        // The default is false, so a missing field fails the check.
        EXPECT_TRUE(platform[0].value("again", false));
        const auto purchases = events(record, "purchase");
        ASSERT_EQ(purchases.size(), 1u) << "the second key press finds no purchase dialog";
        // The default is the opposite of what is wanted, so a missing field fails in both cases.
        EXPECT_EQ(purchases[0].value("ok", !c.ok), c.ok);
        EXPECT_EQ(purchases[0].value("balance", ""), c.balance);

        // Opened after the game has exited, to read what it really saved. The outstanding record
        // must be gone whichever key answered, while the bought flag is set only by buying.
        eng::KeyValueStore store(dir / "data/" + eng::KeyValueStore::kFileName);
        EXPECT_EQ(store.getStringForKey("coinNum"), c.stored);
        EXPECT_FALSE(store.hasKey(PurchaseLedger::kRecordKey));
        EXPECT_EQ(store.getBoolForKey(PurchaseLedger::kBoughtKey), c.ok);
    }
}

TEST_F(DesktopSession, NothingOutstandingOpensNoDialog) {
    // No purchase is left in the store here, so neither the dialog nor any platform call may
    // appear.
    ASSERT_EQ(run(std::string("at 0.5 dump ") + dir / "dump.json" + "\nat 1.0 quit\n"), 0);
    std::ifstream dump(dir / "dump.json");
    EXPECT_EQ(classesIn(nlohmann::json::parse(dump)).find("DesktopDialog"), std::string::npos);
    EXPECT_TRUE(events(readRecord(dir / "record.jsonl"), "platform").empty());
}

}  // namespace
