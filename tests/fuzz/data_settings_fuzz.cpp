// The settings file reader over arbitrary documents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "data/NumAddAndSub.h"
#include "data/XMLParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XMLParser::GameConfig cfg;
    const bool ok = XMLParser::parseGameConfigText(std::string(reinterpret_cast<const char*>(data), size), cfg);
    // Whatever the document says, the balance that comes out is canonical.
    if (!NumAddAndSub::isCoinAmount(cfg.coinNum)) __builtin_trap();
    if (!ok && cfg.coinNum != "0") __builtin_trap();
    return 0;
}
