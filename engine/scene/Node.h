// Scene-graph node: transform, children ordered by z-order then arrival,
// cascading opacity and colour, scheduling and actions for its subtree.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace eng {

class Renderer;
class Action;
class Scheduler;
class ActionManager;

// Identifies a scheduled function of a target. Built from a string or from
// a member-function pointer, so scheduling the same member twice replaces it.
struct ScheduleKey {
    std::string id;
    ScheduleKey() = default;
    // The pointer must not be null, since std::string is built from it directly.
    ScheduleKey(const char* s) : id(s) {}
    ScheduleKey(std::string s) : id(std::move(s)) {}
    template <class T>
    static ScheduleKey fromMember(void (T::*fn)(float)) {
        // The pointer's raw bytes become the key, zero bytes included, because the string is given
        // its length up front. The "m:" prefix sets such keys apart from ordinary names.
        std::string raw(sizeof(fn), '\0');
        std::memcpy(raw.data(), &fn, sizeof(fn));
        return ScheduleKey("m:" + raw);
    }
    bool operator==(const ScheduleKey& o) const { return id == o.id; }
};

// A reserved repeat count, one below the largest 32-bit unsigned value. It is the default of
// schedule.
constexpr unsigned kRepeatForever = 0xfffffffeu;

// What a parent hands to each child in visit. The child derives its own copy through childState,
// so siblings do not affect each other.
struct DrawState {
    AffineTransform world;  // node space -> world design space
    uint8_t opacity = 255;  // displayed (cascaded) opacity
    Color3B color;          // displayed (cascaded) colour
};

// Base of the scene tree. Nodes are reference counted: create returns an autoreleased one, and
// adding it to a parent retains it. A node has at most one parent at a time, so it must be removed
// before it is added elsewhere.
class Node : public Ref {
public:
    Node();
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    // The other two forms end up here, so an override of this one sees those additions too, unless
    // they are overridden as well.
    virtual void addChild(Node* child, int zOrder, int tag);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Does nothing if the node is not a direct child. Pass false for cleanup to move a node
    // elsewhere with its actions and schedules intact.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    // Both lookups search direct children only and return the first match in the current list
    // order, or null. Tags and names need not be unique, and -1 is the tag of a node that was
    // given none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // This is the live list, not a copy. Adding, removing or sorting children while iterating over
    // it invalidates iterators, and it may be unsorted until the next visit.
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    void sortChildrenIfNeeded();

    // Identity
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getZOrder() const { return m_zOrder; }
    // With a parent, this goes through reorderChild and so also moves the node behind its equals.
    void setZOrder(int z);
    Ref* getUserObject() const { return m_userObject.get(); }
    void setUserObject(Ref* obj) { m_userObject = obj; }
    virtual const char* getClassName() const { return "Node"; }
    // Text shown by the node (labels override); used by scene dumps.
    virtual std::string getDisplayedText() const { return {}; }

