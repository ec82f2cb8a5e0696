// What a layout talks to while it loads: the objects that receive member
// nodes, the resolvers of button selectors and timeline callbacks, and the
// node-loaded notification. A target is either the layout's root node
// (usually a game layer created by its own loader) or the owner passed to
// the reader; both are found by dynamic_cast, so a class opts in by
// deriving from the interface.
#pragma once
#include <functional>
#include <string>

#include "base/Log.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace eng {

class NodeLoader;

// Buttons call back with the item that was activated.
using MenuSelector = std::function<void(Ref* sender)>;
// Controls (slider) call back with the control and the event bits.
using ControlSelector = std::function<void(Ref* sender, unsigned events)>;
// The one control event layouts bind: the slider's value changed.
constexpr unsigned kControlEventValueChanged = 1u << 0;
// Callback keyframes call back with the root node of the layout.
using TimelineCallback = std::function<void(Node* sender)>;

class LayoutMemberAssigner {
public:
    virtual ~LayoutMemberAssigner() = default;
    // Returns true when the name was claimed. A claimed name whose node has
    // the wrong kind is still claimed (the member stays null, see
    // assignLayoutMember), so it is not reported twice.
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

class LayoutSelectorResolver {
public:
    virtual ~LayoutSelectorResolver() = default;
    // An empty function means "not mine".
    virtual MenuSelector onResolveMenuItemSelector(Ref* target, const std::string& selectorName) = 0;
    virtual ControlSelector onResolveControlSelector(Ref* /*target*/, const std::string& /*selectorName*/) {
        return {};
    }
    virtual TimelineCallback onResolveTimelineCallback(Ref* /*target*/, const std::string& /*callbackName*/) {
        return {};
    }
};

class LayoutNodeListener {
public:
    virtual ~LayoutNodeListener() = default;
    // Called once the node's subtree, members and timelines are in place;
    // children hear it before their parents, the root last.
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

class LayoutAnimationDelegate {
public:
    virtual ~LayoutAnimationDelegate() = default;
    virtual void completedAnimationSequenceNamed(const std::string& name) = 0;
};

// Kind-checked member binding for onAssignMember implementations. A node of
// the wrong kind is logged as an assertion and leaves the member null; the
// name still counts as claimed.
template <class T>
bool assignLayoutMember(Node* node, T*& slot, const char* memberName, const char* kind, const char* file,
                        const char* function, int line) {
    T* typed = dynamic_cast<T*>(node);
    slot = typed;
    if (!typed) {
        std::string msg = std::string("layout member '") + memberName + "' is a " +
                          (node ? node->getClassName() : "null node") + ", expected " + kind;
        log::assertFailed(msg.c_str(), file, function, line);
    }
    return true;
}

template <class T>
bool assignLayoutMember(Node* node, RefPtr<T>& slot, const char* memberName, const char* kind, const char* file,
                        const char* function, int line) {
    T* typed = nullptr;
    assignLayoutMember(node, typed, memberName, kind, file, function, line);
    slot = typed;
    return true;
}

}  // namespace eng

// Inside onAssignMember(Ref* target, const std::string& memberName, Node* node):
//   ENG_LAYOUT_MEMBER("font_level_value", LabelBMFont, m_pLevelLabel);
// The slot may be a RefPtr<T> (retained while held) or a plain T*.
#define ENG_LAYOUT_MEMBER(NAME, TYPE, SLOT)                                                            \
    do {                                                                                               \
        if (memberName == (NAME))                                                                      \
            return ::eng::assignLayoutMember<TYPE>(node, SLOT, NAME, #TYPE, __FILE__, __func__, __LINE__); \
    } while (0)

// Inside onResolveMenuItemSelector(Ref* target, const std::string& selectorName):
//   ENG_LAYOUT_MENU_SELECTOR("botton", GameMainLayer::onButtonClicked);
#define ENG_LAYOUT_MENU_SELECTOR(NAME, METHOD)                         \
    do {                                                               \
        if (selectorName == (NAME))                                    \
            return [this](::eng::Ref* sender) { this->METHOD(sender); }; \
    } while (0)

// Inside onResolveControlSelector(Ref* target, const std::string& selectorName).
#define ENG_LAYOUT_CONTROL_SELECTOR(NAME, METHOD)                                              \
    do {                                                                                       \
        if (selectorName == (NAME))                                                            \
            return [this](::eng::Ref* sender, unsigned events) { this->METHOD(sender, events); }; \
    } while (0)

// Inside onResolveTimelineCallback(Ref* target, const std::string& callbackName).
#define ENG_LAYOUT_TIMELINE_CALLBACK(NAME, METHOD)                         \
    do {                                                                   \
        if (callbackName == (NAME))                                        \
            return [this](::eng::Node* sender) { this->METHOD(sender); };  \
    } while (0)
