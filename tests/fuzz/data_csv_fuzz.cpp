// The CSV reader, the string helpers it rests on and the experience table
// over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "data/FileLoadUtil.h"
#include "data/NumAddAndSub.h"
#include "data/StringUtil.h"

// Loads each input as a CSV file, reads cells in and around its bounds, then puts its lines
// through the string helpers and coin arithmetic. Most results are discarded, as only a crash
// matters; the traps turn a broken guarantee into one. Logging is silenced first.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CsvUtil csv;
    csv.loadFromString("fuzz.csv", text);
    const eng::Size dims = csv.getFileRowColNum("fuzz.csv");
    // The size carries the row count in its width.
    const int rows = static_cast<int>(dims.width);
    // Goes one row past both ends: 3 rows give -1 to 3. The cap bounds the time on long inputs.
    for (int r = -1; r <= rows && r < 64; ++r)
        for (int c = -1; c < 6; ++c) {
            (void)csv.get(r, c, "fuzz.csv");
            (void)csv.getInt(r, c, "fuzz.csv");
            (void)csv.getLong(r, c, "fuzz.csv");
        }
    const auto levels = csv.parseLevelExperienceTable("fuzz.csv", 139);
    // Even junk must yield a first level with bets.
    if (levels.empty() || levels.front().vecBetCoin.empty()) __builtin_trap();
    csv.releaseFile("fuzz.csv");

    for (const auto& line : FileLoadUtil::splitLines(text)) {
        (void)StringUtil::splitPieces(line, ",");
        (void)StringUtil::tokenizeStrInt(line, ";");
        (void)StringUtil::tokenizeStr(line, "--");
        const std::string coin = NumAddAndSub::canonicalCoin(line, "fuzz");
        if (!NumAddAndSub::isCoinAmount(coin)) __builtin_trap();
        NumAddAndSub& num = *NumAddAndSub::SharedNumAddAndSub();
        const std::string sum = num.addNumber(coin, "987654321");
        // Compared as text, so the round trip must restore the exact canonical form: "5" becomes
        // "987654326", then "5" again.
        if (num.subNumber(sum, "987654321") != coin) __builtin_trap();
    }
    return 0;
}
