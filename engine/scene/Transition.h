// Fade through black between two scenes. The director runs it as a scene;
// when it ends it hands the incoming scene back to the director.
#pragma once
#include "scene/Scene.h"

namespace eng {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming, Scene* outgoing, bool keepOutgoing,
                                  Color3B color = Color3B::black());
    ~TransitionFade() override;
    const char* getClassName() const override { return "TransitionFade"; }
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return m_in; }
    Scene* getOutScene() const { return m_out; }

    void onEnter() override;
    void visit(Renderer& r, const DrawState& parent) override;
    void update(float dt) override;

private:
    TransitionFade() = default;
    Scene* m_in = nullptr;   // retained
    Scene* m_out = nullptr;  // retained, may be null
    float m_duration = 1;
    float m_elapsed = 0;
    bool m_keepOutgoing = false;
    bool m_finished = false;
    Color3B m_fadeColor;
};

}  // namespace eng
