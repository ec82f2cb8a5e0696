// Feeds arbitrary bytes to the layout reader as a document, then runs every
// timeline it declares for a few frames. Nothing may crash, leak or touch
// freed memory, whatever the document says.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "base/Ref.h"
#include "layout/LayoutReader.h"
#include "scene/Director.h"
#include "scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bad documents log a lot; the log is not what is under test.
    static const bool ready = [] {
        eng::log::setSink([](eng::LogLevel, const std::string&) {});
        return true;
    }();
    (void)ready;

    std::string text(reinterpret_cast<const char*>(data), size);
    {
        eng::LayoutReader reader;
        eng::Node* root = reader.readNodeGraphFromString(text, "fuzz.layout.json");
        if (root) {
            eng::Scene* scene = eng::Scene::create();
            scene->addChild(root);
            eng::Director::getInstance()->runWithScene(scene);
            if (eng::LayoutAnimationManager* m = eng::LayoutAnimationManager::forNode(root)) {
                for (const std::string& name : m->getSequenceNames()) {
                    m->runAnimationsForSequenceNamed(name);
                    for (int i = 0; i < 8; ++i) eng::Director::getInstance()->mainLoop(1.f / 15);
                }
                m->runAnimationsForSequenceNamedTweenDuration(m->getAutoPlaySequenceName(), 0.1f);
                eng::Director::getInstance()->mainLoop(1.f / 15);
            }
        }
    }
    eng::Director::reset();
    eng::AutoreleasePool::instance().drain();
    return 0;
}
