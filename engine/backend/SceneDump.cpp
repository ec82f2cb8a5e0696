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
    AffineTransform w = n->nodeToWorldTransform();
    Size s = n->getContentSize();
    Vec2 p[4] = {w.apply({0, 0}), w.apply({s.width, 0}), w.apply({s.width, s.height}), w.apply({0, s.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    Vec2 world = n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
    j["position"] = {world.x, world.y};
    j["bounds"] = {x0, y0, x1 - x0, y1 - y0};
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
    return dumpNode(root, true).dump(1);
}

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
