// The classic machines' x N reel: 25 faces that roll down through one reel's
// window and stop with the drawn multiplier (Config::getBonusMultipleResult)
// in it, then call the classic screen back with the reel.
#pragma once
#include <array>
#include <functional>

#include "bonus/models/MultiplierReel.h"
#include "scene/Node.h"

namespace eng {
class ClippingRectangleNode;
}
class BonusMultipleNode;
class Config;

class BonusMultipleScoreGame : public eng::Node {
public:
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kRollSeconds = 2.0f;
    static constexpr float kEndPause = 0.5f;

    // The reel at `origin` (world coordinates of the reel it covers), sized
    // and showing the multiplier of `config`.
    static BonusMultipleScoreGame* createBonusMutipleScoreGame(const eng::Vec2& origin, Config& config);
    void setCallBackFunc(std::function<void(eng::Node*)> fn) { m_callback = std::move(fn); }
    const char* getClassName() const override { return "BonusMultipleScoreGame"; }

    const eng::Vec2& origin() const { return m_origin; }
    BonusMultipleNode* face(int i) const { return m_faces[static_cast<size_t>(i)]; }
    eng::Node* strip() const { return m_strip; }

private:
    bool initWith(const eng::Vec2& origin, Config& config);
    void finished();

    eng::Vec2 m_origin;
    eng::ClippingRectangleNode* m_clip = nullptr;
    eng::Node* m_strip = nullptr;
    std::array<BonusMultipleNode*, MultiplierReel::kFaces> m_faces{};
    std::function<void(eng::Node*)> m_callback;
    bool m_called = false;
};
