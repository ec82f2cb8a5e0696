#include "scene/ActionManager.h"

#include <algorithm>

#include "base/Log.h"
#include "scene/Action.h"
#include "scene/Node.h"

namespace eng {

struct ActionManager::Element {
    Node* target = nullptr;        // retained
    std::vector<Action*> actions;  // retained; null slots while updating
    Action* stepping = nullptr;    // the action inside step() right now
    size_t stepCount = 0;          // actions added during an update wait for the next one
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log::error("ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    if (action->getTarget()) {
        // One instance keeps one target's start values; sharing it would
        // corrupt both runs. Callers run a clone() instead.
        ENG_ASSERT(false, "ActionManager::addAction: the action is already running on a target");
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = new Element;
        e->target = target;
        e->paused = paused;
        target->retain();
        m_elements.push_back(e);
        m_index[target] = e;
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(Element* e, size_t index) {
    Action* a = e->actions[index];
    if (m_updating) e->actions[index] = nullptr;
    else e->actions.erase(e->actions.begin() + static_cast<std::ptrdiff_t>(index));
    // Stopped at once, even from inside its own step (update() holds a
    // reference until the step returns): composites see their target gone
    // and run none of their remaining parts.
    if (a == e->stepping) m_currentSalvaged = true;
    if (a->getTarget()) a->stop();
    a->release();
}

void ActionManager::deleteElementIfEmpty(Node* target) {
    if (m_updating) return;  // purge() handles it after the loop
    Element* e = find(target);
    if (!e || !e->actions.empty()) return;
    m_index.erase(target);
    m_elements.erase(std::find(m_elements.begin(), m_elements.end(), e));
    delete e;
    target->release();  // last: the node may go away and call back into us
}

void ActionManager::removeAllActions() {
    if (m_updating) {
        for (size_t ei = 0; ei < m_elements.size(); ++ei) {
            Element* e = m_elements[ei];
            for (size_t i = 0; i < e->actions.size(); ++i)
                if (e->actions[i]) removeActionAt(e, i);
        }
        return;
    }
    std::vector<Element*> elements;
    elements.swap(m_elements);
    m_index.clear();
    for (Element* e : elements) {
        for (Action* a : e->actions) {
            if (a->getTarget()) a->stop();
            a->release();
        }
        Node* target = e->target;
        delete e;
        target->release();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = e->actions.size(); i-- > 0;) {
        if (i < e->actions.size() && e->actions[i]) removeActionAt(e, i);
    }
    deleteElementIfEmpty(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Element* e = target ? find(target) : nullptr;
    if (!e) return;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return;
    removeActionAt(e, static_cast<size_t>(it - e->actions.begin()));
    deleteElementIfEmpty(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeActionAt(e, i);
            deleteElementIfEmpty(target);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<unsigned>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    if (m_updating) {
        ENG_ASSERT(false, "ActionManager::update called from inside an action");
        return;
    }
    m_updating = true;
    for (Element* e : m_elements) e->stepCount = e->actions.size();
    const size_t count = m_elements.size();
    for (size_t ei = 0; ei < count; ++ei) {
        Element* e = m_elements[ei];
        m_current = e;
        for (size_t i = 0; i < e->stepCount && !e->paused; ++i) {
            Action* a = e->actions[i];
            if (!a) continue;
            // Held across the step: the step may remove this action, its
            // target's actions or anyone else's.
            a->retain();
            e->stepping = a;
            m_currentSalvaged = false;
            a->step(dt);
            e->stepping = nullptr;
            if (m_currentSalvaged) {
                if (a->getTarget()) a->stop();
            } else if (a->isDone()) {
                e->actions[i] = nullptr;
                a->stop();
                a->release();
            }
            a->release();
        }
    }
    m_current = nullptr;
    m_currentSalvaged = false;
    m_updating = false;
    purge();
}

void ActionManager::purge() {
    std::vector<Element*> dead;
    size_t kept = 0;
    for (Element* e : m_elements) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        if (e->actions.empty()) dead.push_back(e);
        else m_elements[kept++] = e;
    }
    m_elements.resize(kept);
    for (Element* e : dead) m_index.erase(e->target);
    // Targets go last: a node freed here may call back into the manager,
    // which is consistent by now.
    for (Element* e : dead) {
        Node* target = e->target;
        delete e;
        target->release();
    }
}

}  // namespace eng
