// A video machine with stores of its own: settings in memory, its own CSV
// reader, data centre, symbol table, evaluator and generator, and a round
// driver over them. The simulator, the benchmarks and tests play through it
// without touching the player's data or the game's singletons (only the
// file search paths and the random source are process-wide).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "outcome/SpinRound.h"

namespace eng {
class KeyValueStore;
}
class CsvUtil;
class UserDataCenter;
class DataCenter;
class Config;
class GameLineLogic;
class ProbabilityCtrl;

class HeadlessSlot {
public:

    // dataDir holds "Cvs_Config_%s.csv" and "each_level_experience.csv"; it
    // goes first on the search paths ("" keeps the paths as they are).
    explicit HeadlessSlot(const std::string& dataDir = "", SpinRound::Balance balance = SpinRound::Balance::Memory);
    ~HeadlessSlot();
    HeadlessSlot(const HeadlessSlot&) = delete;
    HeadlessSlot& operator=(const HeadlessSlot&) = delete;

    // Opens a machine as the lobby and the play screen do: parse the level
    // file, derive the symbol table, load the control tables, cut the
    // paylines, build the first result. False (with a reason) when the file
    // is missing or empty.
    bool open(const std::string& machine, std::string* error = nullptr);
    // Opens from level text in memory (tests).
    void openFromText(const std::string& csvText);

    // Every video machine of the lobby, in lobby order, once each.
    std::vector<std::string> machineNames() const;
    // The first lobby tag of a machine; 0 for none.
    int lobbyTagOf(const std::string& machine) const;

    // Player level (picks the bet ladder row) and bet index.
    void setPlayerLevel(int level);
    bool setBetIndex(int index);
    std::vector<int> betList() const;

    CsvUtil& csv() { return *m_csv; }
    DataCenter& data() { return *m_data; }
    Config& config() { return *m_config; }
    GameLineLogic& lines() { return *m_lines; }
    ProbabilityCtrl& prob() { return *m_prob; }
    SpinRound& round() { return *m_round; }

private:
    void afterParse();

    std::unique_ptr<eng::KeyValueStore> m_store;
    std::unique_ptr<CsvUtil> m_csv;
    std::unique_ptr<UserDataCenter> m_user;
    std::unique_ptr<DataCenter> m_data;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<GameLineLogic> m_lines;
    std::unique_ptr<ProbabilityCtrl> m_prob;
    std::unique_ptr<SpinRound> m_round;
};
