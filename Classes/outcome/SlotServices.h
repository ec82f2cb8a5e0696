// Everything a video machine is played with, in one object handed by
// reference to whoever needs it: the player's store, the CSV reader, the
// data centre, the symbol table, the line evaluator, the outcome generator,
// the coin ledger and the round over them. The launch builds the game's from
// the shared instances; HeadlessSlot builds one of its own.
#pragma once
#include <memory>

namespace eng {
class KeyValueStore;
}
class Config;
class CsvUtil;
class DataCenter;
class GameLineLogic;
class ProbabilityCtrl;
class SpinLedger;
class SpinRound;
class UserDataCenter;

class SlotServices {
public:
    // The game's: the shared instances, the player's balance as the ledger.
    // Built on first use (the launch asks for it); lives as long as the process.
    static SlotServices& shared();

    // Installs the CSV reader's update of the symbol table and the outcome
    // tables, so every machine file parsed from now on refreshes both.
    SlotServices(UserDataCenter& user, CsvUtil& csv, DataCenter& data, Config& config, GameLineLogic& lines,
                 ProbabilityCtrl& prob, std::unique_ptr<SpinLedger> ledger);
    ~SlotServices();
    SlotServices(const SlotServices&) = delete;
    SlotServices& operator=(const SlotServices&) = delete;

    UserDataCenter& user() const { return m_user; }
    eng::KeyValueStore& store() const;
    CsvUtil& csv() const { return m_csv; }
    DataCenter& data() const { return m_data; }
    Config& config() const { return m_config; }
    GameLineLogic& lines() const { return m_lines; }
    ProbabilityCtrl& prob() const { return m_prob; }
    SpinLedger& ledger() const { return *m_ledger; }
    SpinRound& round() const { return *m_round; }

private:
    UserDataCenter& m_user;
    CsvUtil& m_csv;
    DataCenter& m_data;
    Config& m_config;
    GameLineLogic& m_lines;
    ProbabilityCtrl& m_prob;
    std::unique_ptr<SpinLedger> m_ledger;
    std::unique_ptr<SpinRound> m_round;
};
