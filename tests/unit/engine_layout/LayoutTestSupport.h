/*
 * Fixture for tests that load layout files: it isolates the engine's global state around each test
 * and sorts log messages by level into lists the test can search. A derived fixture that overrides
 * SetUp must call this one before it loads anything, or the files are not found and the messages
 * not recorded.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "layout/LayoutReader.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"

// A fresh director, our layout folder on the search path, and every log
// line captured so tests can say which errors a load produced.
class LayoutTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60;

    void SetUp() override {
        eng::Director::reset();
        eng::FileUtils::getInstance().setSearchPaths({dataDir()});
        eng::log::setSink([this](eng::LogLevel level, const std::string& msg) {
            if (level == eng::LogLevel::Error) errors.push_back(msg);
            if (level == eng::LogLevel::Warning) warnings.push_back(msg);
            if (level == eng::LogLevel::Info) infos.push_back(msg);
        });
    }
    void TearDown() override {
        // The scene and the pooled objects go first, while the sink is still set, so messages from
        // their destruction are recorded too. The sink captures this and must be removed before
        // the fixture dies.
        eng::Director::reset();
        eng::AutoreleasePool::instance().drain();
        eng::log::setSink({});
        eng::FileUtils::getInstance().setSearchPaths({});
    }

    static std::string dataDir() { return std::string(TAMBORO_ASSET_DIR) + "/../tests/data/engine_layout"; }

    // Time advances only here, in fixed steps: frames(60) is one second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }

    // Puts node in a running scene (entered at once) so its timelines advance.
    eng::Scene* stage(eng::Node* node) {
        eng::Scene* s = eng::Scene::create();
        s->addChild(node);
        eng::Director::getInstance()->runWithScene(s);
        return s;
    }

    // Matches any substring, so a test can quote just the stable part of a message.
    bool anyErrorContains(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    bool anyWarningContains(const std::string& part) const {
        for (const auto& e : warnings)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    std::string allErrors() const {
        std::string s;
        for (const auto& e : errors) s += e + "\n";
        return s;
    }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> infos;
};
