// Shared set-up of the game data tests: log capture, scratch directories,
// a private player store and CSV reader, and fixture paths. The platform
// helpers give direct access to a store file and its faults.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "support/LogCapture.h"
#include "unit/engine_platform/PlatformTestSupport.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "data/UserDataCenter.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"

namespace data_test {

using LogCapture = test_support::LogCapture;

inline std::string fixtureDir() { return DATA_TEST_FIXTURE_DIR; }
inline std::string assetDataDir() { return std::string(TAMBORO_ASSET_DIR) + "/data"; }

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// A directory that is removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tamboro-data-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) m_path = tmpl + "/";
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    // Ends in '/'.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Search paths and writable directory for one test, restored afterwards.
class FileScope {
public:
    FileScope(const std::vector<std::string>& searchPaths, const std::string& writable) {
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        m_oldPaths = fu.getSearchPaths();
        fu.setSearchPaths(searchPaths);
        fu.setWritablePath(writable);
    }
    ~FileScope() {
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        fu.setSearchPaths(m_oldPaths);
        fu.setWritablePath("");
    }
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;

private:
    std::vector<std::string> m_oldPaths;
};

// Starting values of a new installation as a settings file would give them.
inline UserDataCenter::SeedSource seed(std::string coins, int level = 1, long exper = 0, long diamonds = 0) {
    return [coins, level, exper, diamonds] {
        UserDataCenter::SeedValues s;
        s.valid = true;
        s.values.sCoinNum = coins;
        s.values.iCurrentLevelNum = level;
        s.values.lHasExperValue = exper;
        s.values.lDiamondNum = diamonds;
        return s;
    };
}

// A player store in a scratch directory, a CSV reader whose search path is
// `searchDir`, and the data center over both.
class Env {
public:
    explicit Env(UserDataCenter::SeedSource seedSource = seed("1000000"), const std::string& searchDir = assetDataDir(),
                 const eng::KeyValueStore::Options& options = {})
        : files({searchDir + "/"}, dir.path()), storeOptions(options) {
        open(std::move(seedSource));
    }
    ~Env() { close(); }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    std::string storePath() const { return dir.path() + "kv.sqlite"; }
    // Process restart: everything is rebuilt from the store file.
    void reopen(UserDataCenter::SeedSource seedSource = seed("999")) {
        close();
        csv = std::make_unique<CsvUtil>();
        open(std::move(seedSource));
    }
    // Process end: the store file is closed until reopen().
    void close() {
        data.reset();
        user.reset();
        store.reset();
    }

    ScratchDir dir;
    FileScope files;
    // Used by every (re)open: a fault VFS, shorter lock waits.
    eng::KeyValueStore::Options storeOptions;
    std::unique_ptr<CsvUtil> csv = std::make_unique<CsvUtil>();
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<UserDataCenter> user;
    std::unique_ptr<DataCenter> data;

private:
    void open(UserDataCenter::SeedSource seedSource) {
        store = std::make_unique<eng::KeyValueStore>(storePath(), storeOptions);
        user = std::make_unique<UserDataCenter>(store.get(), std::move(seedSource));
        data = std::make_unique<DataCenter>(*user, csv.get());
    }
};

}  // namespace data_test
