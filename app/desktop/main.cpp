// Desktop entry point: parses flags, sets up asset paths and the writable
// directory, then runs the game in a window or headless.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/Runner.h"
#include "backend/SearchTree.h"
#include "frame/AppDelegate.h"
#include "frame/LaunchMachine.h"
#include "outcome/RandomSource.h"
#include "platform/FileUtils.h"

int main(int argc, char** argv) {
    const std::vector<eng::RunOptions::Flag> gameFlags = {
        {"--seed", "S", "play with the seedable generator started from S (tests, demos); default: the system's"},
        {"--machine", "NAME", "open the video machine NAME (Wolf, Zeus, ...) straight after loading"},
    };
    eng::RunOptions options;
    std::string err = options.parse(argc, argv, gameFlags, [](const std::string& flag, const std::string& value) {
        if (flag == "--seed") {
            char* end = nullptr;
            errno = 0;
            unsigned long long seed = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || errno != 0 || value[0] == '-')
                return "--seed expects a non-negative integer, got '" + value + "'";
            RandomSource::useSeed(seed);
            return std::string();
        }
        if (flag == "--machine") {
            LaunchMachine::request(value);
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
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    eng::addSearchTree(TAMBORO_ASSET_DIR);
    eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
    AppDelegate app;
    return eng::runApplication(app, options);
}
