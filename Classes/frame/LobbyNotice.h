// A short message in the lobby: a banner slides up from the bottom, stays a
// few seconds and slides away; waiting messages follow one at a time.
// Return, Escape (then not also the lobby's back key) or a tap puts a
// banner away early.
//
//   LobbyNotice::post("Wolf could not be opened");
//
// Any game code may post, on the main thread. Messages posted while no
// lobby is open wait for the next lobby.
#pragma once
#include <string>
#include <vector>

#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

class LobbyNotice : public eng::Layer, public eng::LayoutMemberAssigner {
public:
    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kAwaySeconds = 0.2f;
    // Over the lobby's dialogs (the quit dialog sits at z 100000, the
    // dialogs' touch shields at -180).
    static constexpr int kZOrder = 100100;
    static constexpr int kTouchPriority = -200;
    // Longer text is cut; text taller than the banner's face is shrunk.
    static constexpr size_t kMaxTextBytes = 120;
    static constexpr float kMaxTextHeight = 80;
    static constexpr const char* kLayout = "LobbyNotice.ccbi";
    static constexpr const char* kSound = "lobby_notice.mp3";

    static void post(std::string text);
    // Waiting messages, oldest first.
    static std::vector<std::string> pending();
    static void clearPending();

    static LobbyNotice* create();
    bool init() override;
    const char* getClassName() const override { return "LobbyNotice"; }

    // A message is on screen (sliding in or resting), not yet going.
    bool isShowing() const { return m_state == State::Showing; }
    const std::string& getShownText() const { return m_text; }
    // Sends the shown message away now; the next one waits its turn.
    void dismiss();

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    bool keyClaimed(eng::KeyCode key) override;
    void keyBackClicked() override;
    void keyPressed(eng::KeyCode key) override;
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;

private:
    enum class State { Idle, Showing, Going };
    void buildPlainBanner();
    void poll(float dt);
    void showNext();
    void goAway(float seconds);
    void gone();

    eng::Node* m_banner = nullptr;  // in the tree below this layer
    eng::Node* m_textNode = nullptr;
    eng::Vec2 m_restPosition;
    eng::Vec2 m_awayPosition;
    State m_state = State::Idle;
    bool m_ready = false;  // the lobby is on screen, not fading in or out
    std::string m_text;
};
