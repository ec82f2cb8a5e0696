// Desktop entry point: parses flags, sets up asset paths and the writable
// directory, then runs the game in a window or headless.
#include <cstdio>
#include <string>

#include "backend/Runner.h"
#include "backend/SearchTree.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

class DesktopApp : public eng::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director* d = eng::Director::getInstance();
        d->setDesignResolutionSize(1370, 768, eng::ResolutionPolicy::FixedHeight);
        d->setDisplayStats(false);
        d->setAnimationInterval(1.0 / 60);
        d->runWithScene(eng::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::getInstance()->startAnimation(); }
};

}  // namespace

int main(int argc, char** argv) {
    eng::RunOptions options;
    std::vector<eng::RunOptions::Flag> extra;
    std::string err = options.parse(argc, argv, extra, nullptr);
    if (!err.empty()) {
        std::fprintf(stderr, "slot-tamboro: %s\n", err.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", eng::RunOptions::usage("slot-tamboro", extra).c_str());
        return 0;
    }
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    eng::addSearchTree(TAMBORO_ASSET_DIR);
    eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
    DesktopApp app;
    return eng::runApplication(app, options);
}
