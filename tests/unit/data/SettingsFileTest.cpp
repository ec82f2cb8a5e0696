// The settings file: the packaged copy, the writable copy and its repair.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <tinyxml.h>
#include <utility>
#include <vector>

#include "DataTestSupport.h"
#include "base/Clock.h"
#include "data/XMLParser.h"

namespace {

// Wraps the given elements in a root and one group, so each value sits at depth 3, far below the
// 32 levels the parser accepts.
std::string document(const std::string& values) { return "<gameInfo><player>" + values + "</player></gameInfo>"; }

// coinNum has to stay first with diamondNum right behind it:
// UnknownElementsAreSkippedWithoutHidingValues cuts this string at diamondNum to get the other
// seven values without the balance.
const std::string kEightValues =
    "<coinNum>500000</coinNum><diamondNum>10</diamondNum><tableTime>5</tableTime><currLevelNum>1</currLevelNum>"
    "<betNum>100</betNum><experValue>0</experValue><starNum>2</starNum><totalSpinNum>0</totalSpinNum>";
const std::string kPackaged = document(kEightValues);

// `levels` opening tags and nothing else: TinyXML recurses once for each.
std::string nested(int levels) {
    // Each level takes three characters, so 20000 levels make 60000 of them and 50000 make 150000.
    // BrokenCopiesAreKeptAsideAndReplaced needs one text on each side of the parser's 65536 limit.
    std::string s;
    for (int i = 0; i < levels; ++i) s += "<a>";
    return s;
}

// Bare names of plain files only. The directory iterator promises no order, so callers count the
// names or compare them as a set.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    return names;
}

class SettingsFile : public ::testing::Test {
protected:
    // The parser puts the current time into the name of a broken copy it keeps, so the clock is
    // pinned to make that name predictable.
    static constexpr int64_t kEpoch = 1700000000;
    data_test::ScratchDir packagedDir;
    data_test::ScratchDir writableDir;
    // Members are built in the order declared and destroyed in reverse: the scope takes its paths
    // from the two directories above and ends before either of them goes.
    data_test::FileScope files{{packagedDir.path()}, writableDir.path()};
    void SetUp() override {
        data_test::writeFile(packagedDir.path() + XMLParser::kFileName, kPackaged);
        eng::Clock::setFixed(kEpoch);
    }
    void TearDown() override { eng::Clock::useSystem(); }
    // The name is joined on without a slash, here and in SetUp, so ScratchDir::path() has to end
    // in one.
    std::string writableCopy() const { return writableDir.path() + XMLParser::kFileName; }
    // Expected name of a broken copy, such as the settings path plus .broken-1700000001. The
    // suffix tells apart copies kept within the same second.
    std::string keptAs(int64_t epoch, const std::string& suffix = "") const {
        return writableCopy() + ".broken-" + std::to_string(epoch) + suffix;
    }
    void writeCopy(const std::string& text) {
        data_test::writeFile(writableCopy(), text);
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    size_t filesInWritableDir() const { return filesIn(writableDir.path()).size(); }
};

TEST_F(SettingsFile, FirstStartCopiesThePackagedFile) {
    data_test::LogCapture log;
    XMLParser xml;
    ASSERT_TRUE(xml.isLoaded());
    EXPECT_EQ(xml.getCoinNum(), "500000");
    EXPECT_EQ(xml.getDiamond(), 10);
    EXPECT_EQ(xml.getTableTime(), 5);
    EXPECT_EQ(xml.getCurrLevelNum(), 1);
    EXPECT_EQ(xml.getCoinBet(), 100);
    EXPECT_EQ(xml.getExperVal(), 0);
    EXPECT_EQ(xml.getStarNum(), 2);
    EXPECT_EQ(xml.getTotalSpinNum(), 0);
    EXPECT_EQ(data_test::readFile(writableCopy()), kPackaged);
    EXPECT_EQ(filesInWritableDir(), 1u) << "no temporary file is left behind";
    EXPECT_EQ(log.errors(), 0) << log.errorText();
}

TEST_F(SettingsFile, AnOlderInstallationsCopyWins) {
    writeCopy(document("<totalSpinNum>12</totalSpinNum><coinNum>123456789012345678901</coinNum>"
                       "<starNum>3</starNum><experValue>40</experValue><diamondNum>7</diamondNum>"
                       "<currLevelNum>12</currLevelNum><tableTime>1</tableTime><betNum>500</betNum>"));
    XMLParser xml;
    ASSERT_TRUE(xml.isLoaded());
    // This balance has 21 digits and exceeds even the unsigned 64-bit maximum of
    // 18446744073709551615, hence the comparison as text.
    EXPECT_EQ(xml.getCoinNum(), "123456789012345678901");
    EXPECT_EQ(xml.getCurrLevelNum(), 12);
    EXPECT_EQ(xml.getTotalSpinNum(), 12);
    EXPECT_EQ(xml.getExperVal(), 40);
    EXPECT_EQ(xml.getStarNum(), 3);
    EXPECT_EQ(xml.getDiamond(), 7);
    EXPECT_EQ(xml.getCoinBet(), 500);
}

TEST_F(SettingsFile, UnknownElementsAreSkippedWithoutHidingValues) {
    // The cut drops the packaged coinNum but keeps the other seven values, totalSpinNum 0 among
    // them. The appended totalSpinNum 7 is therefore the second of its tag and the twelfth
    // element, and the later one wins.
    const std::string text =
        document("<note>x</note><note/><coinNum>123456789012345678901</coinNum><extra/>" +
                 kEightValues.substr(kEightValues.find("<diamondNum>")) + "<totalSpinNum>7</totalSpinNum>");
    writeCopy(text);
    data_test::LogCapture log;
    XMLParser xml;
    ASSERT_TRUE(xml.isLoaded());
    EXPECT_EQ(xml.getCoinNum(), "123456789012345678901");
    EXPECT_EQ(xml.getTotalSpinNum(), 7) << "the tenth element of the group is read too";
    EXPECT_EQ(data_test::readFile(writableCopy()), text) << "the copy is kept as it is";
    EXPECT_EQ(log.errors(), 0) << log.errorText();
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2) << "once per unknown tag";
    EXPECT_TRUE(log.contains(writableCopy() + ": unknown element <note>"));
    EXPECT_TRUE(log.contains(writableCopy() + ": unknown element <extra>"));
}

