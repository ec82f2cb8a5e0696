/*
 * Makes one barrel and plays its animations: opening, the bounce of a matched pair and the fade
 * when a board is cleared. open() tells the game layer that the barrel is ready to be judged by
 * posting a notification, not by a direct call.
 */
#include "bonus/EuropePoker.h"

#include "base/NotificationCenter.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"
#include "scene/Actions.h"

EuropePoker* EuropePoker::create(int index, int value) {
    auto* n = new EuropePoker();
    if (!n->initWith("europe_barrel.png", "gold_font_42pt.fnt", eng::Vec2(0, 0))) {
        delete n;
        return nullptr;
    }
    n->m_index = index;
    n->m_value = value;
    const eng::Size& s = n->sprite()->getContentSize();
    n->label()->setPosition(eng::Vec2(s.width / 2, s.height / 2));
    n->autorelease();
    return n;
}

void EuropePoker::open() {
    // The flag is set before the animation starts, so a repeated call neither restarts it nor
    // posts a second notification.
    if (m_opened) return;
    m_opened = true;
    setZOrder(9999);
    setPicture(m_value != 0 ? "europe_barrel_value.png" : "europe_barrel_empty.png");
    setText(m_value != 0 ? std::to_string(m_value) : "");
    // The swell starts from the current scale, which depends on the board: a barrel at 0.6 grows
    // to 0.75 and returns to 0.6.
    const float base = getScaleX();
    runAction(eng::Sequence::create(eng::ScaleTo::create(kOpenSeconds / 2, base * 1.25f),
                                    eng::ScaleTo::create(kOpenSeconds / 2, base), eng::CallFunc::create([this] {
                                        // Back to the depth the board gave it, after being raised
                                        // over its neighbours while it swelled.
                                        setZOrder(100);
                                        SoundEffectControl::SharedSoundEffectControl()->playEffectMusic(
                                            "sound_coin_safe.mp3");
                                        eng::NotificationCenter::getInstance()->postNotification(kNotification, this);
                                    })));
}

void EuropePoker::over() {
    // Each up and down cancels out, so the sprite ends where it began, after 3 x 0.3 = 0.9
    // seconds.
    sprite()->runAction(eng::Repeat::create(eng::Sequence::create(eng::MoveBy::create(0.15f, eng::Vec2(0, 18)),
                                                                  eng::MoveBy::create(0.15f, eng::Vec2(0, -18))),
                                            3));
}

void EuropePoker::fadeOut() {
    setEnabled(false);
    sprite()->runAction(eng::FadeOut::create(kFadeSeconds));
    // The node waits as long as its sprite fades and then removes itself, so pointers to it should
    // not be kept.
    runAction(eng::Sequence::create(eng::DelayTime::create(kFadeSeconds), eng::RemoveSelf::create()));
}
