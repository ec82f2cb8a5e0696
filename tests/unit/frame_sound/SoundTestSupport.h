// Shared set-up of the sound tests: a private key-value store, the asset
// search paths the app uses, log capture and the list of sound names.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace sound_test {

using test_support::LogCapture;
using test_support::TempDir;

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

struct SoundName {
    std::string name;
    bool loop = false;   // a music loop
    bool music = false;  // played as music: every loop, and the tagged jingles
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
        while (words >> tag) {
            s.loop = s.loop || tag == "loop";
            s.music = s.music || tag == "loop" || tag == "music";
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace sound_test