// Each case has to end the same way: the bad text survives under a dated name and the packaged
// file takes its place. The 50000 levels meet the size limit, as 150000 characters exceed 65536;
// 20000 levels pass that with 60000 and meet the depth limit of 32, which the last case exceeds by
// one.
TEST_F(SettingsFile, BrokenCopiesAreKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"empty", "", "not an XML document"},
        {"garbage", "garbage \x01\x02\xff", "not an XML document"},
        {"truncated", kPackaged.substr(0, kPackaged.size() / 2), "not an XML document"},
        {"declaration only", "<?xml version=\"1.0\"?>", "not an XML document"},
        {"no known value", "<gameInfo><player><unknown>1</unknown></player></gameInfo>", "none of the settings values"},
        {"mismatched tags", "<a><b></c></a>", "not an XML document"},
        // Either would overflow the stack inside TinyXML.
        {"50000 levels", nested(50000), "more than the 65536"},
        {"20000 levels", nested(20000), "nested 20000 deep"},
        {"one level too many", nested(XMLParser::kMaxNestingDepth + 1), "nested 33 deep"},
    };
    int64_t now = kEpoch;
    for (const auto& c : cases) {
        // Advancing one second per case gives each kept copy a name of its own; the first case is
        // kept under 1700000001.
        eng::Clock::setFixed(++now);
        writeCopy(c.text);
        data_test::LogCapture log;
        XMLParser xml;
        EXPECT_TRUE(xml.isLoaded()) << c.what;
        EXPECT_EQ(xml.getCoinNum(), "500000") << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << "\n" << log.errorText();
        EXPECT_TRUE(log.contains("open xml file falied!")) << c.what;
        EXPECT_EQ(data_test::readFile(writableCopy()), kPackaged) << "repaired for good: " << c.what;
        EXPECT_EQ(data_test::readFile(keptAs(now)), c.text) << "the broken copy is kept: " << c.what;
        EXPECT_TRUE(log.contains("broken " + writableCopy() + " kept as " + keptAs(now))) << c.what;
        EXPECT_EQ(filesInWritableDir(), 2u) << c.what;
        // Brings the directory back to one file, which the count of two in the next case relies
        // on.
        std::filesystem::remove(keptAs(now));
    }
}

TEST_F(SettingsFile, TwoBreakagesInOneSecondAreBothKept) {
    data_test::LogCapture log;
    writeCopy("first");
    // A temporary is enough, since loading and repair happen in the constructor.
    XMLParser{};
    writeCopy("second");
    XMLParser{};
    EXPECT_EQ(data_test::readFile(keptAs(kEpoch)), "first");
    // The clock stands still at kEpoch, so both copies ask for the same name; the second takes -2
    // instead of overwriting the first.
    EXPECT_EQ(data_test::readFile(keptAs(kEpoch, "-2")), "second");
    EXPECT_EQ(data_test::readFile(writableCopy()), kPackaged);
}

