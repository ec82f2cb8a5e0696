/*
 * Shows the daily reward ladder as a modal dialog, pays out the step of the day and closes itself.
 * create() builds the dialog: reading the layout fills the node slots through onAssignMember(),
 * and markLadder() then dresses them for today. The collect button and Enter both lead to
 * collect(), which lets DailyReward decide on the payment, starts the sparks and the closing
 * animation, and ends in finish(). collectWithoutDialog() makes the same payment and sends the
 * same notifications with no layer at all. The time is fixed at creation, so the step shown and
 * the step paid are judged by the same moment.
 */
#include "rewards/DailyRewardLayer.h"

#include <nlohmann/json.hpp>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "base/Value.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelProtocol.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "nodes/SpriteFrameCache.h"

namespace {

const eng::Color3B kTodayText(148, 17, 0);
constexpr const char* kTodayDayBg = "daily_day_bg3.png";
constexpr const char* kTodayPrizeBg = "daily_coin_bg2.png";

// Members "day1" ... "day7" and the like: the index 0-6, or -1.
int indexOf(const std::string& name, const char* prefix) {
    // Exactly one character may follow the prefix. With prefix "day", "day3" gives 2, while
    // "day_bg3" is too long and "day8" is out of range, so both give -1.
    const std::string p = prefix;
    if (name.size() != p.size() + 1 || name.compare(0, p.size(), p) != 0) return -1;
    const char d = name.back();
    return d >= '1' && d <= '7' ? d - '1' : -1;
}

}  // namespace

DailyRewardLayer::DailyRewardLayer(DataCenter& data, int64_t now) : m_data(data), m_now(now), m_rules(data) {}

DailyRewardLayer::~DailyRewardLayer() = default;

DailyRewardLayer* DailyRewardLayer::create() {
    return create(*DataCenter::SharedDataCenter(), DataCenter::getCurrSystemTime());
}

DailyRewardLayer* DailyRewardLayer::create(DataCenter& data, int64_t now) {
    auto* layer = new DailyRewardLayer(data, now);
    // Nothing else holds the layer before autorelease(), so a failed build is deleted directly.
    if (!layer->init() || !layer->build()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DailyRewardLayer::build() {
    // Loaded first because markLadder() picks frames by name.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    m_step = m_rules.stepFor(m_now);
    eng::LayoutReader reader;
    m_root = reader.readNodeGraphFromFile(kLayout, this);
    // Without its menu the dialog could not be collected by touch, so it counts as failed and
    // create() returns null.
    if (!m_root || !m_menu) {
        eng::log::error("DailyRewardLayer: \"%s\" gave no ladder with a collect menu", kLayout);
        return false;
    }
    addChild(m_root);
    setTouchMode(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    markLadder();
    eng::log::info("daily reward: the ladder opens on day %d", m_step + 1);
    eng::recordEvent("daily_reward_shown", nlohmann::json{{"day", m_step + 1}});
    return true;
}

// Needs m_step and the bound members, so it runs after the layout is read. Slots the layout left
// empty are skipped one by one.
void DailyRewardLayer::markLadder() {
    for (int i = 0; i < DailyReward::kSteps; ++i) {
        if (auto* l = dynamic_cast<eng::LabelProtocol*>(m_prizeLabel[i])) l->setString(DailyReward::prizeText(i));
        if (m_check[i]) m_check[i]->setVisible(m_rules.stepDone(m_now, i));
    }
    const int i = m_step;
    if (m_dayLabel[i]) m_dayLabel[i]->setColor(kTodayText);
    if (m_prizeLabel[i]) m_prizeLabel[i]->setColor(kTodayText);
    if (auto* bg = dynamic_cast<eng::Sprite*>(m_prizeBg[i])) bg->setSpriteFrame(kTodayPrizeBg);
    // Every card of today is lit, the first and the seventh too, so today
    // reads at a glance.
    if (auto* bg = dynamic_cast<eng::Sprite*>(m_dayBg[i])) bg->setSpriteFrame(kTodayDayBg);
    // The frame is numbered from one: step 2 shows "daily_day3.png".
    if (auto* total = dynamic_cast<eng::Sprite*>(m_totalDays))
        total->setSpriteFrame("daily_day" + std::to_string(i + 1) + ".png");
    // The tags stand over the cards, whose parent is the tags' parent.
    auto over = [](eng::Node* tag, eng::Node* card) {
        if (!tag || !card || !card->getParent()) return;
        // Takes only the horizontal position from the card's parent; the tag keeps the height the
        // layout gave it.
        tag->setPosition({card->getParent()->getPosition().x, tag->getPosition().y});
    };
    over(m_todayTag, m_dayBg[i]);
    // On the last step tomorrow wraps round to the first card.
    over(m_tomorrowTag, m_dayBg[(i + 1) % DailyReward::kSteps]);
}

bool DailyRewardLayer::onAssignMember(eng::Ref*, const std::string& name, eng::Node* node) {
    struct Group {
        const char* prefix;
        eng::Node** slots;
    };
    // The order of the groups does not matter although "day" begins "day_bg" too, because
    // indexOf() checks the full length.
    const Group groups[] = {{"day_bg", m_dayBg},
                            {"reward_bg", m_prizeBg},
                            {"day", m_dayLabel},
                            {"reward", m_prizeLabel},
                            {"check", m_check}};
    for (const Group& g : groups) {
        const int i = indexOf(name, g.prefix);
        if (i >= 0) {
            g.slots[i] = node;
            return true;
        }
    }
    if (name == "menu") {
        // On a wrong type m_menu is not set, which build() then reports as a failure. The name
        // still counts as handled.
        if (auto* menu = dynamic_cast<eng::Menu*>(node)) {
            menu->setTouchPriority(kMenuTouchPriority);
            m_menu = menu;
        } else {
            eng::log::error("DailyRewardLayer: member 'menu' is a %s, not a menu", node->getClassName());
        }
        return true;
    }
    if (name == "total_days") {
        m_totalDays = node;
        return true;
    }
    if (name == "today_tag") {
        m_todayTag = node;
        return true;
    }
    if (name == "tomorrow_tag") {
        m_tomorrowTag = node;
        return true;
    }
    return false;
}

eng::MenuSelector DailyRewardLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    if (selectorName == "collect") return [this](eng::Ref*) { collect(); };
    return {};
}

void DailyRewardLayer::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter) collect();
}

