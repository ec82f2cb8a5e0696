#include "data/XMLParser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>
#include <tinyxml.h>

#include "base/Clock.h"
#include "base/Log.h"
#include "data/NumAddAndSub.h"
#include "platform/FileUtils.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

// TinyXML's character classes. It takes every byte above 126 for a letter.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 127 || std::isalpha(u) || c == '_';
}
bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 127 || std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ':';
}
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Follows the document the way TinyXML reads it, counting open elements.
// Every position it reaches while TinyXML is still reading is one TinyXML
// reaches too; where TinyXML would give up, the scan goes on, which can only
// raise the count.
class NestingScan {
public:
    explicit NestingScan(std::string_view s) : m_s(s) {}

    int deepest() {
        int depth = 0;
        int deepest = 0;
        size_t i = 0;
        while (i < m_s.size()) {
            if (m_s[i] != '<') {
                if (depth > 0) {
                    i = textEnd(i, '<');
                } else if (isSpace(m_s[i])) {
                    ++i;
                } else {
                    break;  // text outside every element ends TinyXML's reading
                }
                continue;
            }
            if (startsWith(i, "</")) {
                if (depth > 0) --depth;
                i = past(i + 2, ">");
            } else if (startsWith(i, "<?xml", true)) {
                i = declarationEnd(i + 5);
            } else if (startsWith(i, "<!--")) {
                i = past(i + 4, "-->");
            } else if (startsWith(i, "<![CDATA[")) {
                i = past(i + 9, "]]>");
            } else if (i + 1 < m_s.size() && isNameStart(m_s[i + 1])) {
                deepest = std::max(deepest, ++depth);
                bool empty = false;
                i = tagEnd(i + 1, empty);
                if (empty) --depth;
            } else {
                i = past(i + 1, ">");  // "<!DOCTYPE", "<?pi" and the like: up to the first '>'
            }
        }
        return deepest;
    }

private:
    bool startsWith(size_t at, std::string_view prefix, bool ignoreCase = false) const {
        if (m_s.size() - at < prefix.size()) return false;
        for (size_t k = 0; k < prefix.size(); ++k) {
            char a = m_s[at + k];
            char b = prefix[k];
            if (ignoreCase) {
                a = static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
                b = static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
            }
            if (a != b) return false;
        }
        return true;
    }

    size_t past(size_t at, std::string_view what) const {
        const size_t p = m_s.find(what, std::min(at, m_s.size()));
        return p == kNone ? m_s.size() : p + what.size();
    }

    size_t skipSpace(size_t at) const {
        while (at < m_s.size() && isSpace(m_s[at])) ++at;
        return at;
    }

    // Where reading resumes after the '&' at `at`. TinyXML takes "&#" up to
    // the first ';' after it as one character when the digits just before
    // that ';' reach back to a '#' (or 'x' for "&#x"), so a reference may
    // span markup. Anything else is one character.
    size_t afterAmpersand(size_t at) {
        if (at + 2 >= m_s.size() || m_s[at + 1] != '#') return at + 1;
        const bool hex = m_s[at + 2] == 'x';
        const size_t semi = nextSemicolon(hex ? at + 3 : at + 2);
        if (semi == kNone || !referenceEndsAt(semi, hex)) return at + 1;
        return semi + 1;
    }

    // The scan only moves forward, so one remembered ';' serves every query.
    size_t nextSemicolon(size_t from) {
        if (!m_semiKnown || m_semi < from) {
            m_semi = m_s.find(';', std::min(from, m_s.size()));
            m_semiKnown = true;
        }
        return m_semi;
    }

