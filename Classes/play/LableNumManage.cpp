/*
 * Animates a label's amount by adding a fixed step on a timer until it meets the target.
 * setTTFlableIncrease finds the label's text interface, ends rival counters, works out the step
 * and starts the timer; each tick then adds, compares and draws. Finishing goes through endAll,
 * which drops the label and takes the node out. The list from running() is shared between
 * counters, so that one can find another on the same label.
 */
#include "play/LableNumManage.h"

#include <algorithm>

#include "base/Log.h"
#include "data/DataCenter.h"
#include "data/NumAddAndSub.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"

LableNumManage* LableNumManage::create() { return eng::createAutoreleased<LableNumManage>(); }

// The list holds raw pointers, so a counter destroyed in mid-count, without endAll, must still
// take itself out.
LableNumManage::~LableNumManage() {
    auto& list = running();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<LableNumManage*>& LableNumManage::running() {
    static std::vector<LableNumManage*> list;  // main thread only
    return list;
}

void LableNumManage::setTTFlableIncrease(eng::Node* label, const std::string& from, const std::string& to) {
    unschedule(&LableNumManage::StrlableIncreaseUpdate);
    m_counting = false;
    m_text = nullptr;
    if (auto* atlas = dynamic_cast<eng::LabelAtlas*>(label)) {
        m_text = atlas;
        m_colon = true;
    } else if (auto* bm = dynamic_cast<eng::LabelBMFont*>(label)) {
        m_text = bm;
        m_colon = false;
    } else if (auto* ttf = dynamic_cast<eng::LabelTTF*>(label)) {
        m_text = ttf;
        m_colon = false;
    }
    if (!m_text) {
        eng::log::error("LableNumManage: %s is not a label; nothing to count",
                        label ? label->getClassName() : "a null node");
        endAll();
        return;
    }
    m_label = label;

    // Two counters on one label would fight, and the older one could end
    // last and leave a stale amount showing.
    auto& list = running();
    // Loops over a copy, because endAll erases the other counter from the real list.
    for (LableNumManage* other : std::vector<LableNumManage*>(list))
        if (other != this && other->m_label.get() == label) other->endAll();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);

    NumAddAndSub* num = NumAddAndSub::SharedNumAddAndSub();
    m_current = NumAddAndSub::canonicalCoin(from, "a counter's start");
    m_target = NumAddAndSub::canonicalCoin(to, "a counter's target");
    // From 100, a target of 109 differs by "9" and is shown at once; 110 differs by "10" and is
    // counted.
    const std::string difference = num->subNumber(m_target, m_current);
    // Down, no change, or a single digit: nothing worth animating.
    if (difference == NumAddAndSub::kCoinNull || difference.size() < 2) {
        m_current = m_target;
        m_step = "0";
        show(m_target);
        endAll();
        return;
    }
    // Two digits or more make the step at least 1, so the count moves on: 1000 to 1250 differs by
    // 250 and takes ten steps of 25.
    m_step = num->divideTenNum(difference);
    m_counting = true;
    schedule(&LableNumManage::StrlableIncreaseUpdate, kTickInterval);
}

void LableNumManage::StrlableIncreaseUpdate(float) {
    if (!m_counting) return;
    m_current = NumAddAndSub::SharedNumAddAndSub()->addNumber(m_current, m_step);
    const bool done = NumAddAndSub::compare(m_current, m_target) >= 0;
    if (done) m_current = m_target;
    show(m_current);
    // Comes after show(), since endAll clears m_text and nothing could be drawn any more.
    if (done) endAll();
}

void LableNumManage::show(const std::string& amount) {
    if (m_text) m_text->setString(DataCenter::groupDigits(amount, m_colon));
}

void LableNumManage::endAll() {
    m_counting = false;
    unschedule(&LableNumManage::StrlableIncreaseUpdate);
    auto& list = running();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_text = nullptr;
    m_label.reset();
    if (isRunning() && getParent()) {
        // May destroy this node, so no member is touched after it.
        removeFromParent();
        return;
    }
    // Finished before it was added: leave as soon as it enters.
    m_removeOnEnter = true;
}

void LableNumManage::onEnter() {
    eng::Node::onEnter();
    // Removal waits for a timer, so the node does not leave its parent while it is still entering.
    if (m_removeOnEnter) scheduleOnce(&LableNumManage::removeSelf, 0);
}

void LableNumManage::removeSelf(float) {
    if (getParent()) removeFromParent();
}
