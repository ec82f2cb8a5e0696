// What the win overlays share: their layout is read with the overlay made
// by its loader name (so it knows its screen while the layout binds), they
// may take every touch while they show, and they hand back once: to the
// callback their screen gave, which then goes on with its sequence. An
// overlay taken away with its screen hands back to nobody.
#pragma once
#include <functional>
#include <string>

#include "base/Log.h"
#include "layout/LayerLoader.h"
#include "layout/LayoutOwner.h"
#include "layout/LayoutReader.h"
#include "layout/NodeLoaderLibrary.h"
#include "scene/Layer.h"

namespace eng {
class LabelAtlas;
}

class WinOverlay : public eng::Layer,
                   public eng::LayoutMemberAssigner,
                   public eng::LayoutSelectorResolver,
                   public eng::LayoutNodeListener {
public:
    // Over everything of the play screen; its buttons above that.
    static constexpr int kTouchPriority = -999;
    static constexpr int kMenuPriority = -1000;
    static constexpr float kCloseDelay = 0.1f;
    // The counting digits: 105 x 135 glyphs from '0'.
    static constexpr const char* kDigitsPicture = "big_and_mega_num.png";
    static constexpr int kDigitWidth = 105;
    static constexpr int kDigitHeight = 135;

    using HandBack = std::function<void()>;

    // Reads `file` with the overlay `make` gives standing for `loaderName`.
    // A file that gives no T is logged and gives null: the caller goes on
    // without the overlay.
    template <class T>
    static T* read(const std::string& file, const std::string& loaderName, std::function<T*()> make) {
        eng::NodeLoaderLibrary* lib = eng::NodeLoaderLibrary::createDefault();
        lib->registerNodeLoader(loaderName, MakeLoader::create([make] { return static_cast<eng::Node*>(make()); }));
        eng::LayoutReader reader(lib);
        T* overlay = dynamic_cast<T*>(reader.readNodeGraphFromFile(file, nullptr));
        if (!overlay) eng::log::error("%s: \"%s\" gave no overlay; it is skipped", loaderName.c_str(), file.c_str());
        return overlay;
    }

    void setHandBack(HandBack fn) { m_handBack = std::move(fn); }
    // The name it has in the record stream.
    const std::string& getRecordName() const { return m_recordName; }
    bool hasHandedBack() const { return m_handedBack; }

    // Modal overlays take every touch (a tap may do something, see onTap).
    void setModal(bool modal) { m_modal = modal; }
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    // Modal overlays take every key too: Return, Space and Escape answer
    // them (onKey), the rest does nothing.
    bool keyClaimed(eng::KeyCode) override { return m_modal; }
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignMember(eng::Ref*, const std::string&, eng::Node*) override { return false; }
    eng::MenuSelector onResolveMenuItemSelector(eng::Ref*, const std::string&) override { return {}; }
    void onNodeLoaded(eng::Node*, eng::NodeLoader*) override {}

protected:
    class MakeLoader : public eng::LayerLoader {
    public:
        static MakeLoader* create(std::function<eng::Node*()> make) {
            auto* l = new MakeLoader();
            l->m_make = std::move(make);
            l->autorelease();
            return l;
        }
        eng::Node* createNode(eng::Node*, eng::LoadContext&) override { return m_make ? m_make() : nullptr; }

    private:
        std::function<eng::Node*()> m_make;
    };

    void setRecordName(std::string name) { m_recordName = std::move(name); }
    // A tap on a modal overlay.
    virtual void onTap() {}
    // Return, Space or Escape on a modal overlay.
    virtual void onKey() {}
    // Taken away with its screen before it handed back.
    virtual void onDeparted() {}
    // Hands back (once) and leaves the screen if still on it.
    void handBack();
    // A layout whose timeline never fires or ends must not hold the
    // sequence up: after `seconds`, `fn` runs once (logged) unless disarmed.
    void armFallback(float seconds, const char* what, std::function<void()> fn);
    void disarmFallback();
    // The passive overlays: hand back when the running timeline ends, or
    // at once without one (a timeline that never ends: after its length + 1 s).
    void handBackWhenTimelineEnds();
    // The counting label under `parent`, hidden `hide` in its place.
    static eng::LabelAtlas* makeCounterLabel(eng::Node* parent, eng::Node* hide, int64_t amount, int64_t shown);

private:
    HandBack m_handBack;
    std::string m_recordName;
    bool m_modal = false;
    bool m_handedBack = false;
};
