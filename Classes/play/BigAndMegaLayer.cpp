/*
 * Runs the win overlay from loading to hand-back. The factory records the kind, starts the music
 * and reads the layout, whose members and callbacks are bound by name; onNodeLoaded then primes
 * the counter. The timeline's callback, or the fallback timer, starts countTick, and either the
 * last tick or a tap ends in countDone, which reveals the share menu. Share and close both lead
 * through a short delay to disappear. One-way flags keep a stage from running twice, since
 * timeline, timer, touch and keys may arrive in varying order.
 */
#include "play/BigAndMegaLayer.h"

#include "base/NotificationCenter.h"
#include "bridge/AppRaterAndAdsControl.h"
#include "bridge/JniGameForAndroidNS.h"
#include "data/CsvUtil.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Menu.h"
#include "platform/KeyValueStore.h"
#include "play/GameMainLayer.h"
#include "play/ParticleCoin3DLayer.h"
#include "play/PlayRecord.h"
#include "symbols/Config.h"
#include "symbols/GameLineLogic.h"

namespace {
// Shared by all overlays, so the kind outlives the one that set it; it is 0 until a mega win is
// requested.
int& lastKindFlag() {
    static int kind = 0;
    return kind;
}
constexpr const char* kAppRateKey = "app_rate_new";
constexpr const char* kAfterRate = "msg_big_mega_win_after_rate";
}  // namespace

int BigAndMegaLayer::lastKind() { return lastKindFlag(); }

BigAndMegaLayer::~BigAndMegaLayer() = default;

BigAndMegaLayer* BigAndMegaLayer::create() { return eng::createAutoreleased<BigAndMegaLayer>(); }

BigAndMegaLayer* BigAndMegaLayer::create(GameMainLayer* owner, SymbolLinkTypeTag kind) {
    // Any kind other than EFFECT_MEGAWIN is treated as a big win.
    const bool mega = kind == EFFECT_MEGAWIN;
    // Set before the layout is read, so a failed read still changes what lastKind returns.
    lastKindFlag() = mega ? 1 : 0;
    // As music: it follows the music switch and replaces the machine's.
    if (owner) owner->services().sound.playBackgroudMusic(mega ? kMegaSound : kBigSound, false);
    return WinOverlay::read<BigAndMegaLayer>(mega ? kMegaLayout : kBigLayout, kLoaderName, [owner, mega] {
        BigAndMegaLayer* layer = BigAndMegaLayer::create();
        if (layer) {
            layer->m_owner = owner;
            layer->m_kind = mega ? 1 : 0;
            layer->setRecordName(mega ? "mega_win" : "big_win");
            layer->setModal(true);
        }
        return layer;
    });
}

bool BigAndMegaLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("win_num", eng::LabelBMFont, m_winNum);
    ENG_LAYOUT_MEMBER("lab_node", eng::Node, m_labNode);
    ENG_LAYOUT_MEMBER("coin_particle", eng::Node, m_coinParticle);
    ENG_LAYOUT_MEMBER("menu_share", eng::Menu, m_menuShare);
    return false;
}

eng::MenuSelector BigAndMegaLayer::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    ENG_LAYOUT_MENU_SELECTOR("buttonshare", buttonShare);
    ENG_LAYOUT_MENU_SELECTOR("buttonclose", buttonClose);
    return {};
}

eng::TimelineCallback BigAndMegaLayer::onResolveTimelineCallback(eng::Ref*, const std::string& callbackName) {
    ENG_LAYOUT_TIMELINE_CALLBACK("Grow_Num", growNum);
    return {};
}

void BigAndMegaLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Acts for the overlay's own node alone, so a child node passed in here does not reset the
    // counter or the timers.
    if (node != this) return;
    if (m_menuShare) {
        m_menuShare->setTouchPriority(kMenuPriority);
        m_menuShare->setVisible(false);
    }
    const int64_t amount = m_owner ? m_owner->services().data.getBigOrMegaWinNum() : 0;
    m_counter.reset(amount);
    // Without lab_node the label hangs on the overlay itself.
    m_label = makeCounterLabel(m_labNode ? m_labNode.get() : this, m_winNum.get(), amount, m_counter.shown());
    scheduleOnce(
        eng::ScheduleKey("coins"),
        [this](float) {
            if (ParticleCoin3DLayer* coins = ParticleCoin3DLayer::create(PARTICLE_TYPE_BIG_WIN))
                (m_coinParticle ? m_coinParticle.get() : static_cast<eng::Node*>(this))->addChild(coins);
        },
        kCoinsDelay);
    // If the timeline stays silent for 5 s the count starts anyway; otherwise the share menu would
    // stay hidden until a tap or key.
    armFallback(kGrowFallback, "the layout never fired Grow_Num", [this] { growNum(); });
}

