/*
 * Shows one fish from its idle swim to the reveal of what it holds. createFish builds it from a
 * layout or, failing that, from a plain sprite, and both kinds go through the same steps:
 * playCatchFishAction, then playShowCoin after a delay, then coinShown. The owner sets the reward
 * and the selected flag beforehand, because these steps read them. coinShown ends the chain by
 * posting notifications, which is how the owner learns that it may go on.
 */
#include "bonus/BonusFishNode.h"

#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoader.h"
#include "layout/NodeLoaderLibrary.h"
#include "nodes/LabelBMFont.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Sprite.h"

namespace {
// The fish type indexes this table and the two after it, so their entries must stay in the same
// order.
constexpr const char* kLayouts[BonusFishNode::kTypes] = {"BonusGameFish1.ccbi", "BonusGameFish2.ccbi",
                                                         "BonusGameFish3.ccbi", "BonusGameFish4.ccbi"};
// Class names as the layout files give them; a name that does not match there makes createFish
// fall back to a plain fish.
constexpr const char* kLoaders[BonusFishNode::kTypes] = {"fish_one", "fish_two", "fish_three", "fish_fou"};
// What a fish without its layout shows.
constexpr const char* kPictures[BonusFishNode::kTypes] = {"fish_one.png", "fish_two.png", "fish_three.png",
                                                          "fish_fou.png"};
// Stands in for the length of the showCoin sequence when a fish has none.
constexpr float kStandInShowSeconds = 0.5f;
constexpr float kTopScale = 0.9f;
constexpr float kEmptyScale = 0.78f;

// A type below 0 becomes 0 and one past the end becomes kTypes - 1, so the table lookups stay in
// range.
int clampType(int type) { return type < 0 ? 0 : type >= BonusFishNode::kTypes ? BonusFishNode::kTypes - 1 : type; }
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

const char* BonusFishNode::layoutFor(int type) { return kLayouts[clampType(type)]; }
const char* BonusFishNode::loaderFor(int type) { return kLoaders[clampType(type)]; }

BonusFishNode* BonusFishNode::create() { return eng::createAutoreleased<BonusFishNode>(); }

BonusFishNode* BonusFishNode::createFish(int type) {
    if (type != clampType(type)) {
        eng::log::error("BonusFishNode: no fish of type %d; a fish of type %d swims instead", type, clampType(type));
        type = clampType(type);
    }
    eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
    // Registered before reading, so that the reader builds a BonusFishNode for this class name.
    // The cast below fails if the root is something else.
    lib->registerNodeLoader(loaderFor(type), eng::ClassNodeLoader<BonusFishNode, eng::NodeLoader>::create());
    eng::LayoutReader reader(lib);
    eng::Node* root = reader.readNodeGraphFromFile(layoutFor(type));
    auto* fish = dynamic_cast<BonusFishNode*>(root);
    if (!fish) {
        eng::log::error("BonusFishNode: \"%s\" gave no \"%s\" fish; a plain one swims instead", layoutFor(type),
                        loaderFor(type));
        fish = create();
        if (!fish) return nullptr;
    }
    fish->initAs(type);
    return fish;
}

// Fills in whatever the layout did not assign. The sprite comes first because a new label is added
// to it.
bool BonusFishNode::initAs(int type) {
    m_type = type;
    m_anim = eng::LayoutAnimationManager::forNode(this);
    if (!m_sprite) {
        // Logged only when there is an animation manager: a plain fish has no layout and is
        // expected to lack the sprite.
        if (m_anim) eng::log::error("BonusFishNode: \"%s\" has no \"fish_spr\"", layoutFor(type));
        m_sprite = eng::Sprite::create(kPictures[type]);
        addChild(m_sprite);
    }
    if (!m_label) {
        m_label = eng::LabelBMFont::create("", "gold_font_42pt.fnt");
        m_label->setScale(0.7f);
        m_sprite->addChild(m_label, 5);
    }
    m_label->setVisible(false);
    if (m_anim)
        m_anim->setAnimationCompletedCallback([this] {
            // Other sequences, such as "over", also end here and must not count as the coin being
            // shown.
            if (m_anim->getLastCompletedSequenceName() == "showCoin") coinShown();
        });
    return true;
}

bool BonusFishNode::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("fish_spr", eng::Sprite, m_sprite);
    ENG_LAYOUT_MEMBER("fish_num", eng::LabelBMFont, m_label);
    return false;
}

