/*
 * Keeps the stack of scenes, runs one of them and drives each frame. Scene changes are queued in
 * m_nextScene and applied by setNextScene(), at fixed points of mainLoop() or at once for the
 * first scene. A fade runs as a scene of its own: transitionTo() queues it, and finishTransition()
 * hands the running role to the incoming scene. The stack, the running scene and the queued scene
 * each hold their own reference, so one scene can be retained several times over.
 */
#include "scene/Director.h"

#include <cmath>

#include "base/Log.h"
#include "base/Ref.h"
#include "render/Renderer.h"
#include "scene/ActionManager.h"
#include "scene/MouseWheel.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "scene/Touch.h"
#include "scene/Transition.h"

namespace eng {
namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

// Returns the existing director to an empty state without deleting it, so pointers from
// getInstance() stay valid. Scenes are exited and cleaned up before their references are dropped,
// and the pool is drained last to free what that teardown autoreleased.
void Director::reset() {
    if (!g_director) return;
    Director* d = g_director;
    if (d->m_runningScene) {
        d->m_runningScene->onExit();
        d->m_runningScene->cleanup();
    }
    for (Scene* s : d->m_stack) {
        // The running scene was cleaned up above. During a fade the running scene is the
        // transition, which is not on the stack, so its incoming scene is cleaned up here.
        if (s != d->m_runningScene) s->cleanup();
    }
    d->m_touchDispatcher->removeAllDelegates();
    d->m_wheelDispatcher->removeAllDelegates();
    d->m_wheelDispatcher->setDispatchEvents(true);
    d->m_scheduler->unscheduleAll();
    d->m_actionManager->removeAllActions();
    for (Scene* s : d->m_stack) s->release();
    d->m_stack.clear();
    if (d->m_runningScene) d->m_runningScene->release();
    d->m_runningScene = nullptr;
    if (d->m_nextScene) d->m_nextScene->release();
    d->m_nextScene = nullptr;
    AutoreleasePool::instance().drain();
    d->m_totalTime = 0;
    d->m_frames = 0;
    d->m_animating = true;
    d->m_ending = false;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keyboardDispatcher(std::make_unique<KeyboardDispatcher>()),
      m_wheelDispatcher(std::make_unique<WheelDispatcher>()) {}

// Defined here because unique_ptr needs the complete types of the managers and dispatchers to
// delete them.
Director::~Director() = default;

void Director::setFrameSize(const Size& pixels) {
    m_frameSize = pixels;
    setDesignResolutionSize(m_designSize.width, m_designSize.height, ResolutionPolicy::FixedHeight);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_designSize = {width, height};
    if (m_frameSize.height <= 0 || m_frameSize.width <= 0 || height <= 0) {
        log::error("design resolution: invalid frame %gx%g or design height %g", m_frameSize.width,
                   m_frameSize.height, height);
        m_scale = 1;
        m_winSize = m_designSize;
        return;
    }
    if (policy == ResolutionPolicy::FixedHeight) {
        m_scale = m_frameSize.height / height;
        // A 1136x640 frame with design height 320 gives scale 2 and width 568. The small
        // subtraction keeps a quotient a hair above 568 from being rounded up to 569.
        m_winSize = {std::ceil(m_frameSize.width / m_scale - 1e-4f), height};
    } else {
        m_scale = m_frameSize.height / height;
        m_winSize = m_designSize;
    }
    if (m_renderer) m_renderer->setDesignScale(m_scale);
}

// Flips y from top-down pixels to bottom-up design units: at frame height 640 and scale 2, pixel y
// 0 becomes 320 and pixel y 640 becomes 0.
Vec2 Director::convertToGL(const Vec2& pixel) const {
    return {pixel.x / m_scale, (m_frameSize.height - pixel.y) / m_scale};
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log::error("runWithScene: scene is null");
        return;
    }
    if (m_runningScene || !m_stack.empty()) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_stack.push_back(scene);
    // The second reference belongs to m_nextScene and becomes the running reference in
    // setNextScene().
    scene->retain();
    m_nextScene = scene;
    m_keepOutgoing = false;
    setNextScene();
}

// True only once the fade is running, not while it is still queued.
bool Director::isInTransition() const { return m_runningScene && m_runningScene->isTransition(); }

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene) {
        log::error("replaceScene: scene is null");
        return;
    }
    if (m_stack.empty()) {
        runWithScene(scene);
        return;
    }
    if (fadeSeconds > 0) {
        transitionTo(scene, fadeSeconds, false);
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself cannot free it.
    scene->retain();
    m_stack.back()->release();
    m_stack.back() = scene;
    scene->retain();
    // A scene queued earlier but not yet applied is dropped without ever being entered.
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    m_keepOutgoing = false;
}

