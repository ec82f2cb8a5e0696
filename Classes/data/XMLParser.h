// Reads the player's basic values from "gameInfoConfig.xml": the packaged
// copy supplies a new installation's starting values, a copy in the
// writable directory carries an older install's values over.
#pragma once
#include <cstddef>
#include <string>

class XMLParser {
public:
    static constexpr const char* kFileName = "gameInfoConfig.xml";
    // TinyXML recurses once per nesting level, so a deep document would
    // overflow the stack; documents past these limits are refused unparsed.
    // The real file is three levels deep and well under 1 KB.
    static constexpr size_t kMaxDocumentBytes = 64 * 1024;
    static constexpr int kMaxNestingDepth = 32;

    struct GameConfig {
        std::string coinNum = "0";
        long diamondNum = 0;
        long tableTime = 0;
        int currLevelNum = 0;
        long betNum = 0;
        long experValue = 0;
        int starNum = 0;
        int totalSpinNum = 0;
    };

    static XMLParser* SharedXMLParser();
    // Reads the file (xmlParserGameConfig).
    XMLParser();

    // Makes sure the writable copy exists and parses. A missing copy is
    // replaced (atomically) by the packaged file; a broken one is first
    // renamed aside to "<name>.broken-<epoch>". Stale temporary files of
    // earlier interrupted writes are removed. False when no readable file
    // was found; the values then stay at their initial zeros.
    bool xmlParserGameConfig();
    bool isLoaded() const { return m_loaded; }

    // Parses a document's text; `source` names it in log lines. Values are
    // found by tag anywhere in their group; unknown tags are skipped, empty
    // elements are absent values, the coin amount is made canonical and
    // numbers are clamped to their range. False when the text is too large,
    // too deep or not an XML document, or holds none of the values.
    static bool parseGameConfigText(const std::string& text, GameConfig& out, const std::string& source = kFileName);

    // Deepest element nesting TinyXML reaches on `text`, found in one pass
    // without recursion. Follows TinyXML's own reading of comments, CDATA,
    // declarations, quoted attributes and character references, so it never
    // reports less than the parser builds.
    static int elementNestingDepth(const std::string& text);

    const std::string& getCoinNum() const { return m_config.coinNum; }
    long getDiamond() const { return m_config.diamondNum; }
    long getTableTime() const { return m_config.tableTime; }
    int getCurrLevelNum() const { return m_config.currLevelNum; }
    long getCoinBet() const { return m_config.betNum; }
    long getExperVal() const { return m_config.experValue; }
    int getStarNum() const { return m_config.starNum; }
    int getTotalSpinNum() const { return m_config.totalSpinNum; }
    const GameConfig& config() const { return m_config; }

private:
    // The packaged file's content; `from` names where it was found.
    std::string packagedContent(std::string& from) const;
    static void removeStaleTemporaries(const std::string& dir);
    // Renames the broken copy at `path` aside; false (copy left in place)
    // when that fails.
    static bool keepBrokenCopy(const std::string& path);
    GameConfig m_config;
    bool m_loaded = false;
};
