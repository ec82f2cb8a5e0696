// The settings file reader over arbitrary documents.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tinyxml.h>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "data/NumAddAndSub.h"
#include "data/XMLParser.h"

namespace {

// Element depth of what TinyXML built, walked without recursion.
int builtDepth(const TiXmlDocument& doc) {
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> open{{&doc, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement()) {
            deepest = std::max(deepest, depth + 1);
            open.emplace_back(e, depth + 1);
        }
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    XMLParser::GameConfig cfg;
    const bool ok = XMLParser::parseGameConfigText(text, cfg);
    // Whatever the document says, the balance that comes out is canonical.
    if (!NumAddAndSub::isCoinAmount(cfg.coinNum)) __builtin_trap();
    if (!ok && cfg.coinNum != "0") __builtin_trap();
    if (ok && (cfg.diamondNum < 0 || cfg.experValue < 0 || cfg.starNum < 0 || cfg.totalSpinNum < 0)) __builtin_trap();
    if (ok && cfg.currLevelNum < 0) __builtin_trap();

    // The pre-parse depth scan must never see less nesting than TinyXML
    // builds from a document the reader lets through.
    if (size <= XMLParser::kMaxDocumentBytes) {
        const int scanned = XMLParser::elementNestingDepth(text);
        if (scanned <= XMLParser::kMaxNestingDepth) {
            TiXmlDocument doc;
            doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
            if (builtDepth(doc) > scanned) __builtin_trap();
        }
    }
    return 0;
}
