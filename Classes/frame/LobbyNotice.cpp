/*
 * Queues short messages from anywhere in the game and shows them one at a time on a sliding
 * banner. post() only fills a static queue, which outlives each lobby; the layer's poll() takes
 * the next message once the lobby's entry transition is over and no banner is up. A banner goes
 * from Idle to Showing to Going and back to Idle, and gone() must run before another can start.
 * The timer, a tap and the keys all end in goAway().
 */
#include "frame/LobbyNotice.h"

#include <deque>

#include "base/Log.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelProtocol.h"
#include "nodes/LabelTTF.h"
#include "scene/ActionEase.h"
#include "scene/Actions.h"
#include "scene/Director.h"

namespace {
std::deque<std::string>& queue() {
    static std::deque<std::string> q;
    return q;
}

// Cuts at a character boundary of the UTF-8 text.
std::string shortened(std::string text) {
    if (text.size() <= LobbyNotice::kMaxTextBytes) return text;
    // Leaves room for the three dots, then steps back to the first byte of a character. If a
    // three-byte character fills bytes 116 to 118, the cut moves from 117 to 116 and the result is
    // 119 bytes long.
    size_t cut = LobbyNotice::kMaxTextBytes - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "...";
}
}  // namespace

void LobbyNotice::post(std::string text) {
    if (text.empty()) return;
    eng::log::info("lobby notice: %s", text.c_str());
    // The log line above keeps the full text; only the queued copy is cut.
    queue().push_back(shortened(std::move(text)));
}

std::vector<std::string> LobbyNotice::pending() { return {queue().begin(), queue().end()}; }

void LobbyNotice::clearPending() { queue().clear(); }

LobbyNotice* LobbyNotice::create() { return eng::createAutoreleased<LobbyNotice>(); }

bool LobbyNotice::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    eng::LayoutReader reader;
    eng::Node* root = reader.readNodeGraphFromFile(kLayout, this);
    // onAssignMember() has set both pointers during the read, if the layout holds a banner and a
    // real label.
    if (root && m_banner && m_textNode) {
        addChild(root);
    } else {
        eng::log::error("LobbyNotice: \"%s\" gave no banner with a text; showing plain text", kLayout);
        // The root is not added to the tree in this case, so pointers into it must not be kept.
        m_banner = nullptr;
        m_textNode = nullptr;
        buildPlainBanner();
    }
    // The resting place is wherever the layout put the banner, so it has to be read before the
    // banner is moved away. For the plain banner, resting at y 112 and 120 high, the away position
    // is y -120, which leaves its top edge at -60.
    m_restPosition = m_banner->getPosition();
    // Just below the bottom edge, whatever the banner's anchor.
    m_awayPosition = {m_restPosition.x, -m_banner->getContentSize().height};
    m_banner->setPosition(m_awayPosition);
    m_banner->setVisible(false);
    schedule(&LobbyNotice::poll, 0);
    return true;
}

void LobbyNotice::buildPlainBanner() {
    eng::Size win = eng::Director::getInstance()->getWinSize();
    m_banner = eng::Node::create();
    m_banner->setContentSize({860, 120});
    m_banner->setAnchorPoint({0.5f, 0.5f});
    m_banner->setPosition({win.width / 2, 112});
    eng::LabelTTF* label = eng::LabelTTF::create("", "DejaVuSans-Bold.ttf", 26, {820, 0}, eng::TextHAlign::Center);
    label->enableStroke({28, 15, 20}, 2);
    label->setPosition({430, 60});
    m_banner->addChild(label);
    m_textNode = label;
    addChild(m_banner);
}

bool LobbyNotice::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    if (memberName == "notice_banner") {
        m_banner = node;
        return true;
    }
    if (memberName == "notice_text") {
        // A node of another type leaves the pointer null, which makes init() fall back to the
        // plain banner.
        m_textNode = dynamic_cast<eng::LabelProtocol*>(node) ? node : nullptr;
        if (!m_textNode)
            eng::log::error("LobbyNotice: member 'notice_text' is a %s, not a label", node->getClassName());
        return true;
    }
    return false;
}

void LobbyNotice::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    m_ready = true;
}

void LobbyNotice::onExitTransitionDidStart() {
    m_ready = false;
    eng::Layer::onExitTransitionDidStart();
}

void LobbyNotice::poll(float) {
    // Runs on each frame. Messages stay in the queue while the lobby is fading in or out, so none
    // is spent on a screen the player cannot see properly.
    if (m_ready && m_state == State::Idle && !queue().empty()) showNext();
}

void LobbyNotice::showNext() {
    m_text = queue().front();
    queue().pop_front();
    // The cast relies on init(), which lets only a label become m_textNode.
    dynamic_cast<eng::LabelProtocol*>(m_textNode)->setString(m_text);
    // Two lines fit the banner; a third shrinks the text rather than spill.
    m_textNode->setScale(1);
    float height = m_textNode->getContentSize().height;
    // A text 100 high is scaled by 0.8 to fit 80.
    if (height > kMaxTextHeight) m_textNode->setScale(kMaxTextHeight / height);
    m_state = State::Showing;
    m_banner->stopAllActions();
    m_banner->setPosition(m_awayPosition);
    m_banner->setOpacity(0);
    m_banner->setVisible(true);
    // The fade-in ends after 0.18 s, before the 0.3 s slide does. Left alone, the banner starts to
    // go after about 4.3 s.
    m_banner->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::EaseBackOut::create(eng::MoveTo::create(kSlideSeconds, m_restPosition)),
                           eng::FadeIn::create(kSlideSeconds * 0.6f)),
        eng::DelayTime::create(kShowSeconds), eng::CallFunc::create([this] { goAway(kSlideSeconds); })));
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kSound);
}

void LobbyNotice::dismiss() {
    // Nothing happens while the banner is already going, so a second tap does not restart the
    // slide.
    if (m_state == State::Showing) goAway(kAwaySeconds);
}

void LobbyNotice::goAway(float seconds) {
    m_state = State::Going;
    // After an early dismissal this also cancels the waiting sequence, whose own goAway() would
    // otherwise still fire.
    m_banner->stopAllActions();
    m_banner->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::EaseSineIn::create(eng::MoveTo::create(seconds, m_awayPosition)),
                           eng::FadeOut::create(seconds)),
        eng::CallFunc::create([this] { gone(); })));
}

void LobbyNotice::gone() {
    m_banner->setVisible(false);
    m_text.clear();
    m_state = State::Idle;
}

// Touches are claimed only while a banner shows. This layer swallows what it claims, so claiming
// more would block the lobby beneath it.
bool LobbyNotice::ccTouchBegan(eng::Touch*) { return isShowing(); }

void LobbyNotice::ccTouchEnded(eng::Touch*) { dismiss(); }

bool LobbyNotice::keyClaimed(eng::KeyCode key) {
    // With no banner showing, both keys are left to the lobby and its dialogs.
    return isShowing() && (key == eng::KeyCode::Back || key == eng::KeyCode::Enter);
}

void LobbyNotice::keyBackClicked() { dismiss(); }

void LobbyNotice::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter) dismiss();
}
