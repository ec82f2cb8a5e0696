// The options dialog: music and sound-effect switches (stored at once and
// acting at once), rating, mail and the privacy page.
#pragma once
#include "frame/LayoutDialog.h"

class OptionsLayer : public LayoutDialog {
public:
    static constexpr const char* kLayout = "OptionsLayer.ccbi";
    static constexpr int kTouchPriority = -160;
    static constexpr int kMenuTouchPriority = -161;
    enum Tag { kClose = 0, kNothing = 1, kMusic = 2, kSound = 3, kRate = 4, kMail = 5, kPrivacy = 6 };

    static OptionsLayer* create(eng::Node* owner = nullptr);
    const char* getClassName() const override { return "OptionsLayer"; }
    void press(int tag);

protected:
    void pressed(int tag, const std::string&) override { press(tag); }
    void pressDefault() override { close(); }

private:
    void showSwitches();
};
