/*
 * Counts the total of a finished free-spin series up on an overlay, then lets the overlay leave.
 * Loading sets up the counter, its label, the sound and the particles, and arms a fallback;
 * growNum, called by the layout's timeline or by that fallback, starts the repeating countTick.
 * The last tick schedules disappear, which runs the closing timeline if the layout has one and
 * hands back.
 */
#include "play/FreespinOver.h"

#include "bridge/AppRaterAndAdsControl.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutAnimationManager.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/ParticleSystem.h"
#include "play/GameMainLayer.h"
#include "play/PlayRecord.h"

namespace {
// The series total as the overlay counts it: a total past what 64 bits
// hold, or unreadable, counts as the largest amount.
int64_t seriesTotal(const std::string& lastWin) {
    // At most 18 digits reach stoll, and those always fit 64 bits, so it cannot throw. Longer text
    // made of digits alone, such as 19 nines, becomes INT64_MAX; empty text or text with any other
    // character is logged and counts as 0.
    if (lastWin.empty() || lastWin.size() > 18 || lastWin.find_first_not_of("0123456789") != std::string::npos) {
        if (!lastWin.empty() && lastWin.find_first_not_of("0123456789") == std::string::npos) return INT64_MAX;
        eng::log::error("FreespinOver: the last win \"%s\" is no amount; counted as 0", lastWin.c_str());
        return 0;
    }
    return std::stoll(lastWin);
}
}  // namespace

FreespinOver::~FreespinOver() = default;

FreespinOver* FreespinOver::create() { return eng::createAutoreleased<FreespinOver>(); }

FreespinOver* FreespinOver::create(GameMainLayer* owner) {
    return WinOverlay::read<FreespinOver>(kLayout, kLoaderName, [owner] {
        FreespinOver* layer = FreespinOver::create();
        if (layer) {
            layer->m_owner = owner;
            layer->setRecordName("free_spins_over");
        }
        return layer;
    });
}

bool FreespinOver::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("win_num", eng::LabelBMFont, m_winNum);
    ENG_LAYOUT_MEMBER("lab_node", eng::Node, m_labNode);
    ENG_LAYOUT_MEMBER("coin_particle", eng::Node, m_coinParticle);
    return false;
}

eng::TimelineCallback FreespinOver::onResolveTimelineCallback(eng::Ref*, const std::string& callbackName) {
    ENG_LAYOUT_TIMELINE_CALLBACK("Grow_Num", growNum);
    return {};
}

void FreespinOver::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    if (node != this) return;
    // The counter is reset before the label is made, because makeCounterLabel takes both the final
    // amount and the amount now shown from it.
    m_counter.reset(m_owner ? seriesTotal(m_owner->services().data.getLastWin()) : 0);
    m_label =
        makeCounterLabel(m_labNode ? m_labNode.get() : this, m_winNum.get(), m_counter.amount(), m_counter.shown());
    if (m_owner) m_owner->services().sound.playEffectMusic(kSound);
    eng::Node* coins = m_coinParticle ? m_coinParticle.get() : static_cast<eng::Node*>(this);
    for (const char* file : {"levelup1.plist", "levelup2.plist", "levelup3.plist"}) {
        eng::ParticleSystemQuad* p = eng::ParticleSystemQuad::create(file);
        p->setAutoRemoveOnFinish(true);
        coins->addChild(p);
    }
    armFallback(kGrowFallback, "the layout never fired Grow_Num", [this] { growNum(); });
}

void FreespinOver::growNum(eng::Node*) {
    disarmFallback();
    // The timeline and the fallback can both arrive here; the flag lets only the first of them
    // start the count.
    if (m_counting) return;
    m_counting = true;
    schedule(&FreespinOver::countTick, WinCounter::kInterval);
}

void FreespinOver::countTick(float) {
    if (m_owner) m_owner->services().sound.playEffectMusic(kTickSound);
    const int64_t v = m_counter.tick();
    if (m_label) m_label->setString(std::to_string(v));
    if (!m_counter.done()) return;
    unschedule(&FreespinOver::countTick);
    PlayRecord::counterEnded(getRecordName(), v, m_counter.ticks(), false);
    scheduleOnce(
        eng::ScheduleKey("disappear"), [this](float) { disappear(); }, kStayAfterCount);
}

void FreespinOver::disappear() {
    // Both ways out end in this closure, so the overlay hands back with or without a closing
    // timeline; above level 5 the ad call comes first.
    auto done = [this] {
        if (m_owner && m_owner->services().data.getCurrLevelIdx() > 5)
            AppRaterAndAdsControl::SharedAppRaterAndAdsControl()->appAdsLaunchedTimes(3, true);
        handBack();
    };
    eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(this);
    if (anim && anim->hasSequenceNamed(kDisappear)) {
        // The hand-back goes through a scheduled call, so it runs outside the animation manager's
        // own callback.
        anim->setAnimationCompletedCallback([this, done] {
            scheduleOnce(
                eng::ScheduleKey("gone"), [done](float) { done(); }, 0);
        });
        anim->runAnimationsForSequenceNamed(kDisappear);
        return;
    }
    eng::log::error("FreespinOver: the layout has no \"%s\" timeline; it goes at once", kDisappear);
    done();
}
