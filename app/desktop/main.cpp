// Desktop entry point: parses flags, sets up asset paths and the writable
// directory, then runs the game in a window or headless.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "backend/Runner.h"
#include "backend/SearchTree.h"
#include "base/Log.h"
#include "data/DataCenter.h"
#include "frame/AppDelegate.h"
#include "frame/LaunchBonus.h"
#include "frame/LaunchMachine.h"
#include "lobby/DownloadResourceClass.h"
#include "outcome/RandomSource.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"

int main(int argc, char** argv) {
    const std::vector<eng::RunOptions::Flag> gameFlags = {
        {"--seed", "S", "play with the seedable generator started from S (tests, demos); default: the system's"},
        {"--machine", "NAME",
         "open the video machine NAME (Wolf, Zeus, ...), or classic:N for classic model N (0..10), straight after "
         "loading"},
        {"--bonus", "THEME", "open the bonus game of THEME (Tamboro, Egpyt, Submarine, ...) straight after loading"},
        {"--bet-index", "I", "with --bonus: play at bet I of the machine's bet list; default the player's bet"},
        {"--resource-host", "URL", "fetch machine packages and promotions from URL (http://host:port)"},
        {"--unpackaged", "NAMES",
         "treat these machines (video themes or classic packages, comma-separated: Wolf,ClassicalBonus) as left out "
         "of the package, so that they are downloaded (tests, demos)"},
    };
    std::string unpackaged;
    eng::RunOptions options;
    std::string err = options.parse(argc, argv, gameFlags, [&unpackaged](const std::string& flag, const std::string& value) {
        if (flag == "--seed") {
            uint64_t seed = 0;
            if (!eng::RunOptions::parseUnsigned(value, 0, UINT64_MAX, seed))
                return "--seed expects a whole number from 0 to " + std::to_string(UINT64_MAX) + ", got '" + value +
                       "'";
            RandomSource::useSeed(seed);
            return std::string();
        }
        if (flag == "--machine") {
            LaunchMachine::request(value);
            return std::string();
        }
        if (flag == "--bonus") {
            if (value.empty()) return std::string("--bonus expects a theme name");
            LaunchBonus::request(value);
            return std::string();
        }
        if (flag == "--bet-index") {
            uint64_t i = 0;
            if (!eng::RunOptions::parseUnsigned(value, 0, 1000, i))
                return "--bet-index expects a whole number from 0 to 1000, got '" + value + "'";
            LaunchBonus::requestBetIndex(static_cast<int>(i));
            return std::string();
        }
        if (flag == "--resource-host") {
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
                return "--resource-host expects an http:// or https:// address, got '" + value + "'";
            DownloadResourceClass::setResourceHost(value);
            return std::string();
        }
        if (flag == "--unpackaged") {
            for (char c : value)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != ',')
                    return "--unpackaged expects machine names separated by commas, got '" + value + "'";
            unpackaged = value;
            return std::string();
        }
        return "unknown option '" + flag + "' (see --help)";
    });
    if (!err.empty()) {
        std::fprintf(stderr, "slot-tamboro: %s\n", err.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", eng::RunOptions::usage("slot-tamboro", gameFlags).c_str());
        return 0;
    }
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // Checked before anything is made: a mistyped folder would otherwise
    // quietly play the packaged files.
    for (const std::string& dir : options.assetDirs) {
        if (!files.isDirectoryExist(dir)) {
            std::fprintf(stderr, "slot-tamboro: --assets: %s is not a folder\n", dir.c_str());
            return 2;
        }
    }
    if (options.dataDir) files.setWritablePath(*options.dataDir);
    // Nothing runs on a directory that cannot hold the store: better stop
    // than play on without saving.
    std::string why = files.prepareWritablePath();
    if (!why.empty()) {
        // A folder that takes no new files but holds a store (a read-only
        // copy, a read-only mount) still plays: the store reads it and says
        // that progress cannot be saved.
        const std::string dir = files.getWritablePath();
        if (files.isDirectoryExist(dir) && files.isFileExist(dir + eng::KeyValueStore::kFileName)) {
            eng::log::warning("%s; playing from the store there without saving", why.c_str());
        } else {
            std::fprintf(stderr, "slot-tamboro: %s: %s\n", options.dataDir ? "--data-dir" : "data directory",
                         why.c_str());
            return 2;
        }
    }
    // Downloaded files shadow the packaged ones of the same name, and so do a
    // designer's or a test's folders, after them.
    files.putWritablePathFirst();
    for (const std::string& dir : options.assetDirs) eng::addSearchTree(dir, eng::SearchTier::Override);
    eng::addSearchTree(TAMBORO_ASSET_DIR);
    eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
#ifdef TAMBORO_UNPACKAGED_MACHINES
    // This build leaves these machines out: they are downloaded.
    if (unpackaged.empty()) unpackaged = TAMBORO_UNPACKAGED_MACHINES;
#endif
    DataCenter::setUnpackagedMachines(unpackaged);
    AppDelegate app;
    return eng::runApplication(app, options);
}