    // The answer depends on `semi` alone, so each ';' is walked once.
    bool referenceEndsAt(size_t semi, bool hex) {
        if (semi != m_refSemi) {
            m_refSemi = semi;
            m_refChecked[0] = m_refChecked[1] = false;
        }
        const int k = hex ? 1 : 0;
        if (!m_refChecked[k]) {
            size_t q = semi;
            bool ok = false;
            while (q-- > 0) {
                const char c = m_s[q];
                if (c == (hex ? 'x' : '#')) {
                    ok = true;
                    break;
                }
                if (!(hex ? isHexDigit(c) : (c >= '0' && c <= '9'))) break;
            }
            m_refOk[k] = ok;
            m_refChecked[k] = true;
        }
        return m_refOk[k];
    }

    // Index of the `end` character that closes text read from `at`, or the
    // end of the document.
    size_t textEnd(size_t at, char end) {
        while (at < m_s.size() && m_s[at] != end) at = m_s[at] == '&' ? afterAmpersand(at) : at + 1;
        return at;
    }

    size_t quotedEnd(size_t at) {
        const size_t close = textEnd(at + 1, m_s[at]);
        return close < m_s.size() ? close + 1 : close;
    }

    // From the element name to just past its tag; `empty` for "/>".
    size_t tagEnd(size_t at, bool& empty) {
        empty = false;
        while (at < m_s.size()) {
            const char c = m_s[at];
            if (c == '"' || c == '\'') {
                at = quotedEnd(at);
            } else if (c == '>') {
                return at + 1;
            } else if (c == '/' && at + 1 < m_s.size() && m_s[at + 1] == '>') {
                empty = true;
                return at + 2;
            } else {
                ++at;
            }
        }
        return at;
    }

    // An "<?xml" declaration. TinyXML honours quotes only in the values of
    // version, encoding and standalone; elsewhere the first '>' ends it.
    size_t declarationEnd(size_t at) {
        while (at < m_s.size()) {
            if (m_s[at] == '>') return at + 1;
            at = skipSpace(at);
            if (startsWith(at, "version", true) || startsWith(at, "encoding", true) ||
                startsWith(at, "standalone", true)) {
                while (at < m_s.size() && isNameChar(m_s[at])) ++at;
                at = skipSpace(at);
                if (at >= m_s.size() || m_s[at] != '=') continue;
                at = skipSpace(at + 1);
                if (at < m_s.size() && (m_s[at] == '"' || m_s[at] == '\'')) {
                    at = quotedEnd(at);
                } else {
                    while (at < m_s.size() && !isSpace(m_s[at]) && m_s[at] != '/' && m_s[at] != '>') ++at;
                }
            } else {
                while (at < m_s.size() && m_s[at] != '>' && !isSpace(m_s[at])) ++at;
            }
        }
        return at;
    }

    std::string_view m_s;
    size_t m_semi = kNone;
    bool m_semiKnown = false;
    size_t m_refSemi = kNone;
    bool m_refChecked[2] = {false, false};
    bool m_refOk[2] = {false, false};
};

using GameConfig = XMLParser::GameConfig;

// The numeric values: their tag, their range and where they go.
struct NumberField {
    const char* tag;
    long long lo;
    long long hi;
    void (*store)(GameConfig&, long long);
};

const NumberField kNumberFields[] = {
    {"diamondNum", 0, LONG_MAX, [](GameConfig& c, long long v) { c.diamondNum = static_cast<long>(v); }},
    {"tableTime", LONG_MIN, LONG_MAX, [](GameConfig& c, long long v) { c.tableTime = static_cast<long>(v); }},
    {"currLevelNum", 1, INT_MAX, [](GameConfig& c, long long v) { c.currLevelNum = static_cast<int>(v); }},
    {"betNum", LONG_MIN, LONG_MAX, [](GameConfig& c, long long v) { c.betNum = static_cast<long>(v); }},
    {"experValue", 0, LONG_MAX, [](GameConfig& c, long long v) { c.experValue = static_cast<long>(v); }},
    {"starNum", 0, INT_MAX, [](GameConfig& c, long long v) { c.starNum = static_cast<int>(v); }},
    {"totalSpinNum", 0, INT_MAX, [](GameConfig& c, long long v) { c.totalSpinNum = static_cast<int>(v); }},
};

