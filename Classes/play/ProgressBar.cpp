/*
 * Keeps a slider in step with the player's experience and animates each gain. A gain enters
 * through updateProgress, which adds it to the store, or through noteProgress, when the store
 * already has it; showProgressBarEffect then plays the move from the old value with the star.
 * After a level-up m_need changes at once, but the slider keeps its old maximum until
 * updataLeveUpProgBar is called.
 */
#include "play/ProgressBar.h"

#include <algorithm>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "nodes/ControlSlider.h"
#include "nodes/Sprite.h"
#include "scene/Actions.h"

ProgressBar* ProgressBar::create(DataCenter* data) { return eng::createAutoreleased<ProgressBar>(data); }

bool ProgressBar::init(DataCenter* data) {
    m_data = data;
    m_experience = this->data().getCurrLevelExper();
    m_experienceBefore = m_experience;
    m_need = levelNeed();
    m_bar = eng::ControlSlider::create(kTrackPicture, kFillPicture, kThumbPicture);
    if (!m_bar) return false;
    m_bar->setAnchorPoint({0, 0.5f});
    m_bar->setMinimumValue(0);
    m_bar->setMaximumValue(static_cast<float>(m_need));
    showValue(m_experience);
    m_bar->setTouchEnabled(false);
    addChild(m_bar);
    return true;
}

DataCenter& ProgressBar::data() const { return m_data ? *m_data : *DataCenter::SharedDataCenter(); }

bool ProgressBar::gainExperience(int cost) {
    return data().addCurrLevelExper(DataCenter::getSpinExperience(cost));
}

long long ProgressBar::levelNeed() const { return data().getCurrLevelRow().lNeedExperience; }

void ProgressBar::showValue(long long v) { m_bar->setValue(static_cast<float>(v)); }

void ProgressBar::setProScale(float s) {
    m_scale = s;
    m_bar->setScaleX(s);
}

eng::Size ProgressBar::getproBarSize() const { return m_bar->getContentSize(); }

bool ProgressBar::updateProgress(int cost) {
    if (cost < 0) {
        eng::log::error("ProgressBar: spin cost %d taken as 0", cost);
        cost = 0;
    }
    // The bar's state first (the store still holds the old experience).
    noteProgress(cost, false);
    m_levelled = gainExperience(cost);
    m_experience = data().getCurrLevelExper();
    if (m_levelled) m_need = levelNeed();
    return m_levelled;
}

void ProgressBar::noteProgress(int cost, bool levelled) {
    if (cost < 0) cost = 0;
    // A gain while the last one still animates: that animation stops where
    // it had got to (after a level-up, on the surplus).
    if (m_tickCount > 0)
        showValue(m_levelled ? data().getCurrLevelExper() : m_experienceBefore + m_tickCount * m_tickStep);
    // Without this a tick left over from the last gain would go on moving the bar with the new
    // step.
    unschedule(&ProgressBar::playProgMoveAnima);

    m_tickCount = 0;
    // Whole thousands only: a cost of 25000 gives steps of 25, so ten ticks move 250; a cost of
    // 999 gives 0, and the bar stands still until the last tick sets the store's value.
    m_tickStep = cost / 1000;
    // m_experience still holds the total from the previous gain here, so it must be saved before
    // the store is read again.
    m_experienceBefore = m_experience;
    m_levelled = levelled;
    m_experience = data().getCurrLevelExper();
    if (m_levelled) m_need = levelNeed();
}

void ProgressBar::showProgressBarEffect() {
    scheduleOnce(&ProgressBar::addPorgStar, kStarDelay);
    m_tickCount = 0;
    schedule(&ProgressBar::playProgMoveAnima, kTickInterval);
}

void ProgressBar::playProgMoveAnima(float) {
    ++m_tickCount;
    showValue(m_experienceBefore + static_cast<long long>(m_tickCount) * m_tickStep);
    if (m_tickCount < kTicks) return;
    m_tickCount = 0;
    // The steps drop the cost's last three digits; end on the exact amount
    // (after a level-up: the surplus, still in the old range).
    showValue(data().getCurrLevelExper());
    unschedule(&ProgressBar::playProgMoveAnima);
}

void ProgressBar::addPorgStar(float) {
    removeChildByTag(kStarTag);
    const float width = m_bar->getContentSize().width * m_scale;
    // A level-up sends the star to the right end. Otherwise 100 of 250 on a bar 400 wide at scale
    // 0.5 gives 0.4 * 200 = 80. A need of 0 puts it at the left end.
    double share = 1.0;
    if (!m_levelled) share = m_need > 0 ? static_cast<double>(m_experience) / static_cast<double>(m_need) : 0.0;
    share = std::clamp(share, 0.0, 1.0);
    eng::Sprite* star = eng::Sprite::create(kStarPicture);
    // Grows from nothing and shrinks back to nothing; the invisible sprite stays a child until the
    // next star replaces it by its tag.
    star->setScale(0);
    star->setPosition(static_cast<float>(share * width), 0);
    addChild(star, 1, kStarTag);
    using namespace eng;
    star->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.4f, 1.4f), RotateTo::create(0.45f, -720)),
                                     Spawn::create(ScaleTo::create(0.4f, 0), RotateTo::create(0.45f, 720))));
}

void ProgressBar::updataLeveUpProgBar() {
    m_need = levelNeed();
    m_experience = data().getCurrLevelExper();
    // The maximum is raised before the value is set, so the surplus is shown against the new
    // level's range.
    m_bar->setMaximumValue(static_cast<float>(m_need));
    showValue(m_experience);
}
