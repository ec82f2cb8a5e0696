// Reads the player's basic values from "gameInfoConfig.xml": the packaged
// copy supplies a new installation's starting values, a copy in the
// writable directory carries an older install's values over.
#pragma once
#include <string>

class XMLParser {
public:
    static constexpr const char* kFileName = "gameInfoConfig.xml";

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

    // Makes sure the writable copy exists and parses; a missing or broken
    // copy is replaced (atomically) by the packaged file. False when no
    // readable file was found; the values then stay at their initial zeros.
    bool xmlParserGameConfig();
    bool isLoaded() const { return m_loaded; }

    // Parses a document's text. Empty elements are absent values; the coin
    // amount is made canonical. False when the text is not an XML document.
    static bool parseGameConfigText(const std::string& text, GameConfig& out);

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
    std::string packagedContent() const;
    GameConfig m_config;
    bool m_loaded = false;
};
