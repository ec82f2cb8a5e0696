/*
 * Builds a private set of game services, wires them together and opens machines on them. The
 * constructor makes each service from the ones before it and hands the coin ledger to
 * SlotServices, which also owns the round. After that, open() or openFromText() loads a machine,
 * and level and bet can be set before spins are played through round().
 */
#include "outcome/HeadlessSlot.h"

#include <algorithm>

#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "outcome/MachineOpener.h"
#include "outcome/MemoryLedger.h"
#include "outcome/ProbabilityCtrl.h"
#include "outcome/StoreLedger.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

HeadlessSlot::HeadlessSlot(const std::string& dataDir, Ledger ledger)
    : HeadlessSlot(Options{dataDir, ledger, ":memory:"}) {}

// The services are made in dependency order, as each takes pointers or references to earlier ones.
// The members are declared in the same order, so they are destroyed in reverse.
HeadlessSlot::HeadlessSlot(const Options& options) {
    if (!options.dataDir.empty()) {
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        const auto& paths = fu.getSearchPaths();
        std::string dir = options.dataDir;
        if (dir.back() != '/') dir += '/';
        // The directory is looked up with and without its final slash, so a second slot on the
        // same data does not add the path again.
        if (std::find(paths.begin(), paths.end(), dir) == paths.end() &&
            std::find(paths.begin(), paths.end(), options.dataDir) == paths.end())
            fu.addSearchPath(dir, true);
    }
    m_store = std::make_unique<eng::KeyValueStore>(options.storeFile);
    m_csv = std::make_unique<CsvUtil>();
    m_user = std::make_unique<UserDataCenter>(m_store.get(), [] {
        UserDataCenter::SeedValues s;
        s.valid = true;
        s.values.sCoinNum = std::to_string(kStartCoins);
        s.values.iCurrentLevelNum = 1;
        return s;
    });
    m_data = std::make_unique<DataCenter>(*m_user, m_csv.get());
    m_config = std::make_unique<Config>(m_data.get(), m_csv.get());
    m_lines = std::make_unique<GameLineLogic>(m_config.get(), m_data.get());
    m_prob = std::make_unique<ProbabilityCtrl>(*m_config, *m_lines, *m_csv);
    std::unique_ptr<SpinLedger> coins;
    if (options.ledger == Ledger::Store) {
        coins = std::make_unique<StoreLedger>(*m_data);
    } else {
        auto memory = std::make_unique<MemoryLedger>(kStartCoins);
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. It
        // stays valid as long as the services own the ledger.
        m_memory = memory.get();
        coins = std::move(memory);
    }
    m_services =
        std::make_unique<SlotServices>(*m_user, *m_csv, *m_data, *m_config, *m_lines, *m_prob, std::move(coins));
    // No reels to tell, and a fixed level and bet unless a test asks otherwise.
    round().setReelLengthsWanted(false);
    round().setProgressWanted(false);
}

HeadlessSlot::~HeadlessSlot() {
    // The services refer to everything else and go first. The generator's destructor still calls
    // into the evaluator, so m_lines must be alive when m_prob is reset.
    m_services.reset();
    m_prob.reset();  // unhooks from the evaluator first
}

// The error text is written only on failure and only if the caller passed a string; on success it
// keeps its old content.
bool HeadlessSlot::open(const std::string& machine, std::string* error) {
    const MachineOpener::Result r = MachineOpener::open(*m_services, machine);
    if (!r.opened() && error) *error = r.sError;
    return r.opened();
}

// Clears the old level record before parsing, then refreshes the tables from the new one, and only
// then builds the first result, which draws from those tables.
void HeadlessSlot::openFromText(const std::string& csvText) {
    m_csv->clearCsvLevelInfo();
    m_csv->levelsInfoParseText(csvText);
    m_csv->updataGameInfoByCsv();
    MachineOpener::finishOpening(*m_services);
}

std::vector<std::string> HeadlessSlot::machineNames() const { return MachineOpener::machineNames(*m_data); }

int HeadlessSlot::lobbyTagOf(const std::string& machine) const { return MachineOpener::findTag(*m_data, machine); }

void HeadlessSlot::setPlayerLevel(int level) {
    m_data->setCurrLevelIdx(level);
    m_config->getBetCoinNum();
}

// The index is checked against the list of the current player level, so set the level first. A
// refused index leaves the bet as it was.
bool HeadlessSlot::setBetIndex(int index) {
    const std::vector<int>& list = m_config->getCurrBetList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    m_data->setLastBetValueIdx(index);
    return true;
}

std::vector<int> HeadlessSlot::betList() const { return m_config->getCurrBetList(); }
