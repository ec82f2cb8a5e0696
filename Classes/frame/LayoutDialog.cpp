/*
 * Builds a dialog from a layout file and routes its input to the subclass. While build() reads the
 * file, the reader calls back into onAssignMember() and onResolveMenuItemSelector(), which fill
 * the member table and wire the buttons. Once m_closed is set, button presses and Return are
 * ignored.
 */
#include "frame/LayoutDialog.h"

#include "base/Log.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/Menu.h"

bool LayoutDialog::build(const char* layout, int touchPriority, std::map<std::string, int> menus) {
    // Both fields must be set before the read, because onAssignMember() uses them while the file
    // is being read.
    m_touchPriority = touchPriority;
    m_menuPriorities = std::move(menus);
    eng::LayoutReader reader;
    m_root = reader.readNodeGraphFromFile(layout, this);
    if (!m_root) {
        eng::log::error("%s: \"%s\" could not be read; the dialog is not shown", getClassName(), layout);
        return false;
    }
    addChild(m_root);
    setTouchMode(true);
    setTouchPriority(touchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

bool LayoutDialog::onAssignMember(eng::Ref*, const std::string& name, eng::Node* node) {
    if (auto* menu = dynamic_cast<eng::Menu*>(node)) {
        const auto it = m_menuPriorities.find(name);
        // A menu not named in the map goes one below the layer: at -180 it gets -181, so it is
        // asked before the layer swallows the touch.
        menu->setTouchPriority(it != m_menuPriorities.end() ? it->second : m_touchPriority - 1);
    }
    m_members[name] = node;
    return true;
}

eng::MenuSelector LayoutDialog::onResolveMenuItemSelector(eng::Ref*, const std::string& selectorName) {
    return [this, selectorName](eng::Ref* sender) {
        auto* item = dynamic_cast<eng::Node*>(sender);
        // A sender that is not a node is reported with tag -1.
        if (!m_closed) pressed(item ? item->getTag() : -1, selectorName);
    };
}

eng::Node* LayoutDialog::member(const std::string& name) const {
    const auto it = m_members.find(name);
    if (it != m_members.end()) return it->second;
    eng::log::error("%s: the layout has no member \"%s\"", getClassName(), name.c_str());
    return nullptr;
}

void LayoutDialog::keyPressed(eng::KeyCode key) {
    if (key == eng::KeyCode::Enter && !m_closed) pressDefault();
}

bool LayoutDialog::runTimeline(const std::string& name) {
    eng::LayoutAnimationManager* anim = eng::LayoutAnimationManager::forNode(m_root);
    return anim && anim->runAnimationsForSequenceNamed(name);
}

void LayoutDialog::close() {
    if (m_closed) return;
    m_closed = true;
    // Keeps the dialog alive through onClosed() and the removal, which may drop the last other
    // reference. m_closed is already set, so a close() from within onClosed() returns at once.
    retain();
    onClosed();
    removeFromParent();
    release();
}
