// Runs actions on their targets each frame. Targets are retained while they
// have actions; paused targets' actions do not advance.
#pragma once
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Element;
    Element* find(Node* target) const;
    void deleteElementIfEmpty(Node* target);
    void removeActionAt(Element* element, size_t index);
    void purge();
    std::vector<Element*> m_elements;  // in order of first action
    std::unordered_map<Node*, Element*> m_index;
    Element* m_current = nullptr;
    bool m_currentSalvaged = false;  // the action being stepped was removed by its own step
    bool m_updating = false;         // removals only blank slots; purge() compacts
};

}  // namespace eng
