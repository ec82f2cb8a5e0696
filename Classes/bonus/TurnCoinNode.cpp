/*
 * Animates one coin and reports its side. The coin spins first and shows a side only when reveal
 * is called; the callback that turn runs at its end is the place to do so. Motion is split in two:
 * the throw, the tints and the fade play on the sprite, while the shake, the drift and the closing
 * callbacks run on the node itself.
 */
#include "bonus/TurnCoinNode.h"

#include "base/NotificationCenter.h"
#include "frame/SoundEffectControl.h"
#include "nodes/Sprite.h"
#include "scene/Actions.h"

TurnCoinNode* TurnCoinNode::create() {
    auto* n = new TurnCoinNode();
    if (!n->initWith("turn_coin_back.png", "gold_font_42pt.fnt", eng::Vec2(60, 60))) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

void TurnCoinNode::turn(std::function<void()> onTurned) {
    eng::Sprite* s = sprite();
    // Four squashes and stretches share the jump's time, 0.6 s / 4 = 0.15 s each, so the spin ends
    // just as the coin lands.
    const float half = kTurnSeconds / 4;
    // Up, spinning on its edge twice, and down again.
    s->runAction(eng::Spawn::create(
        eng::JumpBy::create(kTurnSeconds, eng::Vec2(), 90, 1),
        eng::Sequence::create(eng::ScaleTo::create(half, 0.05f, 1.0f), eng::ScaleTo::create(half, 1.0f, 1.0f),
                              eng::ScaleTo::create(half, 0.05f, 1.0f), eng::ScaleTo::create(half, 1.0f, 1.0f))));
    runAction(eng::Sequence::create(eng::DelayTime::create(kTurnSeconds), eng::CallFunc::create(std::move(onTurned))));
}

void TurnCoinNode::reveal(int kind) {
    // Set before anything is posted, because listeners get this coin and read its kind. Any value
    // but 1 takes the stone path.
    m_kind = kind;
    eng::Sprite* s = sprite();
    if (kind == 1) {
        setPicture("coin_gold.png");
        s->setColor(eng::Color3B(255, 240, 160));
        s->runAction(eng::TintTo::create(0.5f, 255, 255, 255));
        SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_coin_safe.mp3");
        eng::NotificationCenter::getInstance()->postNotification(kNotification, this);
        return;
    }
    setPicture("coin_stone.png");
    s->runAction(eng::TintTo::create(0.5f, 200, 200, 210));
    SoundEffectControl::SharedSoundEffectControl()->playEffectMusic("sound_coin_fail.mp3");
    // "cut": a short shake as the stone cracks.
    const float q = kCutSeconds / 5;
    // Five swings of 0.1 s each, ending upright at 0 degrees; the notification goes out only after
    // the last.
    runAction(eng::Sequence::create(eng::RotateTo::create(q, -12), eng::RotateTo::create(q, 10),
                                    eng::RotateTo::create(q, -6), eng::RotateTo::create(q, 4),
                                    eng::RotateTo::create(q, 0), eng::CallFunc::create([this] {
                                        eng::NotificationCenter::getInstance()->postNotification(kNotification, this);
                                    })));
}

void TurnCoinNode::breakApart(int which, std::function<void()> onDone) {
    // 0 drifts left and any other number right, so a pair given 0 and 1 flies apart.
    const float dir = which == 0 ? -1.0f : 1.0f;
    sprite()->runAction(eng::FadeOut::create(kBreakSeconds));
    runAction(eng::Sequence::create(eng::Spawn::create(eng::MoveBy::create(kBreakSeconds, eng::Vec2(dir * 40, -30)),
                                                       eng::RotateBy::create(kBreakSeconds, dir * 90)),
                                    eng::CallFunc::create(std::move(onDone))));
}
