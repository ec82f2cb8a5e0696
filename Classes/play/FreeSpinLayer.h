// Free spins awarded: "FreeSpinNum.ccbi" with "scatter.mp3", the "freenum"
// picture "free_<n>.png" of the spins this trigger awards; hands back when
// its timeline has played (at once when it has none).
#pragma once
#include "base/Ref.h"
#include "play/WinOverlay.h"

namespace eng {
class Sprite;
}
class GameMainLayer;

class FreeSpinLayer : public WinOverlay {
public:
    static constexpr const char* kLoaderName = "FreeSpins";
    static constexpr const char* kLayout = "FreeSpinNum.ccbi";
    static constexpr const char* kSound = "scatter.mp3";

    static FreeSpinLayer* create(GameMainLayer* owner);
    static FreeSpinLayer* create();
    ~FreeSpinLayer() override;
    const char* getClassName() const override { return "FreeSpinLayer"; }
    bool onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader*) override;
    eng::Sprite* getFreeNum() const { return m_freeNum.get(); }

private:
    GameMainLayer* m_owner = nullptr;
    eng::RefPtr<eng::Sprite> m_freeNum;
};
