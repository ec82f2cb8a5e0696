/*
 * Builds the spin button from a menu item, a word picture and a digit label, and keeps all three
 * in step with the spin state. Presses leave as a notification from the item, and state comes back
 * through three observers that live only while the node is on stage. Those handlers write the spin
 * mode to the shared data and swap the word picture. Automatic and free spins share one digit
 * label, so the free spin count decides which of them may write to it.
 */
#include "play/SpinBtnNode.h"

#include "base/NotificationCenter.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelAtlas.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "play/SpinBtn.h"
#include "symbols/GameLineLogic.h"

namespace {

constexpr const char* kAutoSpinSound = "auto_spin_active.mp3";
constexpr const char* kFreeSpinWords = "spin_free_words.png";
constexpr const char* kFreeSpinDigits = "spin_free_num.png";
constexpr int kDigitWidth = 63;
constexpr int kDigitHeight = 80;
constexpr int kMenuZ = 1;
constexpr int kWordZ = 2;
constexpr int kNumberZ = 3;
constexpr float kAutoCountScale = 0.6f;

}  // namespace

SpinBtnNode* SpinBtnNode::create(const std::string& levelName, DataCenter& data, GameLineLogic& lines,
                                 SoundEffectControl& sound) {
    auto* node = new SpinBtnNode(levelName, data, lines, sound);
    node->init();
    node->autorelease();
    return node;
}

SpinBtnNode::SpinBtnNode(const std::string& levelName, DataCenter& data, GameLineLogic& lines,
                         SoundEffectControl& sound)
    : m_levelName(levelName), m_data(data), m_lines(lines), m_sound(sound) {}

// The observers capture a raw this, so none may outlive the node, even if it goes without a last
// onExit.
SpinBtnNode::~SpinBtnNode() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool SpinBtnNode::init() {
    eng::Sprite* normal = eng::Sprite::create("spin_btn_up_" + m_levelName + ".png");
    eng::Sprite* pressed = eng::Sprite::create("spin_btn_down_" + m_levelName + ".png");
    eng::Sprite* disabled = eng::Sprite::create("spin_btn_free_" + m_levelName + ".png");
    m_item = eng::MenuItemSprite::create(normal, pressed, disabled, [](eng::Ref* sender) {
        eng::NotificationCenter::getInstance()->postNotification(kTouchSpinBtn, sender);
    });
    // Pressed, the button shrinks a little about its centre.
    const eng::Size size = m_item->getContentSize();
    // The centre anchor and the half-size position keep the shrink even: a 200 wide picture draws
    // 196 wide, 2 in from each side.
    pressed->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    pressed->setPosition(size.width / 2, size.height / 2);
    pressed->setScale(kPressedScale);

    m_btn = SpinBtn::create(m_item);
    m_btn->setPosition(0, 0);
    addChild(m_btn, kMenuZ);

    m_word = eng::Sprite::create();
    addChild(m_word, kWordZ);
    showWord(m_levelName + "_spin.png");

    m_number = eng::LabelAtlas::create("000", kFreeSpinDigits, kDigitWidth, kDigitHeight, '0');
    m_number->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_number->setPosition(0, m_number->getContentSize().height / 3);
    // Hidden until a count arrives; the zeros only give the label a height to place it by.
    m_number->setVisible(false);
    addChild(m_number, kNumberZ);
    return true;
}

void SpinBtnNode::onEnter() {
    eng::Node::onEnter();
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, SpinBtn::kAutoSpinStar, [this](eng::Ref*) { onAutoSpinStar(); });
    nc->addObserver(this, kAutoSpinOver, [this](eng::Ref*) { onAutoSpinOver(); });
    nc->addObserver(this, kShowFreeSpinNum, [this](eng::Ref*) { onShowFreeSpinNum(); });
}

void SpinBtnNode::onExit() {
    // Pairs with onEnter, so a node that enters again does not answer each notification twice.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    eng::Node::onExit();
}

void SpinBtnNode::touchBegin(eng::Touch* touch) { m_btn->ccTouchBegan(touch); }

void SpinBtnNode::touchEnd(eng::Touch* touch) { m_btn->ccTouchEnded(touch); }

void SpinBtnNode::showWord(const std::string& picture) {
    m_wordPicture = picture;
    m_word->setTexture(picture);
}

void SpinBtnNode::onAutoSpinStar() {
    m_sound.playEffectMusic(kAutoSpinSound);
    showWord(m_levelName + "_auto.png");
    // SpinBtn posts this notification before it ends the touch, so the mode is set ahead of the
    // press that follows from the hold.
    m_data.setCurrSpinMode(SPIN_MODE_AUTO);
}

void SpinBtnNode::onAutoSpinOver() {
    showWord(m_levelName + "_spin.png");
    showAutoSpinsLeft(-1);
    // The mode goes back to normal before the notification below is posted, so its observers read
    // the new mode.
    m_data.setCurrSpinMode(SPIN_MODE_NORMAL);
    eng::NotificationCenter::getInstance()->postNotification(kOverAutoSpinGenerator);
}

void SpinBtnNode::showAutoSpinsLeft(int left) {
    // Every negative count is stored as -1, while 0 is a real count and still shows.
    m_autoLeft = left < 0 ? -1 : left;
    // Free spins own the number while they run.
    const bool freeSpins = m_lines.getFreeSpinCount() >= 1;
    const bool shown = m_autoLeft >= 0 && !freeSpins;
    // The count sits small over the AUTO word, which steps down for it.
    const float h = m_number->getContentSize().height;
    // With a label height of 80, a count of 5 draws at 0.6 scale at y 40 and the word drops to
    // -17.6; without a count they return to full size, y 26.7 and 0.
    m_number->setScale(shown ? kAutoCountScale : 1.0f);
    m_number->setPosition(0, shown ? h * 0.5f : h / 3);
    m_word->setPositionY(shown ? -h * 0.22f : 0);
    // Scale and positions are already reset for the free spin number; its text and visibility stay
    // as onShowFreeSpinNum left them.
    if (freeSpins) return;
    m_number->setVisible(shown);
    if (shown) m_number->setString(std::to_string(m_autoLeft));
}

void SpinBtnNode::onShowFreeSpinNum() {
    const int left = m_lines.getFreeSpinCount();
    if (left >= 1) {
        m_number->setString(std::to_string(left));
        m_number->setVisible(true);
        showWord(kFreeSpinWords);
        // Disabled, the item shows its third picture and takes no press until the count falls
        // below 1.
        m_item->setEnabled(false);
    } else {
        m_item->setEnabled(true);
        m_number->setVisible(false);
        showWord(m_levelName + "_spin.png");
    }
}
