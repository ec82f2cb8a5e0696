// The video machines' pay table: a layout of up to three pages
// ("PayTableLayer<Theme>.ccbi") leafed through with its arrows, showing
// what each symbol pays at the current bet and, on the last page, the
// machine's measured return and volatility class. It sits over the play
// screen and takes every touch until closed.
#pragma once
#include <string>

#include "classic/models/PayTablePager.h"
#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class Menu;
class Touch;
}  // namespace eng

class PayTableLayer : public eng::Layer,
                      public eng::LayoutMemberAssigner,
                      public eng::LayoutSelectorResolver,
                      public eng::LayoutNodeListener {
public:
    static constexpr const char* kLoaderName = "PayTableLayer";
    static constexpr const char* kClickSound = "sound_slots_click.mp3";
    static constexpr int kTouchPriority = -160;
    static constexpr int kMenuPriority = -161;
    // Label tags: a symbol kind's pays, the machine's figures, its lines.
    static constexpr int kFiguresTag = 900;
    static constexpr int kLinesTag = 901;
    static constexpr int payTag(int kind) { return 1000 + kind; }

    // Loads "PayTableLayer<levelName>.ccbi"; a layout that cannot be read
    // gives plain pages made in code (logged).
    static PayTableLayer* create(eng::Ref* owner, const std::string& levelName);
    static PayTableLayer* create();
    const char* getClassName() const override { return "PayTableLayer"; }

    bool init() override;
    bool ccTouchBegan(eng::Touch*) override { return true; }
    // Modal: no key reaches the play screen beneath (Space would spin).
    bool keyClaimed(eng::KeyCode) override { return true; }
    void keyBackClicked() override { close(); }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    // A button: tag 0 closes, any other moves by its tag.
    void onPressBtn(eng::Ref* sender);
    void pressTag(int tag);
    int page() const { return m_pager.page(); }
    eng::Node* pageNode(int i) const { return i >= 0 && i < 3 ? m_pages[i] : nullptr; }
    eng::Menu* menu() const { return m_menu; }
    // What a symbol kind's label shows ("3: 250   4: 1000   5: 5000").
    static std::string payText(int kind);
    void close();

private:
    void buildPlain();
    void finishLoad();
    void showPage();

    eng::Menu* m_menu = nullptr;
    eng::Node* m_pages[3] = {nullptr, nullptr, nullptr};
    PayTablePager m_pager{{false, false, false}};
    std::string m_levelName;
};
