// The desktop platform's dialogs, in the game's own look: a test purchase
// (package, price, Buy / Cancel and a line saying nothing is charged), a
// sign-in to one of the social services (Sign in / Cancel), an
// interstitial stand-in that counts down and closes itself, and a rewarded
// video stand-in that counts down (a tick a second) and answers accepted
// when it has run to the end.
//
// Return accepts and Escape cancels (the interstitial takes both keys and
// ignores them; the video ignores Return, and Escape breaks it off); the
// dialog swallows every touch and key while it is open.
// It answers exactly once and then removes itself. Its time runs through
// tick(), which DesktopPlatformService calls every frame, so the dialog
// keeps counting when it moves to the next scene.
#pragma once
#include <functional>
#include <string>

#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

struct PurchaseProduct;

class DesktopDialog : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
    enum class Type { Purchase, SignIn, Interstitial, RewardedVideo };
    static constexpr const char* kPurchaseLayout = "PlatformPurchase.ccbi";
    static constexpr const char* kSignInLayout = "PlatformSignIn.ccbi";
    static constexpr const char* kInterstitialLayout = "PlatformInterstitial.ccbi";
    static constexpr const char* kVideoLayout = "PlatformVideo.ccbi";
    // Over every screen, its shields and the lobby notice.
    static constexpr int kZOrder = 200000;
    static constexpr int kTouchPriority = -300;
    static constexpr int kMenuTouchPriority = -301;
    static constexpr int kTagAccept = 1;
    static constexpr int kTagCancel = 2;
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr const char* kVideoTickSound = "sound_video_tick.mp3";
    static constexpr const char* kTestPurchaseNote = "TEST PURCHASE - NOTHING IS CHARGED";

    // accepted: Buy / Sign in (or the interstitial ran out), false: Cancel.
    using Done = std::function<void(bool accepted)>;

    // `again`: a purchase an earlier run left unanswered.
    static DesktopDialog* createPurchase(const PurchaseProduct& product, bool again, Done done);
    static DesktopDialog* createSignIn(const std::string& service, Done done);
    static DesktopDialog* createInterstitial(int kind, Done done);
    // accepted: the countdown ran out; false: Escape (or the close button).
    static DesktopDialog* createRewardedVideo(Done done);

    const char* getClassName() const override { return "DesktopDialog"; }
    Type type() const { return m_type; }
    bool isAnswered() const { return m_answered; }
    const std::string& title() const { return m_title; }
    const std::string& text() const { return m_text; }
    // Seconds the interstitial or the video still shows.
    float secondsLeft() const { return m_secondsLeft; }

    // Answers and closes; a second answer does nothing.
    void accept();
    void cancel();
    void tick(float dt);

    bool ccTouchBegan(eng::Touch*) override { return !m_answered; }
    bool keyClaimed(eng::KeyCode key) override;
    void keyBackClicked() override;
    void keyPressed(eng::KeyCode key) override;

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;

private:
    struct Texts {
        std::string title, text, note, price, accept, cancel;
        bool coins = false, diamonds = false;
    };
    static DesktopDialog* make(Type type, const char* layout, const Texts& texts, Done done);
    bool build(const char* layout, const Texts& texts);
    void buildPlain(const Texts& texts);
    void onButton(eng::Ref* sender);
    void answer(bool accepted);
    void showCountdown();
    bool counts() const { return m_type == Type::Interstitial || m_type == Type::RewardedVideo; }

    Type m_type = Type::Purchase;
    Done m_done;
    bool m_answered = false;
    float m_secondsLeft = 0;
    int m_shownSeconds = -1;
    std::string m_title, m_text;
    eng::Node* m_titleLabel = nullptr;
    eng::Node* m_textLabel = nullptr;
    eng::Node* m_noteLabel = nullptr;
    eng::Node* m_priceLabel = nullptr;
    eng::Node* m_countdownLabel = nullptr;
    eng::Node* m_acceptLabel = nullptr;
    eng::Node* m_cancelLabel = nullptr;
    eng::Node* m_coinIcon = nullptr;
    eng::Node* m_diamondIcon = nullptr;
};