    // Geometry
    const Vec2& getPosition() const { return m_position; }
    // The other position setters pass through this one, so an override catches them all.
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    const Vec2& getAnchorPoint() const { return m_anchor; }
    virtual void setAnchorPoint(const Vec2& a);
    // The anchor is a fraction of the content size: (0.5, 0.5) on 100 x 50 is (50, 25), before
    // scale and rotation.
    Vec2 getAnchorPointInPoints() const { return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height}; }
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& s);
    // Layers and scenes place their origin at their position, not their anchor.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    // Changes only where the position applies. Rotation and scale then turn about the node's
    // origin as well, since the matrix uses an anchor offset of zero.
    void ignoreAnchorPointForPosition(bool v) { m_ignoreAnchor = v; m_transformDirty = true; }
    // Reports the x scale alone, so it describes the node fully only when both axes are equal.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Goes through the virtual axis setters, so overriding those is enough to notice a uniform
    // scale.
    virtual void setScale(float s) { setScaleX(s); setScaleY(s); }
    virtual void setScaleX(float s) { m_scaleX = s; m_transformDirty = true; }
    virtual void setScaleY(float s) { m_scaleY = s; m_transformDirty = true; }
    // Degrees, clockwise.
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float deg) { m_rotation = deg; m_transformDirty = true; }
    bool isVisible() const { return m_visible; }
    // Hides the whole subtree from drawing but leaves schedules and actions running.
    virtual void setVisible(bool v) { m_visible = v; }
    // Bounding box in the parent's space.
    Rect boundingBox() const;

    // Transforms
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    // Inverts the full chain on each call; keep the result when converting many points.
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& p) const { return nodeToWorldTransform().apply(p); }
    Vec2 convertToNodeSpace(const Vec2& p) const { return worldToNodeTransform().apply(p); }
    Vec2 convertToWorldSpaceAR(const Vec2& p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }
    // The AR forms measure from the anchor instead of the origin. With anchor points (50, 25), a
    // node-space point (70, 30) becomes (20, 5).
    Vec2 convertToNodeSpaceAR(const Vec2& p) const { return convertToNodeSpace(p) - getAnchorPointInPoints(); }

    // Colour and opacity (cascade to children by default)
    uint8_t getOpacity() const { return m_opacity; }
    // Stores the node's own value only. Children pick up the change at the next visit, so their
    // getters still return what was set on them.
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    const Color3B& getColor() const { return m_color; }
    virtual void setColor(const Color3B& c) { m_color = c; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    // Read by the children of this node, not by the node itself: turning it off cuts the subtree
    // from this node's displayed opacity.
    void setCascadeOpacityEnabled(bool v) { m_cascadeOpacity = v; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool v) { m_cascadeColor = v; }

    // Lifecycle, called by the director and parents
    virtual void onEnter();
    // Overrides of the lifecycle methods must call the base version, which passes the call to the
    // children; in onEnter and onExit it also maintains m_running.
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();  // stops actions and scheduled functions, recursively
    bool isRunning() const { return m_running; }

    // Drawing
    virtual void visit(Renderer& r, const DrawState& parent);
    // Called between the children with negative z-order and the rest, with the state already
    // combined for this node.
    virtual void draw(Renderer& /*r*/, const DrawState& /*state*/) {}

    // Actions (run by the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    unsigned numberOfRunningActions();

    // Scheduling. Scheduling a key that is already scheduled replaces it.
    using Callback = std::function<void(float)>;
    // Interval 0 is the default. The function is passed on with this node as target, so equal keys
    // on different nodes do not clash.
    void schedule(const ScheduleKey& key, Callback fn, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(const ScheduleKey& key, Callback fn, float delay);
    void unschedule(const ScheduleKey& key);
    bool isScheduled(const ScheduleKey& key) const;
    void unscheduleAllSelectors();
    // Member-function forms: schedule(&MyLayer::tick, 0.5f).
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
        // The cast is unchecked: the node must really be a T, as it is when a class schedules its
        // own member on this.
        T* self = static_cast<T*>(this);
        schedule(ScheduleKey::fromMember(fn), [self, fn](float dt) { (self->*fn)(dt); }, interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) { unschedule(ScheduleKey::fromMember(fn)); }
    // Per-frame update() call.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Runs only after scheduleUpdate, and while the node is not paused.
    virtual void update(float /*dt*/) {}
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

protected:
    // Takes the parent's reference and links the child into the list, but does not set its parent
    // or make it enter; addChild does both.
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);
    // Content bounds for touch tests: (0,0)-(contentSize) in node space.
    DrawState childState(const DrawState& parent) const;

    // Not retained, as the parent already owns this node and a second reference would form a
    // cycle.
    Node* m_parent = nullptr;
    // Each entry holds one reference, given back in detachChild or the destructor.
    std::vector<Node*> m_children;
    bool m_reorderDirty = false;
    int m_tag = -1;
    std::string m_name;
    int m_zOrder = 0;
    // Breaks ties between equal z-orders; larger means added or reordered later.
    unsigned m_arrival = 0;
    RefPtr<Ref> m_userObject;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    // Starts true so that the first read builds the matrix. Code that writes the geometry fields
    // directly must set it, or the old matrix stays in use.
    mutable bool m_transformDirty = true;
    mutable AffineTransform m_transform;

    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = true, m_cascadeColor = true;

    bool m_running = false;
    bool m_updateScheduled = false;
};

}  // namespace eng
