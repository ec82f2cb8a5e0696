// Owns the running scene and the scene stack, the design resolution, the
// frame clock, the scheduler, the action manager and the touch dispatcher.
#pragma once
#include <memory>
#include <vector>

#include "base/Types.h"
#include "scene/Node.h"

namespace eng {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class KeyboardDispatcher;
class WheelDispatcher;
class Renderer;

enum class ResolutionPolicy { FixedHeight, ExactFit };

class Director {
public:
    static Director* getInstance();
    // Ends the running scenes and clears the singleton's state (tests).
    static void reset();

    // Window (frame) size in pixels, reported by the backend.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    // Fixed height: scale = frame height / design height, design width =
    // ceil(frame width / scale), visible height is the design height.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    float getContentScale() const { return m_scale; }
    Size getWinSize() const { return m_winSize; }
    Size getVisibleSize() const { return m_winSize; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Window pixels (origin top left) to design coordinates (origin bottom left).
    Vec2 convertToGL(const Vec2& pixel) const;

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool v) { m_displayStats = v; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    void runWithScene(Scene* scene);
    // fadeSeconds > 0 fades through black over that time.
    void replaceScene(Scene* scene, float fadeSeconds = 0);
    void pushScene(Scene* scene, float fadeSeconds = 0);
    void popScene(float fadeSeconds = 0);
    Scene* getRunningScene() const { return m_runningScene; }
    size_t getSceneStackSize() const { return m_stack.size(); }
    bool isInTransition() const;
    void end() { m_ending = true; }
    bool isEnding() const { return m_ending; }

    // One frame: advance time by dt (unless stopped), then draw if a renderer is set.
    void mainLoop(float dt);
    void setRenderer(Renderer* r) { m_renderer = r; }
    Renderer* getRenderer() const { return m_renderer; }
    void drawScene();
    double getTotalTime() const { return m_totalTime; }
    uint64_t getTotalFrames() const { return m_frames; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    KeyboardDispatcher* getKeyboardDispatcher() const { return m_keyboardDispatcher.get(); }
    WheelDispatcher* getWheelDispatcher() const { return m_wheelDispatcher.get(); }

    Color4B getClearColor() const { return m_clearColor; }
    void setClearColor(Color4B c) { m_clearColor = c; }

    // Used by the fade transition when it completes.
    void finishTransition(Scene* transition, Scene* incoming, Scene* outgoing, bool keepOutgoing);

private:
    Director();
    ~Director();
    void setNextScene();
    void transitionTo(Scene* incoming, float fadeSeconds, bool keepOutgoing);

    Size m_frameSize{1370, 768};
    Size m_designSize{1370, 768};
    Size m_winSize{1370, 768};
    float m_scale = 1.f;
    double m_animationInterval = 1.0 / 60;
    bool m_displayStats = false;
    bool m_animating = true;
    bool m_ending = false;

    Scene* m_runningScene = nullptr;  // retained
    Scene* m_nextScene = nullptr;     // retained
    bool m_keepOutgoing = false;      // pushed scenes stay in the stack
    std::vector<Scene*> m_stack;      // retained; back() is the running one

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeyboardDispatcher> m_keyboardDispatcher;
    std::unique_ptr<WheelDispatcher> m_wheelDispatcher;
    Renderer* m_renderer = nullptr;
    Color4B m_clearColor{0, 0, 0, 255};
    double m_totalTime = 0;
    uint64_t m_frames = 0;
};

}  // namespace eng
