#include "outcome/HeadlessSlot.h"

#include <algorithm>

#include "base/Log.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "outcome/ProbabilityCtrl.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace {
constexpr const char* kStartCoins = "1000000000000000";  // 10^15: no simulated run runs dry
constexpr int64_t kStartMemoryCoins = 1000000000000000LL;
constexpr int kLobbyTags = 16;
}  // namespace

std::vector<std::string> HeadlessSlot::machineNames() const {
    std::vector<std::string> names;
    for (int tag = 1; tag <= kLobbyTags; ++tag) {
        const std::string n = m_data->getCsvNameByTag(tag, true, false);
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    return names;
}

int HeadlessSlot::lobbyTagOf(const std::string& machine) const {
    for (int tag = 1; tag <= kLobbyTags; ++tag)
        if (m_data->getCsvNameByTag(tag, true, false) == machine) return tag;
    return 0;
}

HeadlessSlot::HeadlessSlot(const std::string& dataDir, SpinRound::Balance balance) {
    if (!dataDir.empty()) {
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        const auto& paths = fu.getSearchPaths();
        std::string dir = dataDir;
        if (dir.back() != '/') dir += '/';
        if (std::find(paths.begin(), paths.end(), dir) == paths.end() &&
            std::find(paths.begin(), paths.end(), dataDir) == paths.end())
            fu.addSearchPath(dir, true);
    }
    m_store = std::make_unique<eng::KeyValueStore>(":memory:");
    m_csv = std::make_unique<CsvUtil>();
    m_user = std::make_unique<UserDataCenter>(m_store.get(), [] {
        UserDataCenter::SeedValues s;
        s.valid = true;
        s.values.sCoinNum = kStartCoins;
        s.values.iCurrentLevelNum = 1;
        return s;
    });
    m_data = std::make_unique<DataCenter>(*m_user, m_csv.get());
    m_config = std::make_unique<Config>(m_data.get(), m_csv.get());
    m_lines = std::make_unique<GameLineLogic>(m_config.get(), m_data.get());
    m_prob = std::make_unique<ProbabilityCtrl>(m_config.get(), m_lines.get(), m_csv.get());
    SpinRound::Services services;
    services.config = m_config.get();
    services.lines = m_lines.get();
    services.prob = m_prob.get();
    services.data = m_data.get();
    m_round = std::make_unique<SpinRound>(services, balance);
    m_round->setMemoryBalance(kStartMemoryCoins);
    m_round->setReelLengthsWanted(false);  // no reels to tell
    ProbabilityCtrl::installGameInfoUpdater(*m_csv, *m_config, *m_prob);
}

HeadlessSlot::~HeadlessSlot() {
    m_round.reset();
    m_prob.reset();  // unhooks from the evaluator first
}

bool HeadlessSlot::open(const std::string& machine, std::string* error) {
    const std::string file = "Cvs_Config_" + machine + ".csv";
    if (!eng::FileUtils::getInstance().isFileExist(file)) {
        if (error) *error = "no machine file " + file;
        return false;
    }
    // The theme tables (the square rule among them) follow the current name.
    const int tag = lobbyTagOf(machine);
    if (tag > 0) m_data->getCsvNameByTag(tag, false, false);
    m_csv->getCsvForPayoutCtrlOpenLevel(machine);
    if (m_csv->levelInfo().sLevelName.empty() && m_csv->levelInfo().sMatrixMode.empty()) {
        if (error) *error = "machine file " + file + " is empty or unreadable";
        return false;
    }
    afterParse();
    return true;
}

void HeadlessSlot::openFromText(const std::string& csvText) {
    m_csv->clearCsvLevelInfo();
    m_csv->levelsInfoParseText(csvText);
    m_csv->updataGameInfoByCsv();
    afterParse();
}

void HeadlessSlot::afterParse() {
    m_lines->updateLineTypeByCsv();
    m_lines->gameOverBackHomeClear();
    if (m_config->getSlotMode() != SLOT_MODE_DOWN) m_round->prepareNextResult();
}

void HeadlessSlot::setPlayerLevel(int level) {
    m_data->setCurrLevelIdx(level);
    m_config->getBetCoinNum();
}

bool HeadlessSlot::setBetIndex(int index) {
    const std::vector<int>& list = m_config->getCurrBetList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    m_data->setLastBetValueIdx(index);
    return true;
}

std::vector<int> HeadlessSlot::betList() const { return m_config->getCurrBetList(); }
