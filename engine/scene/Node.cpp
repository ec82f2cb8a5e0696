/*
 * Implements the node tree: ownership of children, lifecycle calls, cached transforms, drawing and
 * the links to the director's scheduler and action manager. A parent retains its children, while
 * the child's parent pointer is a plain back link. Lifecycle calls travel down from a node to its
 * children, and m_running decides whether an added or removed child gets them at once. Drawing
 * also goes from the root down, each node combining its own state with the one its parent passes
 * in.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/Renderer.h"
#include "scene/ActionManager.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace eng {
namespace {
// Shared by all nodes, so arrival numbers can be compared whichever parent a child was added to.
unsigned g_arrivalCounter = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
}  // namespace

Node::Node() = default;

// A child that someone else still retains outlives this node, so its back link is cleared before
// the reference is dropped. No onExit or cleanup is sent from here.
Node::~Node() {
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() { return createAutoreleased<Node>(); }

// The short forms keep the child's present z-order and tag. The null tests let a null child reach
// the assert in the three-argument form.
void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : -1); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        ENG_ASSERT(false, "addChild: child is null");
        return;
    }
    if (child->m_parent) {
        ENG_ASSERT(false, "addChild: child already has a parent");
        return;
    }
    child->m_tag = tag;
    insertChild(child, zOrder);
    child->m_parent = this;
    // Under a running parent the child enters immediately, with no transition to wait for.
    // Otherwise it enters when the parent does.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->m_zOrder = z;
    child->m_arrival = ++g_arrivalCounter;
    m_children.push_back(child);
    m_reorderDirty = true;
}

void Node::setZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_zOrder = z;
    }
}

// A new arrival number puts the child last among siblings of the same z-order, even if its z-order
// did not change.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    child->m_arrival = ++g_arrivalCounter;
    m_reorderDirty = true;
}

// Sorting waits until the order is needed, so adding many children costs one sort. For z-orders 1,
// 0, 1 added in that sequence, the result is the second, first, third child.
void Node::sortChildrenIfNeeded() {
    if (!m_reorderDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_arrival < b->m_arrival;
    });
    m_reorderDirty = false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive until the frame ends: it may be removing itself
    // from inside one of its own callbacks.
    child->retain();
    // Balances the retain above at the end of the pool's life. The release at the end of this
    // method drops the parent's own reference.
    child->autorelease();
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and scheduled functions stay registered, merely paused if the
    // node was running, so the child can be added again and carry on.
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(m_children.begin() + static_cast<long>(index));
    child->release();
}

// Taking the last child each time means that no other element has to move on erase.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.back(), m_children.size() - 1, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : m_children)
        if (c->m_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

void Node::setPosition(const Vec2& p) {
    m_position = p;
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& a) {
    m_anchor = a;
    m_transformDirty = true;
}

void Node::setContentSize(const Size& s) {
    m_contentSize = s;
    m_transformDirty = true;
}

// Covers this node's own content size only; children reaching outside it are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyBounds({0, 0, m_contentSize.width, m_contentSize.height});
}

// Rebuilds the matrix only after a setter has marked it dirty. The mutable cache is what allows
// this in a const method, and the returned reference shows later rebuilds.
const AffineTransform& Node::nodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    Vec2 anchorPts = m_ignoreAnchor ? Vec2() : getAnchorPointInPoints();
    float rad = -m_rotation * kDegToRad;  // clockwise degrees
    float c = std::cos(rad), s = std::sin(rad);
    AffineTransform t;
    // With y pointing up, clockwise is a negative angle: at 90 degrees and scale 1, c is 0 and s
    // is -1, so the point (1, 0) turns to (0, -1).
    t.a = c * m_scaleX;
    t.b = s * m_scaleX;
    t.c = -s * m_scaleY;
    t.d = c * m_scaleY;
    // Anchor maps to the position.
    t.tx = m_position.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    // Size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100) give anchor points (50,
    // 25), hence tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
    t.ty = m_position.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

// Each ancestor is applied after the transforms below it, so it goes on the left of the product.
// The walk is repeated on each call.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

DrawState Node::childState(const DrawState& parent) const {
    DrawState s;
    s.world = parent.world.concat(nodeToParentTransform());
    // The node's own values stand unless its parent cascades. Then the product is formed as an int
    // before dividing: 200 under a displayed 128 gives 25600 / 255 = 100.
    s.opacity = m_opacity;
    s.color = m_color;
    // Cascading: the parent's displayed values scale this node's own.
    if (m_parent && m_parent->m_cascadeOpacity) s.opacity = static_cast<uint8_t>(m_opacity * parent.opacity / 255);
    if (m_parent && m_parent->m_cascadeColor) {
        s.color = Color3B(static_cast<uint8_t>(m_color.r * parent.color.r / 255),
                          static_cast<uint8_t>(m_color.g * parent.color.g / 255),
                          static_cast<uint8_t>(m_color.b * parent.color.b / 255));
    }
    return s;
}

void Node::visit(Renderer& r, const DrawState& parent) {
    if (!m_visible) return;
    DrawState state = childState(parent);
    // The two loops below rely on sorted children: negative z-orders are drawn behind this node,
    // zero and above in front of it.
    sortChildrenIfNeeded();
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit(r, state);
    draw(r, state);
    for (; i < m_children.size(); ++i) m_children[i]->visit(r, state);
}

// The scheduler and actions resume after the children have entered, so those of the children start
// first.
void Node::onEnter() {
    m_running = true;
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onExitTransitionDidStart();
}

// Pauses without removing anything; only cleanup drops the registrations.
void Node::onExit() {
    pauseSchedulerAndActions();
    m_running = false;
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Work started on a node that is not running is handed over with this flag set, and onEnter
    // later resumes the target.
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) { return Director::getInstance()->getActionManager()->getActionByTag(tag, this); }
unsigned Node::numberOfRunningActions() {
    return Director::getInstance()->getActionManager()->numberOfRunningActionsInTarget(this);
}

void Node::schedule(const ScheduleKey& key, Callback fn, float interval, unsigned repeat, float delay) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(fn), interval, repeat, delay, !m_running);
}

// A repeat count of 0 asks for no further call after the first.
void Node::scheduleOnce(const ScheduleKey& key, Callback fn, float delay) { schedule(key, std::move(fn), 0, 0, delay); }

void Node::unschedule(const ScheduleKey& key) { Director::getInstance()->getScheduler()->unschedule(this, key); }

bool Node::isScheduled(const ScheduleKey& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(const_cast<Node*>(this), key);
}

void Node::unscheduleAllSelectors() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    m_updateScheduled = false;
}

void Node::scheduleUpdate() {
    m_updateScheduled = true;
    // The lambda holds a bare this and no reference, so the update must be unscheduled before the
    // node is destroyed; cleanup does that.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, [this](float dt) { update(dt); }, 0, !m_running);
}

void Node::unscheduleUpdate() {
    m_updateScheduled = false;
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::pauseSchedulerAndActions() {
    Director::getInstance()->getScheduler()->pauseTarget(this);
    Director::getInstance()->getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::getInstance()->getScheduler()->resumeTarget(this);
    Director::getInstance()->getActionManager()->resumeTarget(this);
}

}  // namespace eng
