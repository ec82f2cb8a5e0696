// The running scene graph as JSON, for scripted tests.
#pragma once
#include <string>

namespace eng {

class Node;

// Every node: class, name, tag, z-order, visibility, world position and
// size (axis-aligned bounds in design units), text of labels, children.
std::string dumpSceneGraph(const Node* root);
bool writeSceneDump(const Node* root, const std::string& path);

}  // namespace eng
