// The video machine configuration parser and the lookups that read the
// record it leaves.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "data/CsvUtil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CsvUtil csv;
    csv.clearCsvLevelInfo();
    csv.levelsInfoParseText(std::string(reinterpret_cast<const char*>(data), size));
    for (int type = -1; type <= 12; ++type)
        for (int reel = -1; reel <= 5; ++reel) {
            (void)csv.getReelSymProByEnumSymType(type, reel);
            (void)csv.getInvalidSpecSymbProb(type, reel);
        }
    const CsvLevelsInfo copy = csv.getCsvLevelData();
    // Lists that are present are never shorter than their consumers index.
    if (!copy.vecBigWildAccuProb.empty() && copy.vecBigWildAccuProb.size() < 5) __builtin_trap();
    if (!copy.stcAllSymbol.vecCommonSymbol.empty() && copy.stcAllSymbol.vecCommonSymbol.size() < 9) __builtin_trap();
    (void)csv.describeLevelInfo();
    return 0;
}
