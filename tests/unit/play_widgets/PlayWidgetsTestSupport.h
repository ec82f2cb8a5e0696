// Shared set-up of the play widget tests: a running scene stepped in game
// time, the packaged pictures on the search path, and a private player
// store over a level table written for the test.
#pragma once
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/SearchTree.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "unit/data/DataTestSupport.h"
#include "unit/engine_widgets/WidgetTestSupport.h"
#include "scene/Director.h"

namespace play_test {

using test_support::LogCapture;

// The packaged pictures and fonts, found by name.
inline void addAssetPaths() {
    eng::addSearchTree(TAMBORO_ASSET_DIR);
    eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
}

// A widget test with the packaged assets, stepped in frames of any length.
class PlayTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        static const bool added = (addAssetPaths(), true);
        (void)added;
        widgettest::WidgetTest::SetUp();
    }
    void step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(dt);
    }
};

// Level L (1-based) needs 500 + 500 L experience: 1000, 1500, 2000, ...
inline long needOfLevel(int level) { return 500 + 500L * level; }

// A player at `level` with `exper` experience, over the table above, with
// the packaged pictures found by name.
class StoreEnv {
public:
    explicit StoreEnv(int level = 1, long exper = 0) {
        std::ofstream csv(tables / "each_level_experience.csv");
        for (int l = 1; l <= DataCenter::mapTotalLevelNum(); ++l)
            csv << l << "," << needOfLevel(l) << "," << 1000 * l << ",100;200;500\n";
        csv.close();
        env = std::make_unique<data_test::Env>(data_test::seed("1000000", level, exper), tables.path());
        addAssetPaths();  // the store's scope replaced the search paths
    }
    DataCenter& data() { return *env->data; }
    UserDataCenter& user() { return *env->user; }

    test_support::TempDir tables{"tamboro-play"};
    std::unique_ptr<data_test::Env> env;
};

}  // namespace play_test