// Read like atol (leading number, the rest ignored), then clamped.
long long numberInRange(const char* value, const NumberField& f, const std::string& source) {
    errno = 0;
    const long long v = std::strtoll(value, nullptr, 10);
    const bool overflow = errno == ERANGE;
    const long long clamped = std::clamp(v, f.lo, f.hi);
    if (overflow || clamped != v)
        eng::log::error("%s: %s \"%.40s\" is out of range, read as %lld", source.c_str(), f.tag, value, clamped);
    return clamped;
}

// Unknown element names are reported once each, and only the first few.
constexpr size_t kReportedUnknownTags = 16;

bool isStaleTemporary(const std::string& name) {
    // FileUtils::writeStringToFile writes "<path>.tmp-XXXXXX" (mkstemp).
    const std::string prefix = std::string(XMLParser::kFileName) + ".tmp-";
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string suffix = name.substr(prefix.size());
    return std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

}  // namespace

XMLParser* XMLParser::SharedXMLParser() {
    static XMLParser* instance = new XMLParser();
    return instance;
}

XMLParser::XMLParser() { xmlParserGameConfig(); }

int XMLParser::elementNestingDepth(const std::string& text) {
    // TinyXML reads up to the first NUL byte.
    return NestingScan(std::string_view(text.c_str())).deepest();
}

namespace {
std::string trimmedText(const char* v) {
    std::string t(v);
    const size_t b = t.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return t.substr(b, t.find_last_not_of(" \t\r\n") - b + 1);
}

// Leading zeros are fine here: the amount is made canonical after.
bool isDigits(const std::string& t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

bool XMLParser::parseGameConfigText(const std::string& text, GameConfig& out, const std::string& source) {
    if (text.size() > kMaxDocumentBytes) {
        eng::log::error("%s: %zu bytes, more than the %zu a settings file may have; not read", source.c_str(),
                        text.size(), kMaxDocumentBytes);
        return false;
    }
    const int depth = elementNestingDepth(text);
    if (depth > kMaxNestingDepth) {
        eng::log::error("%s: elements nested %d deep, more than the %d a settings file may have; not read",
                        source.c_str(), depth, kMaxNestingDepth);
        return false;
    }

    TiXmlDocument doc;
    // Byte by byte: in UTF-8 mode TinyXML steps over a multi-byte sequence
    // by its lead byte alone and runs past the end of a truncated one. Our
    // values and tags are plain ASCII.
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error()) {
        eng::log::error("%s is not an XML document (TinyXML: \"%s\" at line %d)", source.c_str(), doc.ErrorDesc(),
                        doc.ErrorRow());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root) {
        eng::log::error("%s is not an XML document (no root element)", source.c_str());
        return false;
    }

    GameConfig cfg;
    int found = 0;
    bool balance = false;  // a usable coinNum
    std::set<std::string> unknownTags;
    for (const TiXmlElement* group = root->FirstChildElement(); group; group = group->NextSiblingElement()) {
        // Each value is found by its tag wherever it stands in the group.
        for (const TiXmlElement* e = group->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const char* tag = e->Value();
            const char* value = e->GetText();
            const bool present = value && *value;  // an empty element is an absent value
            if (std::strcmp(tag, "coinNum") == 0) {
                if (present && isDigits(trimmedText(value))) {
                    cfg.coinNum = NumAddAndSub::canonicalCoin(value, (source + " coinNum").c_str());
                    balance = true;
                } else if (present) {
                    eng::log::error("%s: coinNum \"%.40s\" is not a coin amount", source.c_str(), value);
                }
                found += present;
                continue;
            }
            const auto field = std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                                            [tag](const NumberField& f) { return std::strcmp(tag, f.tag) == 0; });
            if (field != std::end(kNumberFields)) {
                if (present) field->store(cfg, numberInRange(value, *field, source));
                found += present;
                continue;
            }
            if (unknownTags.insert(tag).second && unknownTags.size() <= kReportedUnknownTags)
                eng::log::warning("%s: unknown element <%.40s> skipped", source.c_str(), tag);
        }
    }
    if (unknownTags.size() > kReportedUnknownTags)
        eng::log::warning("%s: %zu more unknown element names skipped", source.c_str(),
                          unknownTags.size() - kReportedUnknownTags);
    // A document without any of our values is as good as a broken one.
    if (found == 0) {
        eng::log::error("%s holds none of the settings values", source.c_str());
        return false;
    }
    // Without a balance the player would start with 0 coins for good.
    if (!balance) {
        eng::log::error("%s holds no usable coin balance (coinNum)", source.c_str());
        return false;
    }
    out = cfg;
    return true;
}

