// The quit dialog of the device's back key: Leave (Return) saves the
// balances, tells the platform how long the lobby's wait still runs and
// ends the game; Stay (Escape) closes it. One is open at a time however
// often the back key is pressed.
#pragma once
#include "frame/LayoutDialog.h"

class QuitGameLayer : public LayoutDialog {
public:
    static constexpr const char* kLayout = "QuitGameLayer.ccbi";
    static constexpr int kTouchPriority = -190;
    static constexpr int kMenuTouchPriority = -191;
    enum Tag { kLeave = 1, kStay = 2 };

    // Null when one is open already or the layout cannot be read.
    static QuitGameLayer* create(eng::Node* owner = nullptr);
    static bool isOpen() { return s_open > 0; }
    ~QuitGameLayer() override;
    const char* getClassName() const override { return "QuitGameLayer"; }
    void press(int tag);

protected:
    void pressed(int tag, const std::string&) override { press(tag); }
    void pressDefault() override { press(kLeave); }
    void pressBack() override { press(kStay); }

private:
    static int s_open;
    bool m_counted = false;
    bool m_leaving = false;
};
