// Browser entry point. The page mounts the player's lasting storage
// (IndexedDB) at /data before main runs and passes flags from its address;
// each animation frame then runs one frame of the game. main returns at once
// and the runtime stays alive for the frames.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "backend/Runner.h"
#include "backend/SearchTree.h"
#include "base/Log.h"
#include "frame/AppDelegate.h"
#include "frame/LaunchMachine.h"
#include "outcome/RandomSource.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"

namespace {

struct Game {
    AppDelegate app;
    eng::Runner runner;
    explicit Game(eng::RunOptions o) : runner(app, std::move(o)) {}
};

Game* g_game = nullptr;

void runFrame(void*) {
    double t0 = emscripten_get_now();
    bool more = g_game->runner.frame();
    // The page keeps per-frame figures for its tests and the size/speed notes.
    EM_ASM({ if (Module.tamboroFrame) Module.tamboroFrame($0); }, emscripten_get_now() - t0);
    if (!more) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.tamboroEnded) Module.tamboroEnded($0); }, g_game->runner.status());
    }
}

}  // namespace

// The page reads stored values (its test checks the balance) through this;
// the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tamboro_stored(const char* key) {
    static std::string value;
    value = eng::KeyValueStore::getInstance().getStringForKey(key ? key : "", "");
    return value.c_str();
}

int main(int argc, char** argv) {
    const std::vector<eng::RunOptions::Flag> gameFlags = {
        {"--seed", "S", "play with the seedable generator started from S"},
        {"--machine", "NAME", "open the video machine NAME straight after loading"},
    };
    eng::RunOptions options;
    std::string err = options.parse(argc, argv, gameFlags, [](const std::string& flag, const std::string& value) {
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
        return "unknown option '" + flag + "'";
    });
    // A bad address still plays: the flags are dropped, not the game.
    if (!err.empty()) {
        eng::log::error("page flags ignored: %s", err.c_str());
        options = eng::RunOptions();
    }
    options.headless = false;
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath("/data");
    std::string why = files.prepareWritablePath();
    if (!why.empty()) eng::log::error("%s; progress is kept for this visit only", why.c_str());
    files.putWritablePathFirst();
    eng::addSearchTree("/assets");
    eng::addSearchTree("/generated");
    // Each save is copied to IndexedDB, or a reload would lose it.
    eng::KeyValueStore::setSaveObserver([](const std::string&) {
        EM_ASM({ if (Module.tamboroSaved) Module.tamboroSaved(); });
    });
    g_game = new Game(options);
    if (!g_game->runner.start()) {
        eng::log::error("the game did not start (status %d)", g_game->runner.status());
        EM_ASM({ if (Module.tamboroEnded) Module.tamboroEnded($0); }, g_game->runner.status());
        return g_game->runner.status();
    }
    // 0 fps: the browser's animation frame; no simulated endless loop, so
    // main returns and nothing blocks.
    emscripten_set_main_loop_arg(runFrame, nullptr, 0, 0);
    return 0;
}
