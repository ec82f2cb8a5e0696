// The dialog of the first log-in to the first social service. The 30,000
// coins are already paid (with the flag) when it opens: Collect (Return or
// Escape) only plays the sound, refreshes the overlay and closes.
#pragma once
#include "rewards/PaidRewardDialog.h"

class FaceBookReward : public PaidRewardDialog {
public:
    static constexpr const char* kLayout = "RewardFacebook.ccbi";

    static FaceBookReward* create(eng::Node* = nullptr, long long coins = 30000) {
        return make<FaceBookReward>(kLayout, coins);
    }
    const char* getClassName() const override { return "FaceBookReward"; }
};