void BigAndMegaLayer::growNum(eng::Node*) {
    disarmFallback();
    // A tap before the timeline's callback has already set m_counted, so a late callback starts
    // nothing; m_growing stops a second callback from scheduling the tick again.
    if (m_counted || m_growing) return;
    m_growing = true;
    schedule(&BigAndMegaLayer::countTick, WinCounter::kInterval);
}

void BigAndMegaLayer::countTick(float) {
    if (m_owner) m_owner->services().sound.playEffectMusic(kTickSound);
    const int64_t v = m_counter.tick();
    if (m_label) m_label->setString(std::to_string(v));
    if (m_counter.done()) countDone(false);
}

void BigAndMegaLayer::countDone(bool skipped) {
    unschedule(&BigAndMegaLayer::countTick);
    // The end is recorded once: a first tap after the count has run out comes here again and goes
    // no further.
    if (m_counted) return;
    m_counted = true;
    if (m_menuShare) m_menuShare->setVisible(true);
    // A skipped count reports 0 ticks, however many had run before the tap.
    PlayRecord::counterEnded(getRecordName(), m_counter.shown(), skipped ? 0 : m_counter.ticks(), skipped);
}

void BigAndMegaLayer::onTap() {
    if (m_touched) return;
    m_touched = true;
    m_counter.finish();
    if (m_label) m_label->setString(std::to_string(m_counter.shown()));
    countDone(true);
}

void BigAndMegaLayer::onKey() {
    if (!m_counted)
        onTap();
    else
        buttonClose();
}

void BigAndMegaLayer::buttonClose(eng::Ref*) {
    if (m_closePressed) return;
    m_closePressed = true;
    // Queued before the owner check, so an overlay without an owner still closes.
    scheduleOnce(
        eng::ScheduleKey("disappear"), [this](float) { disappear(); }, kCloseDelay);
    if (!m_owner) return;
    const GameMainLayer::Services& s = m_owner->services();
    const long level = s.data.getCurrLevelIdx();
    // With the flag set, level 6 and up goes to the rater; without it, level 5 and up posts the
    // notification. At level 5 the flag therefore decides between nothing and the notification.
    if (s.store.getBoolForKey(kAppRateKey)) {
        if (level > 5) AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->appAdsLaunchedTimes(3, true);
    } else if (level > 4) {
        eng::NotificationCenter::getInstance()->postNotification(kAfterRate);
    }
}

void BigAndMegaLayer::buttonShare(eng::Ref*) {
    if (m_sharePressed) return;
    m_sharePressed = true;
    // Without an owner the text names a bet of 0 and the picture path has no server in front.
    long long totalBet = 0;
    std::string server;
    if (m_owner) {
        totalBet = m_owner->totalBet();
        server = m_owner->services().store.getStringForKey("prom_picture_server");
    }
    const std::string text = "Won " + std::to_string(m_counter.shown()) + " Coins from a " + std::to_string(totalBet) +
                             " Coins bet .Play Deze Dadade now!";
    eng::log::info("%s", text.c_str());
    const char* picture =
        lastKind() == 0 ? "/Quillomar/FacebookProm/bigwin.jpg" : "/Quillomar/FacebookProm/megawin.jpg";
    JniGameForAndroidNS::fbShare(server + picture, text);
    scheduleOnce(
        eng::ScheduleKey("disappear"), [this](float) { disappear(); }, kCloseDelay);
}

void BigAndMegaLayer::disappear() {
    // The win sound was played as music in place of the machine's, so while free spins remain
    // their music is started again before the screen takes over.
    if (m_owner && m_owner->services().lines.getFreeSpinCount() > 0)
        m_owner->services().sound.playFreeSpinBackMusic(m_owner->services().data.getCurrLevelFreeSpinMusic());
    handBack();
}
