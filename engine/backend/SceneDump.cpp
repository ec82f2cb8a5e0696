/*
 * Writes a scene graph as JSON text, for looking at what is on screen. dumpNode() turns a node
 * into an object and calls itself for the children, handing down whether everything above is
 * visible. writeSceneDump() puts the text of dumpSceneGraph() into a file.
 */
#include "backend/SceneDump.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Transition.h"

namespace eng {
namespace {
nlohmann::json dumpNode(const Node* n, bool parentVisible) {
    nlohmann::json j;
    j["class"] = n->getClassName();
    j["name"] = n->getName();
    j["tag"] = n->getTag();
    j["z"] = n->getZOrder();
    j["visible"] = n->isVisible();
    // Visible on screen: this node and all ancestors visible.
    bool shown = parentVisible && n->isVisible();
    j["shown"] = shown;
    Size s = n->getContentSize();
    // The box around the transformed content rectangle, so a rotated node gets a box larger than
    // itself.
    Rect bounds = n->nodeToWorldTransform().applyBounds({0, 0, s.width, s.height});
    // A node's position is relative to its parent, so the parent converts it; a root's is taken as
    // it is.
    Vec2 world = n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
    j["position"] = {world.x, world.y};
    j["bounds"] = {bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height};
    std::string text = n->getDisplayedText();
    if (!text.empty()) j["text"] = text;
    nlohmann::json kids = nlohmann::json::array();
    for (const Node* c : n->getChildren()) kids.push_back(dumpNode(c, shown));
    j["children"] = kids;
    // A fade shows two scenes that are not its children.
    if (auto* fade = dynamic_cast<const TransitionFade*>(n)) {
        if (fade->getOutScene()) j["outgoing"] = dumpNode(fade->getOutScene(), shown);
        if (fade->getInScene()) j["incoming"] = dumpNode(fade->getInScene(), shown);
    }
    return j;
}
}  // namespace

std::string dumpSceneGraph(const Node* root) {
    if (!root) return "null";
    // Nothing lies above the root, so its own flag alone decides whether it is shown.
    return dumpNode(root, true).dump(1);
}

// Replaces an existing file. A null root still gives a file, holding the word null.
bool writeSceneDump(const Node* root, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        log::error("dump: cannot write %s", path.c_str());
        return false;
    }
    out << dumpSceneGraph(root) << "\n";
    return static_cast<bool>(out);
}

}  // namespace eng