TEST_F(SettingsFile, TemporariesOfInterruptedWritesAreRemoved) {
    const std::string name = XMLParser::kFileName;
    // The form the cleanup accepts: the settings file's name, then .tmp- and exactly six letters
    // or digits.
    const std::vector<std::string> stale = {name + ".tmp-Ab12Cd", name + ".tmp-000000", name + ".tmp-zzzzzz"};
    // Near misses that have to survive: suffixes of five, seven and no characters, one with an
    // underscore, well-formed suffixes on other files' names, and files that are no temporaries at
    // all.
    const std::vector<std::string> others = {
        name + ".tmp-Ab12C", name + ".tmp-Ab12Cd7", name + ".tmp-Ab_2Cd", name + ".tmp-",
        "other.xml.tmp-Ab12Cd", "UserDefault.sqlite", "UserDefault.sqlite.tmp-Ab12Cd", name + ".broken-17",
    };
    for (const auto& f : stale) data_test::writeFile(writableDir.path() + f, "<half");
    for (const auto& f : others) data_test::writeFile(writableDir.path() + f, "keep");
    writeCopy(kPackaged);
    data_test::LogCapture log;
    XMLParser xml;
    ASSERT_TRUE(xml.isLoaded());
    std::set<std::string> expected(others.begin(), others.end());
    expected.insert(name);
    const auto left = filesIn(writableDir.path());
    EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), expected);
    for (const auto& f : stale) EXPECT_TRUE(log.contains("removed " + writableDir.path() + f)) << f;
}

TEST_F(SettingsFile, EmptyElementsAreAbsentValues) {
    // The balance has to be present, or the copy would be set aside. The empty diamondNum and the
    // blank starNum then give 0, not the packaged 10 and 2: gaps in an accepted copy are not
    // filled from the packaged file.
    writeCopy(document("<coinNum>7</coinNum><diamondNum/><currLevelNum>4</currLevelNum><starNum> </starNum>"));
    XMLParser xml;
    ASSERT_TRUE(xml.isLoaded());
    EXPECT_EQ(xml.getCoinNum(), "7");
    EXPECT_EQ(xml.getDiamond(), 0);
    EXPECT_EQ(xml.getCurrLevelNum(), 4);
    EXPECT_EQ(xml.getStarNum(), 0);
}

// A copy without a usable balance would seed 0 coins for good: it is kept
// aside like a broken one and the packaged values are used.
TEST_F(SettingsFile, ACopyWithoutABalanceGivesWayToThePackagedFile) {
    for (const char* coins : {"<coinNum></coinNum>", "<coinNum>12abc</coinNum>", ""}) {
        SCOPED_TRACE(coins);
        writeCopy(document(std::string(coins) + "<currLevelNum>4</currLevelNum>"));
        data_test::LogCapture log;
        XMLParser xml;
        ASSERT_TRUE(xml.isLoaded());
        EXPECT_EQ(xml.getCoinNum(), "500000");
        // The copy says level 4, so a 1 shows that the packaged file replaces the copy as a whole,
        // not just its balance.
        EXPECT_EQ(xml.getCurrLevelNum(), 1);
        EXPECT_TRUE(log.contains("coin balance") || log.contains("not a coin amount")) << coins;
    }
}

// Works on text alone, so it needs neither the fixture nor files. A rejected text leaves the
// balance at "0" and the level at 0, even when it held a readable level 3. An accepted balance
// loses its leading zeros: 0042 becomes 42.
TEST(SettingsText, ValuesAndGroups) {
    struct Case {
        std::string text;
        bool ok;
        const char* coins;
        int level;
        bool logged;
    } cases[] = {
        {document("<coinNum>0042</coinNum><currLevelNum>3</currLevelNum>"), true, "42", 3, false},
        // No usable balance: not a settings document the player can start from.
        {document("<coinNum>12abc</coinNum><currLevelNum>3</currLevelNum>"), false, "0", 0, true},
        {document("<coinNum>-5</coinNum>"), false, "0", 0, true},
        {document("<currLevelNum>3</currLevelNum>"), false, "0", 0, true},
        // Later groups overwrite earlier ones.
        {"<r><g><coinNum>1</coinNum></g><g><coinNum>2</coinNum><currLevelNum>5</currLevelNum></g></r>", true, "2",
         5, false},
        // Unknown elements ahead of the values hide nothing.
        {document("<a/><b/><c/><d/><e/><f/><g/><h/><coinNum>9</coinNum><currLevelNum>2</currLevelNum>"), true, "9",
         2, false},
        {"not xml at all", false, "0", 0, true},
        {"", false, "0", 0, true},
    };
    for (const auto& c : cases) {
        data_test::LogCapture log;
        XMLParser::GameConfig cfg;
        EXPECT_EQ(XMLParser::parseGameConfigText(c.text, cfg), c.ok) << c.text;
        EXPECT_EQ(cfg.coinNum, c.coins) << c.text;
        EXPECT_EQ(cfg.currLevelNum, c.level) << c.text;
        EXPECT_EQ(log.errors() > 0, c.logged) << c.text;
    }
}

