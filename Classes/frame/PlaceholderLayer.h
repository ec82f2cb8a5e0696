// Stands in for a dialog or screen that is still to come (the coin store,
// options, the daily reward, ...): a modal panel with the target's title,
// the arguments the caller opened it with and a close button. The caller
// already makes the real call, so when the target arrives only the creation
// changes.
//
//   auto* store = PlaceholderLayer::create("store", "Coin Store", {{"page", 1}});
//   parent->addChild(store, 100);
//
// Opening is logged and recorded as a "stub_opened" event: the name, the
// page (0 unless an argument "page" says otherwise) and the other arguments
// as fields. Return presses the default button, Escape closes; no key and
// no touch reaches what lies below while it is up.
//
// The play screen's stand-ins (PlayStubLayer) and the map's (LobbyPlaceholder)
// are this panel with their own texts and touch priorities.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelProtocol;
class Menu;
}  // namespace eng

class PlaceholderLayer : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
    // Below the lobby overlay's menus (-190) and above the dialogs' touch
    // shields (-180); the lobby notice (-200) stays on top.
    static constexpr int kTouchPriority = -195;
    static constexpr const char* kLayout = "PlaceholderLayer.ccbi";
    static constexpr const char* kEvent = "stub_opened";
    static constexpr const char* kCloseSound = "sound_slots_click.mp3";
    // Button tags in the layout.
    static constexpr int kCloseTag = 0;
    static constexpr int kDefaultTag = 1;

    struct Arg {
        Arg(std::string k, long long v) : key(std::move(k)), value(std::to_string(v)), number(true) {}
        Arg(std::string k, int v) : Arg(std::move(k), static_cast<long long>(v)) {}
        Arg(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
        Arg(std::string k, const char* v) : key(std::move(k)), value(v) {}
        Arg(std::string k, bool v) : key(std::move(k)), value(v ? "yes" : "no") {}
        std::string key;
        std::string value;
        bool number = false;
    };
    using Args = std::vector<Arg>;

    // `name` identifies the target in logs and events ("store");
    // `title` is what the player reads.
    static PlaceholderLayer* create(const std::string& name, const std::string& title, Args args = {});
    bool initWith(const std::string& name, const std::string& title, Args args);
    const char* getClassName() const override { return "PlaceholderLayer"; }

    const std::string& getTargetName() const { return m_target; }
    const Args& getArgs() const { return m_args; }
    // The value of an argument, "" if it was not given.
    std::string arg(const std::string& key) const;
    // The text the panel shows under the title: the arguments, unless
    // replaced.
    const std::string& getDetailsText() const { return m_details; }
    void setDetailsText(const std::string& text);
    // Where its touches and its buttons' touches come in the order.
    void setPriorities(int shield, int buttons);
    eng::Menu* getMenu() const { return m_menu; }

    // Called once after the panel has gone (the caller's follow-up).
    void setOnClose(std::function<void()> fn) { m_onClose = std::move(fn); }
    // What the default button does; closing by default.
    void setOnDefault(std::function<void()> fn) { m_onDefault = std::move(fn); }
    void close();
    void pressDefault();
    bool isClosed() const { return m_closed; }

    void onEnter() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    bool keyClaimed(eng::KeyCode key) override;
    void keyBackClicked() override;
    void keyPressed(eng::KeyCode key) override;
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;

protected:
    // For a caller that writes the opening's event itself.
    void setReportOnEnter(bool report) { m_reported = !report; }

private:
    void buttonClicked(eng::Ref* sender);
    void buildPlainPanel(const std::string& title);
    void report() const;

    std::string m_target;
    Args m_args;
    std::string m_details;
    eng::Node* m_title = nullptr;
    eng::Node* m_detailsNode = nullptr;
    eng::Menu* m_menu = nullptr;
    std::function<void()> m_onClose;
    std::function<void()> m_onDefault;
    bool m_closed = false;
    bool m_reported = false;
};
