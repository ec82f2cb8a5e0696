// A video machine with services of its own: settings in memory (or in a
// store file of the caller's), its own CSV reader, data centre, symbol
// table, evaluator, generator and coin ledger, and a round over them. The
// simulator, the benchmarks and tests play through it without touching the
// player's data or the game's shared instances (only the file search paths
// and the random source are process-wide).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "outcome/SlotServices.h"
#include "outcome/SpinRound.h"

namespace eng {
class KeyValueStore;
}
class CsvUtil;
class UserDataCenter;
class DataCenter;
class Config;
class GameLineLogic;
class MemoryLedger;
class ProbabilityCtrl;

class HeadlessSlot {
public:
    // Memory: a 64-bit balance of its own. Store: the data centre's balance,
    // saved to the key-value store at every spin start, as the game plays.
    enum class Ledger { Memory, Store };

    struct Options {
        // Holds "Cvs_Config_%s.csv" and "each_level_experience.csv"; it goes
        // first on the search paths ("" keeps the paths as they are).
        std::string dataDir;
        Ledger ledger = Ledger::Memory;
        // The key-value store; a file lets a test reopen what was saved.
        std::string storeFile = ":memory:";
    };

    // 10^15 coins either way: no simulated run runs dry.
    static constexpr int64_t kStartCoins = 1000000000000000LL;

    explicit HeadlessSlot(const std::string& dataDir = "", Ledger ledger = Ledger::Memory);
    explicit HeadlessSlot(const Options& options);
    ~HeadlessSlot();
    HeadlessSlot(const HeadlessSlot&) = delete;
    HeadlessSlot& operator=(const HeadlessSlot&) = delete;

    // Opens a machine the one way the game does (MachineOpener); false, with
    // the reason, for an unknown name or an unusable machine file.
    bool open(const std::string& machine, std::string* error = nullptr);
    // Opens from level text in memory (tests).
    void openFromText(const std::string& csvText);

    // Every video machine of the lobby, in lobby order, once each.
    std::vector<std::string> machineNames() const;
    // The first lobby tag of a machine (any letter case); 0 for none.
    int lobbyTagOf(const std::string& machine) const;

    // Player level (picks the bet ladder row) and bet index.
    void setPlayerLevel(int level);
    bool setBetIndex(int index);
    std::vector<int> betList() const;

    SlotServices& services() { return *m_services; }
    CsvUtil& csv() { return *m_csv; }
    DataCenter& data() { return *m_data; }
    Config& config() { return *m_config; }
    GameLineLogic& lines() { return *m_lines; }
    ProbabilityCtrl& prob() { return *m_prob; }
    SpinRound& round() { return m_services->round(); }
    SpinLedger& ledger() { return m_services->ledger(); }
    // The memory ledger; null with the store's.
    MemoryLedger* memoryLedger() { return m_memory; }

private:
    std::unique_ptr<eng::KeyValueStore> m_store;
    std::unique_ptr<CsvUtil> m_csv;
    std::unique_ptr<UserDataCenter> m_user;
    std::unique_ptr<DataCenter> m_data;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<GameLineLogic> m_lines;
    std::unique_ptr<ProbabilityCtrl> m_prob;
    MemoryLedger* m_memory = nullptr;  // owned by the services
    std::unique_ptr<SlotServices> m_services;
};
