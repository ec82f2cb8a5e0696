/*
 * Runs the life of a win overlay from entering the stage to its single hand-back. Entering turns
 * on input for modal overlays and records the overlay as shown. It ends either through handBack,
 * reached from a subclass, the end of a timeline or the fallback timer, or through onExit when the
 * screen takes it away. Both ways share one flag, so the close is recorded once and the callback
 * runs at most once.
 */
#include "play/WinOverlay.h"

#include "layout/LayoutAnimationManager.h"
#include "nodes/LabelAtlas.h"
#include "play/PlayRecord.h"
#include "play/WinCounter.h"
#include "scene/Director.h"

void WinOverlay::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool WinOverlay::ccTouchBegan(eng::Touch*) {
    if (!m_modal) return false;
    onTap();
    return true;
}

void WinOverlay::keyPressed(eng::KeyCode key) {
    if (m_modal && (key == eng::KeyCode::Enter || key == eng::KeyCode::Space)) onKey();
}

void WinOverlay::keyBackClicked() {
    if (m_modal) onKey();
}

void WinOverlay::onEnter() {
    eng::Layer::onEnter();
    // setModal has to come before this point, since input is switched on only here.
    if (m_modal) {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    PlayRecord::overlayShown(m_recordName);
}

void WinOverlay::onExit() {
    setTouchEnabled(false);
    setKeypadEnabled(false);
    if (!m_handedBack) {
        // The screen goes (or cleared its effects) before this overlay was done.
        m_handedBack = true;
        // Dropped uncalled, so a screen that is going away is not told to continue.
        m_handBack = nullptr;
        onDeparted();
        PlayRecord::overlayClosed(m_recordName);
    }
    eng::Layer::onExit();
}

void WinOverlay::handBack() {
    if (m_handedBack) return;
    // Set before the removal below, whose onExit would otherwise treat this as a departure and
    // record a second close.
    m_handedBack = true;
    PlayRecord::overlayClosed(m_recordName);
    // Removal may release the last other reference; this one keeps the object alive until the
    // callback returns.
    eng::RefPtr<WinOverlay> keep(this);
    HandBack fn = std::move(m_handBack);
    m_handBack = nullptr;
    // Gone before the screen goes on, so what it shows next is not under this.
    if (getParent()) removeFromParent();
    if (fn) fn();
}

void WinOverlay::armFallback(float seconds, const char* what, std::function<void()> fn) {
    // Copies, so the delayed log line does not depend on the caller's text still existing.
    const std::string name = m_recordName;
    const std::string said = what;
    scheduleOnce(
        eng::ScheduleKey("fallback"),
        [name, said, fn](float) {
            eng::log::error("%s: %s; going on without it", name.c_str(), said.c_str());
            fn();
        },
        seconds);
}

void WinOverlay::disarmFallback() { unschedule(eng::ScheduleKey("fallback")); }

void WinOverlay::handBackWhenTimelineEnds() {
    eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(this);
    const std::string running = anim ? anim->getRunningSequenceName() : std::string();
    if (running.empty()) {
        scheduleOnce(
            eng::ScheduleKey("hand_back"), [this](float) { handBack(); }, 0);
        return;
    }
    // Out of the timeline's own call: handing back may take this overlay away.
    anim->setAnimationCompletedCallback([this] {
        disarmFallback();
        scheduleOnce(
            eng::ScheduleKey("hand_back"), [this](float) { handBack(); }, 0);
    });
    // A 2.5 second timeline gets 3.5 seconds before the fallback hands back; a normal end disarms
    // it first.
    armFallback(anim->getSequenceDuration(running) + 1.0f, "its timeline does not end", [this] { handBack(); });
}

eng::LabelAtlas* WinOverlay::makeCounterLabel(eng::Node* parent, eng::Node* hide, int64_t amount, int64_t shown) {
    if (hide) hide->setVisible(false);
    eng::LabelAtlas* label =
        eng::LabelAtlas::create(std::to_string(shown), kDigitsPicture, kDigitWidth, kDigitHeight, '0');
    if (!label) {
        eng::log::error("WinOverlay: the counting digits \"%s\" cannot be read; no number is shown", kDigitsPicture);
        return nullptr;
    }
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Scaled for the final amount, so the label keeps one size while counting: 12000000 gets 0.8
    // even while it shows 400000.
    label->setScale(WinCounter::labelScale(amount));
    if (parent) parent->addChild(label);
    return label;
}
