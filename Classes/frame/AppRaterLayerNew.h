// The rating prompt: the player picks one to five stars (once); five stars
// lead to the store's rating page, fewer to mail. Return presses the view's
// main button (before any star, it closes as the cross), Escape closes.
#pragma once
#include "frame/LayoutDialog.h"

class AppRaterLayerNew : public LayoutDialog {
public:
    static constexpr const char* kLayout = "AppRaterNew.ccbi";
    static constexpr int kTouchPriority = -142;
    static constexpr int kZOrder = 10000;
    // Stored once the prompt has been offered after a big win.
    static constexpr const char* kOfferedKey = "app_rate_new";

    static AppRaterLayerNew* create(eng::Node* owner = nullptr);
    const char* getClassName() const override { return "AppRaterLayerNew"; }

    // A star button (tag 0-4); only the first counts.
    void pressStar(int tag);
    int chosenStars() const { return m_chosen + 1; }
    // 1 picking stars, 2 the rate view, 3 the contact view.
    int view() const { return m_view; }

protected:
    void pressed(int tag, const std::string& selector) override;
    void pressDefault() override;

private:
    void showView(float);

    int m_chosen = -1;
    int m_view = 1;
};