void Director::pushScene(Scene* scene, float fadeSeconds) {
    if (!scene) {
        log::error("pushScene: scene is null");
        return;
    }
    if (fadeSeconds > 0 && m_runningScene) {
        scene->retain();
        // Pushed before transitionTo(), which then finds the scene on top and leaves the slot
        // below alone; otherwise it would replace that scene.
        m_stack.push_back(scene);
        transitionTo(scene, fadeSeconds, true);
        return;
    }
    scene->retain();
    m_stack.push_back(scene);
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    m_keepOutgoing = true;
}

void Director::popScene(float fadeSeconds) {
    if (m_stack.empty()) return;
    if (m_stack.size() == 1) {
        log::warning("popScene on the last scene: ending");
        end();
        return;
    }
    Scene* popped = m_stack.back();
    m_stack.pop_back();
    Scene* below = m_stack.back();
    if (fadeSeconds > 0) {
        popped->autorelease();  // stack's reference
        transitionTo(below, fadeSeconds, false);
        return;
    }
    // The popped scene may still be running, so the stack's reference is given up through the pool
    // instead of at once.
    popped->autorelease();
    below->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = below;
    m_keepOutgoing = false;
}

void Director::transitionTo(Scene* incoming, float fadeSeconds, bool keepOutgoing) {
    // The transition occupies the stack slot of the incoming scene until done.
    Scene* outgoing = m_runningScene;
    if (m_runningScene && m_runningScene->isTransition()) {
        // A change during a fade: skip the old fade's remainder.
        auto* old = static_cast<TransitionFade*>(m_runningScene);
        outgoing = old->getInScene();
    }
    TransitionFade* t = TransitionFade::create(fadeSeconds, incoming, outgoing, keepOutgoing);
    // The stack holds the incoming scene, while the transition is held only through m_nextScene
    // and later m_runningScene. A replacement is not on the stack yet and takes over the top slot
    // here.
    bool incomingInStack = !m_stack.empty() && m_stack.back() == incoming;
    if (!incomingInStack) {
        incoming->retain();
        if (!m_stack.empty()) {
            m_stack.back()->release();
            m_stack.back() = incoming;
        } else {
            m_stack.push_back(incoming);
        }
    }
    t->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = t;
    m_keepOutgoing = true;  // the transition exits the outgoing scene itself
}

void Director::finishTransition(Scene* transition, Scene* incoming, Scene* outgoing, bool keepOutgoing) {
    if (outgoing && outgoing != incoming) {
        outgoing->onExit();
        if (!keepOutgoing) outgoing->cleanup();
    }
    // If another scene has already taken over, the running state is left alone. Otherwise the
    // incoming scene gets a running reference separate from the stack's, and only its
    // transition-finished callback is called here, not onEnter().
    if (m_runningScene == transition) {
        transition->onExit();
        transition->cleanup();
        transition->autorelease();  // the running reference, freed at frame end
        incoming->retain();
        m_runningScene = incoming;
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::setNextScene() {
    Scene* next = m_nextScene;
    // Cleared before any callback runs, so a scene change requested from onExit() or onEnter()
    // stays queued for the next check.
    m_nextScene = nullptr;
    if (!next) return;
    bool nextIsTransition = next->isTransition();
    // When a fade starts over a plain scene neither branch runs: that scene stays entered until
    // finishTransition() exits it.
    if (m_runningScene && !nextIsTransition) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        if (!m_keepOutgoing) m_runningScene->cleanup();
    } else if (m_runningScene && m_runningScene->isTransition()) {
        // Leaving a transition early: finish its outgoing scene now.
        auto* old = static_cast<TransitionFade*>(m_runningScene);
        Scene* oldOut = old->getOutScene();
        if (oldOut && oldOut != old->getInScene()) {
            oldOut->onExit();
            oldOut->cleanup();
        }
        m_runningScene->onExit();
        m_runningScene->cleanup();
    }
    if (m_runningScene) m_runningScene->autorelease();
    m_runningScene = next;  // takes the next reference
    next->onEnter();
    if (!nextIsTransition) next->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    // Applies changes queued since the last frame, even while not animating.
    if (m_nextScene) setNextScene();
    if (m_animating) {
        m_totalTime += dt;
        ++m_frames;
        m_touchDispatcher->setDispatchEvents(!isInTransition());
        m_wheelDispatcher->setDispatchEvents(!isInTransition());
        m_scheduler->update(dt);
        m_actionManager->update(dt);
        // Applies changes made by the scheduler or the actions just now, so this frame already
        // draws the new scene.
        if (m_nextScene) setNextScene();
        drawScene();
    }
    // Drained after drawing, so objects autoreleased during the frame, such as the scene just
    // left, live until its end.
    AutoreleasePool::instance().drain();
}

void Director::drawScene() {
    // Without a renderer the frame is still updated, just not drawn.
    if (!m_renderer) return;
    m_renderer->beginFrame(m_clearColor);
    if (m_runningScene) {
        DrawState root;
        m_runningScene->visit(*m_renderer, root);
    }
    m_renderer->endFrame();
}

}  // namespace eng
