/*
 * Shows a card through the inherited sprite and label and animates it with action sequences.
 * initCard() must run first, since flip() reads the picture names it stores.
 */
#include "bonus/BonusCardNode.h"

#include <cstdio>

#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"
#include "scene/Actions.h"

bool BonusCardNode::initCard(const std::string& back, const std::string& faceFormat) {
    m_back = back;
    m_faceFormat = faceFormat;
    if (!initWith(back, "gold_font_42pt.fnt", eng::Vec2(0, 0))) return false;
    const eng::Size& s = sprite()->getContentSize();
    // The number sits low on the card: on a 200-high back its centre is at 36.
    label()->setPosition(eng::Vec2(s.width / 2, s.height * 0.18f));
    label()->setScale(0.8f);
    return true;
}

// The picture is swapped while the sprite is 2% wide, which hides the change. isFaceUp() therefore
// reports the old side for the first 0.25 s, and onDone follows at 0.36 s. A value of 0 or less
// leaves the face without a number.
void BonusCardNode::flip(std::function<void()> onDone) {
    eng::Sprite* s = sprite();
    s->runAction(eng::Sequence::create(eng::ScaleTo::create(kToEdge, 0.02f, 1.0f), eng::CallFunc::create([this] {
                                           m_faceUp = !m_faceUp;
                                           if (m_faceUp) {
                                               char name[64];
                                               std::snprintf(name, sizeof name, m_faceFormat.c_str(), m_type);
                                               setPicture(name);
                                               setText(m_value > 0 ? std::to_string(m_value) : "");
                                           } else {
                                               setPicture(m_back);
                                               setText("");
                                           }
                                       }),
                                       eng::ScaleTo::create(kFromEdge, 1.0f, 1.0f),
                                       eng::CallFunc::create(std::move(onDone))));
}

// Three pulses of 0.4 s make 1.2 s before onDone. once() builds a new sequence per call, so no
// action object is used twice in the chain.
void BonusCardNode::pulse(std::function<void()> onDone) {
    auto once = [] {
        return eng::Sequence::create(eng::ScaleTo::create(kPulse, 1.2f), eng::ScaleTo::create(kPulse, 1.0f));
    };
    runAction(eng::Sequence::create(once(), once(), once(), eng::CallFunc::create(std::move(onDone))));
}
