/*
 * Wires the parts of a slot machine into one object and owns two of them, the ledger and the
 * round; the rest are references that must outlive it. Construction also hooks the CSV reader's
 * update to the symbol and outcome tables, and destruction unhooks it.
 */
#include "outcome/SlotServices.h"

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "outcome/MemoryLedger.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/SpinRound.h"
#include "outcome/StoreLedger.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

SlotServices& SlotServices::shared() {
    // The static initialiser runs once, even with concurrent first calls. The object is never
    // deleted, so its destructor does not run at exit.
    static SlotServices* instance = [] {
        DataCenter& data = *DataCenter::SharedDataCenter();
        return new SlotServices(*UserDataCenter::ShareUserDataCenter(), *CsvUtil::sharedCsvUtil(), data,
                                *Config::SharedConfig(), *GameLineLogic::SharedLineInfo(),
                                *ProbabilityCtrl::SharedProbaInfo(), std::make_unique<StoreLedger>(data));
    }();
    return *instance;
}

SlotServices::SlotServices(UserDataCenter& user, CsvUtil& csv, DataCenter& data, Config& config, GameLineLogic& lines,
                           ProbabilityCtrl& prob, std::unique_ptr<SpinLedger> ledger)
    : m_user(user),
      m_csv(csv),
      m_data(data),
      m_config(config),
      m_lines(lines),
      m_prob(prob),
      m_ledger(std::move(ledger)) {
    if (!m_ledger) {
        eng::log::error("SlotServices: no coin ledger given; spins play on an empty balance of their own");
        m_ledger = std::make_unique<MemoryLedger>();
    }
    // The ledger must be in place first: SpinRound's constructor takes a reference from ledger(),
    // which dereferences m_ledger.
    m_round = std::make_unique<SpinRound>(*this);
    ProbabilityCtrl::installGameInfoUpdater(m_csv, m_config, m_prob);
}

// The reader may outlive these services; its update must not reach them.
SlotServices::~SlotServices() { m_csv.setGameInfoUpdater({}); }

eng::KeyValueStore& SlotServices::store() const { return m_user.store(); }