// Values out of range are pulled to the nearest limit, not rejected. The upper limit follows the
// field: for starNum 2147483648, one above INT_MAX, becomes INT_MAX, while diamondNum and betNum
// go up to LONG_MAX. The lower limit is 0 for diamondNum, experValue, starNum and totalSpinNum and
// 1 for currLevelNum; tableTime keeps its -7.
TEST(SettingsText, NumbersOutOfRangeAreLoggedAndClamped) {
    struct Case {
        const char* tag;
        const char* value;
        long long expected;
        bool logged;
    } cases[] = {
        {"diamondNum", "42", 42, false},
        {"diamondNum", "99999999999999999999999", LONG_MAX, true},
        {"diamondNum", "-5", 0, true},
        {"diamondNum", "-99999999999999999999999", 0, true},
        {"experValue", "-10", 0, true},
        {"starNum", "-2", 0, true},
        {"starNum", "2147483648", INT_MAX, true},
        {"totalSpinNum", "3000000000", INT_MAX, true},
        {"totalSpinNum", "-1", 0, true},
        {"currLevelNum", "99999999999999", INT_MAX, true},
        {"currLevelNum", "0", 1, true},
        {"currLevelNum", "-3", 1, true},
        {"currLevelNum", "1", 1, false},
        {"tableTime", "-7", -7, false},
        {"betNum", "99999999999999999999", LONG_MAX, true},
    };
    for (const auto& c : cases) {
        // The balance comes along because a text without one is rejected, which would end the test
        // at the ASSERT below.
        const std::string element =
            std::string("<coinNum>1</coinNum><") + c.tag + ">" + c.value + "</" + c.tag + ">";
        data_test::LogCapture log;
        XMLParser::GameConfig cfg;
        ASSERT_TRUE(XMLParser::parseGameConfigText(document(element), cfg, "some/gameInfoConfig.xml")) << element;
        // Brings the fields to one type and pairs them with their tags. A tag used in the table
        // above needs an entry here, as the loop compares nothing for a tag it does not find.
        const std::pair<const char*, long long> read[] = {
            {"diamondNum", cfg.diamondNum}, {"experValue", cfg.experValue},     {"starNum", cfg.starNum},
            {"totalSpinNum", cfg.totalSpinNum}, {"currLevelNum", cfg.currLevelNum}, {"tableTime", cfg.tableTime},
            {"betNum", cfg.betNum},
        };
        for (const auto& [tag, value] : read) {
            if (std::string(tag) == c.tag) {
                EXPECT_EQ(value, c.expected) << element;
            }
        }
        EXPECT_EQ(log.errors(), c.logged ? 1 : 0) << element;
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string("some/gameInfoConfig.xml: ") + c.tag + " \"" + c.value + "\""))
                << log.errorText();
        }
    }
}

// Element depth of what TinyXML built, walked without recursion.
int builtDepth(const std::string& text) {
    TiXmlDocument doc;
    // Legacy encoding reads byte by byte, so \xe9 is a whole letter and not the start of a longer
    // UTF-8 sequence. The error state is not looked at: for malformed text, the elements built up
    // to that point count.
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    int deepest = 0;
    // The document counts as 0, so the root element gets 1. The order of visits has no bearing on
    // the maximum.
    std::vector<std::pair<const TiXmlNode*, int>> open{{&doc, 0}};
    while (!open.empty()) {
        // Copies the entry, because pop_back destroys it and a reference would dangle.
        const auto [node, depth] = open.back();
        open.pop_back();
        for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement()) {
            deepest = std::max(deepest, depth + 1);
            open.emplace_back(e, depth + 1);
        }
    }
    return deepest;
}