std::string XMLParser::packagedContent(std::string& from) const {
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    const std::string writable = fu.getWritablePath();
    // The writable copy may shadow the packaged one; override folders come first.
    for (std::string dir : fu.getSearchOrder()) {
        if (!dir.empty() && dir.back() != '/') dir += '/';
        if (dir == writable) continue;
        from = dir + kFileName;
        if (fu.isFileExist(from))
            if (auto data = fu.getFileData(from)) return *data;
    }
    from = fu.fullPathForFilename(kFileName);
    if (!from.empty() && from != writable + kFileName)
        if (auto data = fu.getFileData(from)) return *data;
    from = kFileName;
    return {};
}

void XMLParser::removeStaleTemporaries(const std::string& dir) {
    // A write killed between its temporary file and the rename leaves the
    // temporary behind; nothing else ever reads or finishes it.
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    for (const std::string& name : fu.listFiles(dir)) {
        if (!isStaleTemporary(name)) continue;
        const std::string path = dir + name;
        if (fu.removeFile(path))
            eng::log::warning("removed %s, left by an interrupted write", path.c_str());
        else
            eng::log::error("cannot remove %s, left by an interrupted write", path.c_str());
    }
}

bool XMLParser::keepBrokenCopy(const std::string& path) {
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    const std::string stem = path + ".broken-" + std::to_string(eng::Clock::now());
    std::string aside = stem;
    for (int n = 2; fu.isFileExist(aside) || fu.isDirectoryExist(aside); ++n) aside = stem + "-" + std::to_string(n);
    if (!fu.renameFile(path, aside)) {
        eng::log::error("%s cannot be kept aside as %s; it stays in place and is not replaced", path.c_str(),
                        aside.c_str());
        return false;
    }
    eng::log::warning("broken %s kept as %s; the packaged file takes its place", path.c_str(), aside.c_str());
    return true;
}

bool XMLParser::xmlParserGameConfig() {
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    const std::string dir = fu.getWritablePath();
    const std::string path = dir + kFileName;
    m_loaded = false;
    removeStaleTemporaries(dir);

    const bool copyExists = fu.isFileExist(path);
    if (copyExists) {
        auto data = fu.getFileData(path);
        GameConfig cfg;
        if (data && parseGameConfigText(*data, cfg, path)) {
            m_config = cfg;
            m_loaded = true;
            return true;
        }
        eng::log::error("open xml file falied! %s does not parse; using the packaged copy", path.c_str());
    }

    std::string packagedPath;
    const std::string packaged = packagedContent(packagedPath);
    GameConfig cfg;
    if (packaged.empty() || !parseGameConfigText(packaged, cfg, packagedPath)) {
        // A broken copy stays where it is: the next start tries again.
        eng::log::error("open xml file falied! no readable packaged %s", kFileName);
        return false;
    }
    m_config = cfg;
    m_loaded = true;
    if (copyExists && !keepBrokenCopy(path)) return true;
    if (!fu.writeStringToFile(packaged, path)) eng::log::error("cannot write %s", path.c_str());
    return true;
}
