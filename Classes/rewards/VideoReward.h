// The dialog of a watched rewarded video. The 10,000 coins are paid when
// the video is reported; Collect (Return or Escape) closes.
#pragma once
#include "rewards/PaidRewardDialog.h"

class VideoReward : public PaidRewardDialog {
public:
    static constexpr const char* kLayout = "RewardVidio.ccbi";

    static VideoReward* create(eng::Node* = nullptr, long long coins = 10000) {
        return make<VideoReward>(kLayout, coins);
    }
    const char* getClassName() const override { return "VideoReward"; }
};
