/*
 * Draws one scene at a time under a full-window quad that turns opaque and then clears again.
 * create() retains both scenes until the destructor, and onEnter() enters the incoming scene at
 * once, before it is visible. update() adds up the time and hands over to the director, while
 * visit() picks scene and alpha from the same m_elapsed.
 */
#include "scene/Transition.h"

#include <algorithm>

#include "render/Renderer.h"
#include "scene/Director.h"

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Scene* outgoing, bool keepOutgoing,
                                       Color3B color) {
    auto* t = new TransitionFade();
    t->init();
    // Keeps half above zero for the divisions in visit().
    t->m_duration = std::max(duration, 0.001f);
    t->m_in = incoming;
    t->m_out = outgoing;
    t->m_keepOutgoing = keepOutgoing;
    t->m_fadeColor = color;
    if (t->m_in) t->m_in->retain();
    if (t->m_out) t->m_out->retain();
    t->autorelease();
    return t;
}

TransitionFade::~TransitionFade() {
    if (m_in) m_in->release();
    if (m_out) m_out->release();
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (m_out) m_out->onExitTransitionDidStart();
    if (m_in) m_in->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    if (m_elapsed >= m_duration) {
        // Set first, so a later update() cannot finish twice.
        m_finished = true;
        Director::getInstance()->finishTransition(this, m_in, m_out, m_keepOutgoing);
    }
}

void TransitionFade::visit(Renderer& r, const DrawState& parent) {
    float half = m_duration / 2;
    float alpha;
    Scene* shown;
    // With duration 1, alpha is 0.5 at 0.25 s, 1 at the swap and 0.5 again at 0.75 s.
    if (m_elapsed < half) {
        shown = m_out;
        alpha = m_elapsed / half;
    } else {
        shown = m_in;
        alpha = 1.f - (m_elapsed - half) / half;
    }
    if (shown) shown->visit(r, parent);
    Size win = Director::getInstance()->getWinSize();
    Vec2 quad[4] = {{0, 0}, {win.width, 0}, {win.width, win.height}, {0, win.height}};
    auto a = static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255);
    r.drawSolidQuad(quad, Color4B(m_fadeColor, a));
}

}  // namespace eng
