// The classic machines' pay table: the current model's layout
// ("PayTableLayer<Model>.ccbi") with every score label below "node1" showing
// the model's score at the current bet, and the model's measured return and
// volatility class. It sits over the classic screen until closed.
#pragma once
#include <string>

#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class Menu;
class Touch;
}  // namespace eng
struct CsvModelInfo;

class ClassicalPayTableLayer : public eng::Layer,
                               public eng::LayoutMemberAssigner,
                               public eng::LayoutSelectorResolver,
                               public eng::LayoutNodeListener {
public:
    static constexpr const char* kLoaderName = "PayTableLayer";
    static constexpr const char* kClickSound = "sound_slots_click.mp3";
    static constexpr int kTouchPriority = -160;
    static constexpr int kCloseTouchPriority = -129;
    static constexpr int kFiguresTag = 900;

    // The current model's layout; plain rows made in code when it cannot
    // be read (logged).
    static ClassicalPayTableLayer* createClassicalPayTableLayer();
    static ClassicalPayTableLayer* create();
    const char* getClassName() const override { return "ClassicalPayTableLayer"; }

    bool init() override;
    bool ccTouchBegan(eng::Touch*) override { return true; }
    bool keyClaimed(eng::KeyCode) override { return true; }
    void keyBackClicked() override { close(); }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    static int getSymbolScoreByTag(int tag);
    // Fills the labels from the current model and bet.
    void initAllLabelTTF();
    void closeBtnCall(eng::Ref* sender);
    void close();
    eng::Node* scoresNode() const { return m_node1; }

private:
    void buildPlain();

    eng::Menu* m_closeMenu = nullptr;
    eng::Node* m_closeBtn = nullptr;
    eng::Node* m_mainNode = nullptr;
    eng::Node* m_node1 = nullptr;
};
