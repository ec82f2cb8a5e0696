// What the lobby map's dialogs share: over everything on the map, they take
// every touch (-140, their buttons' menu "menu_btn" at -141), the mouse
// wheel and every key: Return presses the dialog's default button, Escape
// closes it. A dialog whose layout cannot be read still opens, as a plain
// panel with the same buttons.
//
//   auto* d = LobbyDialogLayer::load<UnlockLayer>("UnlockCharacterLayer.ccbi", "unlock_layer", owner);
//   parent->addChild(d, LobbyDialogLayer::kZOrder, UnlockLayer::kTag);
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutOwner.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoader.h"
#include "layout/NodeLoaderLibrary.h"
#include "scene/Layer.h"
#include "scene/MouseWheel.h"

namespace eng {
class Menu;
}

class LobbyDialogLayer : public eng::Layer,
                         public eng::WheelDelegate,
                         public eng::LayoutMemberAssigner,
                         public eng::LayoutSelectorResolver,
                         public eng::LayoutNodeListener {
public:
    static constexpr int kTouchPriority = -140;
    static constexpr int kMenuPriority = -141;
    static constexpr int kZOrder = 100;
    static constexpr const char* kClickSound = "sound_slots_click.mp3";

    // Reads `file` with T registered under `loaderName`; a file that gives
    // no T is logged and T comes up as a plain panel.
    template <class T>
    static T* load(const std::string& file, const std::string& loaderName, eng::Ref* owner) {
        eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
        lib->registerNodeLoader(loaderName, eng::ClassNodeLoader<T, eng::LayerLoader>::create());
        eng::LayoutReader reader(lib);
        T* dialog = dynamic_cast<T*>(reader.readNodeGraphFromFile(file, owner));
        if (!dialog) {
            eng::log::error("%s: \"%s\" gave no dialog; showing a plain one", loaderName.c_str(), file.c_str());
            dialog = T::create();
            if (dialog) dialog->buildPlain();
        }
        return dialog;
    }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch*) override { return true; }
    bool keyClaimed(eng::KeyCode) override;
    void keyBackClicked() override { onEscape(); }
    void keyPressed(eng::KeyCode key) override;
    bool wheelScrolled(eng::Vec2, float, float) override { return true; }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref* target, const std::string& selectorName) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    eng::Menu* getMenu() const { return m_menu; }
    // Takes the dialog off the screen.
    void close();

protected:
    struct PlainButton {
        std::string text;
        int tag;
        std::function<void(eng::Ref*)> press;
    };
    // The default button and closing.
    virtual void onReturn() = 0;
    virtual void onEscape() = 0;
    // Members and selectors of the subclass.
    virtual bool assignMember(const std::string&, eng::Node*) { return false; }
    virtual eng::MenuSelector resolveSelector(const std::string& selectorName) = 0;
    // Once the layout's members are bound; before a plain panel is built.
    virtual void finishLoad() {}
    // What the plain panel shows.
    virtual std::string plainTitle() const = 0;
    virtual std::vector<std::string> plainLines() const { return {}; }
    virtual std::vector<PlainButton> plainButtons() = 0;
    void playClick() const;
    // The plain panel, made in code.
    void buildPlain();

private:
    eng::Menu* m_menu = nullptr;  // in the tree below this layer
};