// Shared by the dialog and collectWithoutDialog(), so both report a payment alike. The day is sent
// counted from one, the step being counted from zero.
void DailyRewardLayer::announce(const DailyReward::Collection& c) {
    eng::recordEvent(kEvent, nlohmann::json{{"day", c.step + 1},
                                            {"coins", c.prize.coins},
                                            {"diamonds", c.prize.diamonds},
                                            {"balance", c.coinsAfter},
                                            {"diamond_balance", c.diamondsAfter}});
    // The text tells listeners whether diamonds were part of the prize; it is "false" for coins
    // alone.
    eng::NotificationCenter::getInstance()->postNotification(
        "update_coin_diamond", eng::String::create(c.prize.diamonds > 0 ? "true" : "false"));
}

void DailyRewardLayer::collect() {
    // Set at the first press, so further presses or Enter during the closing animation do nothing.
    if (m_collected) return;
    m_collected = true;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kSound);
    // The rules pay once per date whatever the dialog thinks.
    if (const auto c = m_rules.collect(m_now)) {
        playSparks();
        // The check appears on the step just paid, except on the last one, where it is hidden.
        if (m_check[c->step]) m_check[c->step]->setVisible(c->step != DailyReward::kSteps - 1);
        announce(*c);
    }
    if (auto* menu = dynamic_cast<eng::Menu*>(m_menu)) menu->setEnabled(false);
    eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(m_root);
    // Without a running "disappear" sequence no completion would ever be reported, so the dialog
    // finishes at once. Either way it closes, even if nothing was paid.
    if (anim && anim->runAnimationsForSequenceNamed("disappear")) {
        anim->setAnimationCompletedCallback([this] { finish(); });
    } else {
        finish();
    }
}

void DailyRewardLayer::playSparks() {
    eng::Node* at = m_prizeBg[m_step];
    if (!at || !at->getParent()) return;
    eng::LayoutReader reader;
    eng::Node* sparks = reader.readNodeGraphFromFile(kParticleLayout);
    if (!sparks) {
        eng::log::error("DailyRewardLayer: no sparks from \"%s\"", kParticleLayout);
        return;
    }
    // Beside the dialog, just over it: the dialog goes before the sparks
    // have fallen.
    const eng::Vec2 world = at->getParent()->convertToWorldSpace(at->getPosition());
    // A layer without a parent carries the sparks itself. The position goes through world space
    // because the card and the host have different coordinates.
    eng::Node* host = getParent() ? getParent() : this;
    sparks->setPosition(host->convertToNodeSpace(world));
    // Beside the dialog the offset counts from the dialog's own order; inside it, from 0.
    host->addChild(sparks, (host == this ? 0 : getZOrder()) + kParticleZ);
}

void DailyRewardLayer::finish() {
    if (m_finished) return;
    m_finished = true;
    // A listener or the removal below may drop the last reference. The retain keeps the object
    // valid until the release, after which no member may be touched.
    retain();
    eng::NotificationCenter::getInstance()->postNotification("after_daily_reward");
    removeFromParent();
    release();
}

bool DailyRewardLayer::collectWithoutDialog(DataCenter& data, int64_t now) {
    DailyReward rules(data);
    const auto c = rules.collect(now);
    // Nothing was due: no sound, no notification. This differs from the dialog, which posts
    // "after_daily_reward" on closing in any case, so callers must carry on by themselves when
    // they get false.
    if (!c) return false;
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(kSound);
    announce(*c);
    eng::NotificationCenter::getInstance()->postNotification("after_daily_reward");
    return true;
}
