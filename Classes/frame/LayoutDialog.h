// A modal dialog built from a layout: it swallows every touch and key while
// it is up, gives each of its menus its own touch priority, and hands every
// button press to pressed(tag, selector). Return presses the default button,
// Escape goes back; both are the subclass's to say.
#pragma once
#include <map>
#include <string>

#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

class LayoutDialog : public eng::Layer, public eng::LayoutMemberAssigner, public eng::LayoutSelectorResolver {
public:
    bool ccTouchBegan(eng::Touch*) override { return true; }
    bool keyClaimed(eng::KeyCode) override { return true; }
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override { pressBack(); }
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;

    // Removes the dialog; a second call does nothing.
    void close();
    bool isClosed() const { return m_closed; }
    eng::Node* root() const { return m_root; }
    eng::Node* member(const std::string& name) const;

protected:
    // Reads `layout`; the layer at `touchPriority`, the menus at `menus`
    // (by member name, others one below the layer). False (logged) when the
    // layout cannot be read.
    bool build(const char* layout, int touchPriority, std::map<std::string, int> menus);
    virtual void pressed(int tag, const std::string& selector) = 0;
    virtual void pressDefault() {}
    virtual void pressBack() { close(); }
    virtual void onClosed() {}
    bool runTimeline(const std::string& name);

private:
    eng::Node* m_root = nullptr;
    int m_touchPriority = 0;
    std::map<std::string, int> m_menuPriorities;
    std::map<std::string, eng::Node*> m_members;
    bool m_closed = false;
};
