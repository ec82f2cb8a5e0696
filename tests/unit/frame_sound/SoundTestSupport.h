// Shared set-up of the sound tests: a private key-value store, the asset
// search paths the app uses, log capture and the list of sound names.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"

namespace sound_test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tamboro-sound-XXXXXX").string();
        m_path = ::mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The player's store lives in a scratch directory for the test's lifetime;
// the sound files are found the way the app finds them.
class StoreAndAssets {
public:
    StoreAndAssets() {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        m_savedPaths = files.getSearchPaths();
        files.setWritablePath(m_dir.path());
        eng::KeyValueStore::resetInstance();
        files.setSearchPaths({});
        eng::addSearchTree(TAMBORO_ASSET_DIR);
        eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
    }
    ~StoreAndAssets() {
        eng::KeyValueStore::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath("");
        files.setSearchPaths(m_savedPaths);
    }
    StoreAndAssets(const StoreAndAssets&) = delete;
    StoreAndAssets& operator=(const StoreAndAssets&) = delete;

private:
    TempDir m_dir;
    std::vector<std::string> m_savedPaths;
};

class LogCapture {
public:
    LogCapture() {
        eng::log::setSink([this](eng::LogLevel level, const std::string& msg) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.emplace_back(level, msg);
        });
    }
    ~LogCapture() { eng::log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t size() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines.size();
    }
    std::string all() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string out;
        for (const auto& l : m_lines) out += l.second + "\n";
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<eng::LogLevel, std::string>> m_lines;
};

struct SoundName {
    std::string name;
    bool loop = false;  // a music loop
};

// assets/sounds/names.txt: one name per line, then tags; '#' comments.
inline std::vector<SoundName> soundNames() {
    std::ifstream in(std::string(TAMBORO_ASSET_DIR) + "/sounds/names.txt");
    std::vector<SoundName> out;
    std::string line;
    while (std::getline(in, line)) {
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        SoundName s;
        if (!(words >> s.name)) continue;
        std::string tag;
        while (words >> tag) s.loop = s.loop || tag == "loop";
        out.push_back(s);
    }
    return out;
}

}  // namespace sound_test