// A hit also disables the fish, so asking twice gives true just once. A caller that wants to catch
// it must enable it again, as BonusFishGame::tapAt does.
bool BonusFishNode::checkIsTouch(const eng::Vec2& designPoint) {
    if (!m_enabled || !m_sprite || !isVisible()) return false;
    const eng::Vec2 p = m_sprite->convertToNodeSpace(designPoint);
    const eng::Size& s = m_sprite->getContentSize();
    if (!eng::Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
    m_enabled = false;
    return true;
}

void BonusFishNode::playIdle(float delay) {
    if (!m_anim || !m_anim->hasSequenceNamed("disappear")) return;
    // Started apart, so a row does not bob in step.
    scheduleOnce(
        "idle",
        [this](float) {
            if (!m_caught) m_anim->runAnimationsForSequenceNamed("disappear");
        },
        delay);
}

// Used for the chosen fish and for the rest of its row; only the chosen one plays sounds. Repeated
// calls do nothing.
void BonusFishNode::playCatchFishAction(int lineCount) {
    if (m_caught) return;
    m_caught = true;
    m_enabled = false;
    m_lines = lineCount;
    // An idle start still waiting would otherwise fire in the middle of the catch.
    unschedule("idle");
    if (m_anim && m_anim->hasSequenceNamed("over")) m_anim->runAnimationsForSequenceNamed("over");
    if (m_selected) {
        sound().playEffectMusic("sound_select_jar.mp3");
        const bool won = m_reward != 0;
        scheduleOnce(
            "result_sound",
            [won](float) { sound().playEffectMusic(won ? "sound_coin_safe.mp3" : "sound_coin_fail.mp3"); },
            kResultSoundDelay);
    }
    scheduleOnce(
        "coin_show", [this](float) { playShowCoin(); }, kCoinShowDelay);
}

// A reward of 6 or more gets the top picture and 0 the empty one; 5, for example, keeps the fish's
// own picture.
void BonusFishNode::playShowCoin() {
    // The coin heap and the bones are drawn larger than a fish: sized to the lane.
    if (m_reward > 5) {
        m_sprite->setTexture(kTopPicture);
        m_sprite->setScale(kTopScale);
    } else if (m_reward == 0) {
        m_sprite->setTexture(kEmptyPicture);
        m_sprite->setScale(kEmptyScale);
    }
    // The rest of the row shows what it held, a shade darker than the catch.
    if (!m_selected) m_sprite->setColor(eng::Color3B(165, 175, 200));
    if (m_label) {
        // Measured after any change of picture, so the number is centred on what is now shown.
        const eng::Size& s = m_sprite->getContentSize();
        m_label->setPosition(eng::Vec2(s.width / 2, s.height / 2));
        // Shows the win over all lines: a reward of 6 on 20 lines reads 120. Zero stays hidden.
        m_label->setString(std::to_string(m_reward * m_lines));
        m_label->setVisible(m_reward != 0);
    }
    // With the sequence, the completion callback leads to coinShown; without it, the timer below
    // does, so the game cannot wait forever.
    if (m_anim && m_anim->hasSequenceNamed("showCoin")) {
        m_anim->runAnimationsForSequenceNamed("showCoin");
        return;
    }
    scheduleOnce(
        "coin_shown", [this](float) { coinShown(); }, kStandInShowSeconds);
}

// The labels are told before the rest of the row is revealed. An empty or unchosen fish skips the
// first notification but still posts the second.
void BonusFishNode::coinShown() {
    if (m_coinShown) return;
    m_coinShown = true;
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    if (m_selected && m_reward != 0) {
        eng::LayoutReader reader;
        eng::Node* node = reader.readNodeGraphFromFile("AddCoinParticle.ccbi");
        if (auto* burst = dynamic_cast<eng::ParticleSystem*>(node)) {
            // Lets the burst remove itself when finished, since no pointer to it is kept.
            burst->setAutoRemoveOnFinish(true);
            burst->setScaleX(0.5f);
            burst->setScaleY(1.2f);
            addChild(burst, 10000);
        } else {
            eng::log::error("BonusFishNode: \"AddCoinParticle.ccbi\" is no particle system");
        }
        nc->postNotification(kUpdateLabels, this);
    }
    nc->postNotification(kShowOthers, this);
}
