// A dialog over coins that are already paid: its "amount" label shows them,
// and Collect (a press, Return or Escape) plays the reward sounds, refreshes
// the balances shown and closes. Nothing is credited here.
#pragma once
#include <string>

#include "frame/LayoutDialog.h"

class PaidRewardDialog : public LayoutDialog {
public:
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuTouchPriority = -141;

    void onPress();

protected:
    // Null when the layout cannot be read.
    template <class Dialog>
    static Dialog* make(const char* layout, long long coins) {
        auto* layer = new Dialog();
        if (!layer->init() || !layer->build(layout, kTouchPriority, {{"menu", kMenuTouchPriority}})) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        layer->showAmount(coins);
        return layer;
    }
    void showAmount(long long coins);
    void pressed(int, const std::string&) override { onPress(); }
    void pressDefault() override { onPress(); }
    void pressBack() override { onPress(); }
};
