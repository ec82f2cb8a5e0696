/*
 * Rolls a strip of multiplier faces down behind a clipping window the size of one reel. initWith()
 * lays out the faces and starts a single action sequence that holds the sounds, the roll and the
 * pauses. Its last step is finished(), which hands the reel to the callback.
 */
#include "bonus/BonusMultipleScoreGame.h"

#include "bonus/BonusMultipleNode.h"
#include "frame/SoundEffectControl.h"
#include "nodes/ClippingRectangleNode.h"
#include "scene/Actions.h"
#include "symbols/Config.h"

BonusMultipleScoreGame* BonusMultipleScoreGame::createBonusMutipleScoreGame(const eng::Vec2& origin, Config& config) {
    auto* reel = new BonusMultipleScoreGame();
    if (reel->initWith(origin, config)) {
        reel->autorelease();
        return reel;
    }
    delete reel;
    return nullptr;
}

bool BonusMultipleScoreGame::initWith(const eng::Vec2& origin, Config& config) {
    if (!eng::Node::init()) return false;
    m_origin = origin;
    setPosition(origin);
    const float w = config.getReelWidth();
    const float h = config.getReelHeigth();
    setContentSize({w, h});
    m_clip = eng::ClippingRectangleNode::create({0, 0, w, h});
    addChild(m_clip);
    m_strip = eng::Node::create();
    m_clip->addChild(m_strip);
    const auto numbers = MultiplierReel::faces(config.getBonusMultipleResult());
    for (int i = 0; i < MultiplierReel::kFaces; ++i) {
        BonusMultipleNode* n = BonusMultipleNode::createBonusMultioleNodeByTag(numbers[static_cast<size_t>(i)]);
        // Faces are stacked upwards from the window's bottom edge, so moving the strip down brings
        // the higher indexes into view.
        n->setPosition(w * 0.5f, MultiplierReel::kFaceSpacing * static_cast<float>(i));
        m_strip->addChild(n);
        m_faces[static_cast<size_t>(i)] = n;
    }
    SoundEffectControl* sound = SoundEffectControl::SharedSoundEffectControl();
    // The steps last 1.0 + 2.0 + 0.5 seconds, so finished() comes about 3.5 seconds after the
    // start. The callback has to be set before then.
    m_strip->runAction(eng::Sequence::create({
        eng::DelayTime::create(kStartDelay),
        eng::CallFunc::create([sound] { sound->playEffectMusic("bonusReelSound.mp3"); }),
        eng::MoveBy::create(kRollSeconds, {0, -MultiplierReel::kTravel}),
        eng::CallFunc::create([sound] { sound->playEffectMusic("coinflow_bell_ding.mp3"); }),
        eng::DelayTime::create(kEndPause),
        eng::CallFunc::create([this] { finished(); }),
    }));
    return true;
}

void BonusMultipleScoreGame::finished() {
    // The flag is set even when no callback is there, so one that is set later is not called.
    if (m_called) return;
    m_called = true;
    if (m_callback) m_callback(this);
}
