// The dialog of the first log-in to the first social service. The 30,000
// coins are already paid (with the flag) when it opens: Collect (Return or
// Escape) only plays the sound, refreshes the overlay and closes.
#pragma once
#include "frame/LayoutDialog.h"

class FaceBookReward : public LayoutDialog {
public:
    static constexpr const char* kLayout = "RewardFacebook.ccbi";
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuTouchPriority = -141;

    static FaceBookReward* create(eng::Node* owner = nullptr, long long coins = 30000);
    const char* getClassName() const override { return "FaceBookReward"; }
    void onPress();

protected:
    void pressed(int, const std::string&) override { onPress(); }
    void pressDefault() override { onPress(); }
    void pressBack() override { onPress(); }
};
