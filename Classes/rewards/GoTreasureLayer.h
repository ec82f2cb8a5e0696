// The treasure offer of the play screen when the balance cannot pay a spin:
// Treasure (Return) leaves the machine for the treasure screen, the cross
// (Escape) closes it.
#pragma once
#include <functional>

#include "frame/LayoutDialog.h"

class GoTreasureLayer : public LayoutDialog {
public:
    static constexpr const char* kLayout = "GoTreasureLayer.ccbi";
    static constexpr int kTouchPriority = -160;
    static constexpr int kMenuTouchPriority = -161;
    enum Tag { kGo = 1, kClose = 2 };

    static GoTreasureLayer* create(eng::Node* owner = nullptr);
    const char* getClassName() const override { return "GoTreasureLayer"; }
    void onPress(int tag);
    // What Treasure does instead of the default leaving (clear the last win
    // and the machine, save, open the treasure screen).
    void setOnGo(std::function<void()> fn) { m_onGo = std::move(fn); }

protected:
    void pressed(int tag, const std::string&) override { onPress(tag); }
    void pressDefault() override { onPress(kGo); }
    void pressBack() override { onPress(kClose); }

private:
    std::function<void()> m_onGo;
};