// elementNestingDepth has to predict TinyXML's own reading, oddities included, hence two checks
// per text. In the first reference case the run from the ampersand to the semicolon swallows the
// closing tag, so a stays open, b is at 2 and c at 3. The NUL case passes its length of 19,
// because a string built from the literal alone would end after three characters.
TEST(SettingsText, NestingDepthAsTinyXmlReadsIt) {
    struct Case {
        const char* what;
        std::string text;
        int depth;
    } cases[] = {
        {"the shipped file", data_test::readFile(data_test::assetDataDir() + "/gameInfoConfig.xml"), 3},
        {"empty elements", "<a><b/><c></c><d x='1'/></a>", 2},
        {"a comment holding a closing tag", "<a><!--</a>--><b/></a>", 2},
        {"CDATA holding a closing tag", "<a><![CDATA[</a>]]><b/></a>", 2},
        {"quoted attributes holding tag ends", "<a x=\"</a>\" y='/>' z=\"'\"><b/></a>", 2},
        {"a reference spanning a closing tag", "<a>&#</a>#1;<b><c/></b></a>", 3},
        {"a hex reference spanning a closing tag", "<a>&#x</a>x1f;<b/></a>", 2},
        {"a reference inside a quoted value", "<a x=\"&#\"#1;\"><b/></a>", 2},
        {"a broken reference", "<a>&#1</a>;<b><c/></b>", 1},
        {"a declaration with a quoted version", "<a><?xml version=\"</a>\"?><b/></a>", 2},
        {"a declaration with other quotes", "<a><?xml x=\"y>\"<b/>\"?></a>", 2},
        {"an unknown tag ends at its first '>'", "<a><!x <b>><c/></a>", 2},
        {"text outside the root ends the reading", "<a/>text<b><c/></b>", 1},
        {"high bytes are letters", "<a><\xe9><b/></\xe9></a>", 3},
        {"a tag starting with a digit is unknown", "<a><1><b/></a>", 2},
        {"reading stops at a NUL byte", std::string("<a>\0<b><c/></b></a>", 19), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XMLParser::elementNestingDepth(c.text), c.depth) << c.what;
        EXPECT_EQ(builtDepth(c.text), c.depth) << "TinyXML agrees: " << c.what;
    }
    // Not handed to builtDepth, where TinyXML would recurse 50000 times.
    EXPECT_EQ(XMLParser::elementNestingDepth(nested(50000)), 50000);
    // Thousands of references that never close stay one linear pass.
    std::string refs = "<a>";
    // The only semicolon comes at the far end. Searching for it anew from each of the 20000
    // references would pass at least 20000 characters every time, 400 million steps in all. The
    // expected 2 is a with b inside.
    for (int i = 0; i < 20000; ++i) refs += "&#";
    EXPECT_EQ(XMLParser::elementNestingDepth(refs + "z" + std::string(20000, '1') + ";<b/>"), 2);
}

TEST(SettingsMissing, NoFileAnywhereLeavesZeros) {
    data_test::ScratchDir empty;
    data_test::FileScope files({empty.path()}, empty.path());
    data_test::LogCapture log;
    XMLParser xml;
    EXPECT_FALSE(xml.isLoaded());
    EXPECT_EQ(xml.getCoinNum(), "0");
    // Stays 0 and is not raised to the lower limit of 1, which applies to values that were read.
    EXPECT_EQ(xml.getCurrLevelNum(), 0);
    EXPECT_TRUE(log.contains("open xml file falied!"));
}

TEST(SettingsSeeding, UnreadableSettingsDoNotSeedThePlayerForGood) {
    data_test::ScratchDir packagedDir;
    const std::string packaged = packagedDir.path() + XMLParser::kFileName;
    data_test::writeFile(packaged, nested(50000));
    // Builds a new parser on each call, so reopen() reads the file again instead of reusing the
    // first result.
    const auto fromSettingsFile = [] {
        XMLParser xml;
        return UserDataCenter::seedValuesFrom(xml);
    };
    data_test::LogCapture log;
    data_test::Env env(fromSettingsFile, packagedDir.path());
    // The game still opens, with a balance of 0, but the flag below stays unset, which leaves the
    // next start free to seed.
    EXPECT_EQ(env.data->getTotalCoinNum(), "0");
    EXPECT_FALSE(env.store->getBoolForKey("use_ccuserdefault_xml"));

    // An update ships a good file: the next start seeds from it.
    data_test::writeFile(packaged, kPackaged);
    eng::FileUtils::getInstance().purgeCachedEntries();
    env.reopen(fromSettingsFile);
    EXPECT_EQ(env.data->getTotalCoinNum(), "500000");
    EXPECT_TRUE(env.store->getBoolForKey("use_ccuserdefault_xml"));
}

}  // namespace
