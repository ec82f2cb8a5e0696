// The settings file: the packaged copy, the writable copy and its repair.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataTestSupport.h"
#include "data/XMLParser.h"

namespace {

std::string document(const std::string& values) { return "<gameInfo><player>" + values + "</player></gameInfo>"; }

const std::string kPackaged = document(
    "<coinNum>500000</coinNum><diamondNum>10</diamondNum><tableTime>5</tableTime><currLevelNum>1</currLevelNum>"
    "<betNum>100</betNum><experValue>0</experValue><starNum>2</starNum><totalSpinNum>0</totalSpinNum>");

class SettingsFile : public ::testing::Test {
protected:
    data_test::ScratchDir packagedDir;
    data_test::ScratchDir writableDir;
    data_test::FileScope files{{packagedDir.path()}, writableDir.path()};
    void SetUp() override { data_test::writeFile(packagedDir.path() + XMLParser::kFileName, kPackaged); }
    std::string writableCopy() const { return writableDir.path() + XMLParser::kFileName; }
    void writeCopy(const std::string& text) {
        data_test::writeFile(writableCopy(), text);
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    int filesInWritableDir() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(writableDir.path())) n += e.is_regular_file();
        return n;
    }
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
    EXPECT_EQ(filesInWritableDir(), 1) << "no temporary file is left behind";
    EXPECT_EQ(log.errors(), 0) << log.errorText();
}

TEST_F(SettingsFile, AnOlderInstallationsCopyWins) {
    writeCopy(document("<totalSpinNum>12</totalSpinNum><coinNum>123456789012345678901</coinNum>"
                       "<starNum>3</starNum><experValue>40</experValue><diamondNum>7</diamondNum>"
                       "<currLevelNum>12</currLevelNum><tableTime>1</tableTime><betNum>500</betNum>"));
    XMLParser xml;
    ASSERT_TRUE(xml.isLoaded());
    EXPECT_EQ(xml.getCoinNum(), "123456789012345678901");
    EXPECT_EQ(xml.getCurrLevelNum(), 12);
    EXPECT_EQ(xml.getTotalSpinNum(), 12);
    EXPECT_EQ(xml.getExperVal(), 40);
    EXPECT_EQ(xml.getStarNum(), 3);
    EXPECT_EQ(xml.getDiamond(), 7);
    EXPECT_EQ(xml.getCoinBet(), 500);
}

TEST_F(SettingsFile, BrokenCopiesAreReplacedByThePackagedFile) {
    const std::string cases[] = {
        "",
        "garbage \x01\x02\xff",
        kPackaged.substr(0, kPackaged.size() / 2),  // truncated
        "<?xml version=\"1.0\"?>",
        "<gameInfo><player><unknown>1</unknown></player></gameInfo>",
        "<a><b></c></a>",
    };
    for (const auto& text : cases) {
        writeCopy(text);
        data_test::LogCapture log;
        XMLParser xml;
        EXPECT_TRUE(xml.isLoaded()) << text;
        EXPECT_EQ(xml.getCoinNum(), "500000") << text;
        EXPECT_TRUE(log.contains("open xml file falied!")) << text;
        EXPECT_EQ(data_test::readFile(writableCopy()), kPackaged) << "repaired for good: " << text;
        EXPECT_EQ(filesInWritableDir(), 1) << text;
    }
}

TEST_F(SettingsFile, EmptyElementsAreAbsentValues) {
    writeCopy(document("<coinNum></coinNum><diamondNum/><currLevelNum>4</currLevelNum><starNum> </starNum>"));
    XMLParser xml;
    ASSERT_TRUE(xml.isLoaded());
    EXPECT_EQ(xml.getCoinNum(), "0");
    EXPECT_EQ(xml.getDiamond(), 0);
    EXPECT_EQ(xml.getCurrLevelNum(), 4);
    EXPECT_EQ(xml.getStarNum(), 0);
}

TEST(SettingsText, ValuesAndGroups) {
    struct Case {
        std::string text;
        bool ok;
        const char* coins;
        int level;
        bool logged;
    } cases[] = {
        {document("<coinNum>0042</coinNum><currLevelNum>3</currLevelNum>"), true, "42", 3, false},
        {document("<coinNum>12abc</coinNum><currLevelNum>3</currLevelNum>"), true, "0", 3, true},
        {document("<coinNum>-5</coinNum>"), true, "0", 0, true},
        {document("<currLevelNum>99999999999999</currLevelNum>"), true, "0", 2147483647, false},
        // Later groups overwrite earlier ones.
        {"<r><g><coinNum>1</coinNum></g><g><coinNum>2</coinNum><currLevelNum>5</currLevelNum></g></r>", true, "2",
         5, false},
        // Only the first eight elements of a group are read.
        {document("<a/><b/><c/><d/><e/><f/><g/><h/><coinNum>9</coinNum><currLevelNum>2</currLevelNum>"), false, "0",
         0, false},
        {"not xml at all", false, "0", 0, false},
        {"", false, "0", 0, false},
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

TEST(SettingsMissing, NoFileAnywhereLeavesZeros) {
    data_test::ScratchDir empty;
    data_test::FileScope files({empty.path()}, empty.path());
    data_test::LogCapture log;
    XMLParser xml;
    EXPECT_FALSE(xml.isLoaded());
    EXPECT_EQ(xml.getCoinNum(), "0");
    EXPECT_EQ(xml.getCurrLevelNum(), 0);
    EXPECT_TRUE(log.contains("open xml file falied!"));
}

}  // namespace
