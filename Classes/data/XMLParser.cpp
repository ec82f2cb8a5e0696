#include "data/XMLParser.h"

#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

#include "base/Log.h"
#include "data/NumAddAndSub.h"
#include "data/StringUtil.h"
#include "platform/FileUtils.h"

XMLParser* XMLParser::SharedXMLParser() {
    static XMLParser* instance = new XMLParser();
    return instance;
}

XMLParser::XMLParser() { xmlParserGameConfig(); }

bool XMLParser::parseGameConfigText(const std::string& text, GameConfig& out) {
    TiXmlDocument doc;
    // Byte by byte: in UTF-8 mode TinyXML steps over a multi-byte sequence
    // by its lead byte alone and runs past the end of a truncated one. Our
    // values and tags are plain ASCII.
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error()) return false;
    const TiXmlElement* root = doc.RootElement();
    if (!root) return false;

    GameConfig cfg;
    int found = 0;
    for (const TiXmlElement* group = root->FirstChildElement(); group; group = group->NextSiblingElement()) {
        // A group holds eight value elements, in any order.
        int n = 0;
        for (const TiXmlElement* e = group->FirstChildElement(); e && n < 8; e = e->NextSiblingElement(), ++n) {
            const char* tag = e->Value();
            const char* value = e->GetText();
            if (!tag || !value || !*value) continue;  // an empty element is an absent value
            if (std::strcmp(tag, "coinNum") == 0) cfg.coinNum = NumAddAndSub::canonicalCoin(value, "settings coinNum");
            else if (std::strcmp(tag, "diamondNum") == 0) cfg.diamondNum = StringUtil::toLong(value);
            else if (std::strcmp(tag, "tableTime") == 0) cfg.tableTime = StringUtil::toLong(value);
            else if (std::strcmp(tag, "currLevelNum") == 0) cfg.currLevelNum = StringUtil::toInt(value);
            else if (std::strcmp(tag, "betNum") == 0) cfg.betNum = StringUtil::toLong(value);
            else if (std::strcmp(tag, "experValue") == 0) cfg.experValue = StringUtil::toLong(value);
            else if (std::strcmp(tag, "starNum") == 0) cfg.starNum = StringUtil::toInt(value);
            else if (std::strcmp(tag, "totalSpinNum") == 0) cfg.totalSpinNum = StringUtil::toInt(value);
            else continue;
            ++found;
        }
    }
    // A document without any of our values is as good as a broken one.
    if (found == 0) return false;
    out = cfg;
    return true;
}

std::string XMLParser::packagedContent() const {
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    const std::string writable = fu.getWritablePath();
    // The writable copy may shadow the packaged one in the search paths.
    for (std::string dir : fu.getSearchPaths()) {
        if (!dir.empty() && dir.back() != '/') dir += '/';
        if (dir == writable) continue;
        const std::string candidate = dir + kFileName;
        if (fu.isFileExist(candidate))
            if (auto data = fu.getFileData(candidate)) return *data;
    }
    const std::string full = fu.fullPathForFilename(kFileName);
    if (!full.empty() && full != writable + kFileName)
        if (auto data = fu.getFileData(full)) return *data;
    return {};
}

bool XMLParser::xmlParserGameConfig() {
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    const std::string path = fu.getWritablePath() + kFileName;
    m_loaded = false;

    if (fu.isFileExist(path)) {
        auto data = fu.getFileData(path);
        GameConfig cfg;
        if (data && parseGameConfigText(*data, cfg)) {
            m_config = cfg;
            m_loaded = true;
            return true;
        }
        eng::log::error("open xml file falied! %s does not parse; using the packaged copy", path.c_str());
    }

    const std::string packaged = packagedContent();
    GameConfig cfg;
    if (packaged.empty() || !parseGameConfigText(packaged, cfg)) {
        eng::log::error("open xml file falied! no readable packaged %s", kFileName);
        return false;
    }
    if (!fu.writeStringToFile(packaged, path)) eng::log::error("cannot write %s", path.c_str());
    m_config = cfg;
    m_loaded = true;
    return true;
}
