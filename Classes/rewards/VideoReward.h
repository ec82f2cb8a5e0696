// The dialog of a watched rewarded video. The 10,000 coins are paid when
// the video is reported; Collect (Return or Escape) closes.
#pragma once
#include "frame/LayoutDialog.h"

class VideoReward : public LayoutDialog {
public:
    static constexpr const char* kLayout = "RewardVidio.ccbi";
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuTouchPriority = -141;

    static VideoReward* create(eng::Node* owner = nullptr, long long coins = 10000);
    const char* getClassName() const override { return "VideoReward"; }
    void onPress();

protected:
    void pressed(int, const std::string&) override { onPress(); }
    void pressDefault() override { onPress(); }
    void pressBack() override { onPress(); }
};
