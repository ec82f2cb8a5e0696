// Runs the named timelines of one loaded layout on the engine's frame
// clock. Each loaded root carries its manager (see forNode); a nested
// layout has its own. Timelines advance only while the root is running
// and not paused, so a covered scene's timelines wait with it.
//
// Completion: when a timeline reaches its duration its last values are
// applied, its remaining callback keys fire, the chained timeline (if any)
// starts, then the delegate hears completedAnimationSequenceNamed(name) and
// then the completion callback runs. Completion is only ever reported from
// the frame loop, never from inside runAnimationsForSequenceNamed, so a
// callback registered right after starting a timeline is never missed.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "layout/LayoutOwner.h"
#include "layout/NodeLoader.h"
#include "layout/Timeline.h"

namespace eng {

class LayoutAnimationManager : public Ref {
public:
    // The manager of a layout root; null for nodes that are not layout roots.
    static LayoutAnimationManager* forNode(const Node* root);

    // Starts a timeline from its beginning, replacing the running one.
    // An unknown name is logged and changes nothing; returns false then.
    bool runAnimationsForSequenceNamed(const std::string& name);
    // As above, but first moves every animated property from where it is
    // now to the timeline's first values over tweenSeconds.
    bool runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tweenSeconds);
    // Halts the running timeline where it is; nothing is reported.
    void stopAnimations();

    // "" when no timeline runs.
    const std::string& getRunningSequenceName() const { return m_runningName; }
    const std::string& getLastCompletedSequenceName() const { return m_lastCompleted; }
    const std::string& getAutoPlaySequenceName() const { return m_autoPlay; }
    bool hasSequenceNamed(const std::string& name) const { return find(name) >= 0; }
    std::vector<std::string> getSequenceNames() const;
    // Seconds; negative for an unknown name.
    float getSequenceDuration(const std::string& name) const;
    // Seconds into the running timeline (after any tween).
    double getRunningSequenceTime() const;

    // Called after each completed timeline. Pass {} to clear it. The target
    // is not retained.
    void setAnimationCompletedCallback(std::function<void()> fn) { m_completed = std::move(fn); }
    template <class T>
    void setAnimationCompletedCallback(T* target, void (T::*fn)()) {
        if (!target || !fn) {
            m_completed = {};
            return;
        }
        m_completed = [target, fn]() { (target->*fn)(); };
    }
    // Not retained; pass null to clear.
    void setDelegate(LayoutAnimationDelegate* d) { m_delegate = d; }
    LayoutAnimationDelegate* getDelegate() const { return m_delegate; }

    // Binds a callback key name after loading; wins over what the owner
    // resolved. An empty function removes the binding.
    void setTimelineCallback(const std::string& name, TimelineCallback fn);

    // Where sound keys go; the game routes them through its sound switch.
    // Without one they play as effects through Audio.
    using SoundHandler = std::function<void(const std::string& file)>;
    static void setSoundHandler(SoundHandler handler);

    Node* getRootNode() const { return m_root; }
    const std::string& getFileName() const { return m_file; }

    // ---- Building (used by the reader) ----
    static LayoutAnimationManager* create(const std::string& file);
    // Hangs the manager on the root (as its user object). The root is not
    // retained by the manager; when the root goes, the manager lets go of
    // everything and stops.
    void attachTo(Node* root);
    // One animated property of one node; returns its index. The value the
    // node has now is its base value, restored when a timeline that does
    // not animate it starts.
    size_t channelFor(Node* node, NodeLoader* loader, AnimatedProperty prop);
    size_t addTimeline(Timeline t);
    Timeline* timelineAt(size_t i) { return i < m_timelines.size() ? &m_timelines[i] : nullptr; }
    int find(const std::string& name) const;
    void setAutoPlaySequenceName(const std::string& name) { m_autoPlay = name; }

    ~LayoutAnimationManager() override;

private:
    friend class LayoutAnimationLink;
    struct Channel {
        Node* node = nullptr;  // retained through m_retained unless it is the root
        RefPtr<NodeLoader> loader;
        AnimatedProperty prop = AnimatedProperty::Position;
        AnimatedValue base;
        bool hasBase = true;
        bool reported = false;  // "cannot animate" logged once
    };

    LayoutAnimationManager() = default;
    void rootGone();
    void begin(int index, float tween);
    void tick(float dt);
    void applyAt(const Timeline& tl, double t);
    void apply(Channel& c, const AnimatedValue& v);
    void fire(const TimelineEvent& e);
    void complete();
    void ensureScheduled();
    void unscheduleSelf();

    std::string m_file;
    Node* m_root = nullptr;
    std::vector<RefPtr<Node>> m_retained;
    std::vector<Channel> m_channels;
    std::vector<Timeline> m_timelines;
    std::string m_autoPlay;

    int m_running = -1;
    std::string m_runningName;
    std::string m_lastCompleted;
    double m_elapsed = 0;
    float m_tween = 0;
    std::vector<AnimatedValue> m_tweenFrom;  // per track of the running timeline
    size_t m_nextEvent = 0;
    unsigned m_generation = 0;

    std::function<void()> m_completed;
    LayoutAnimationDelegate* m_delegate = nullptr;
    std::map<std::string, TimelineCallback> m_named;
    std::set<std::string> m_unboundReported;
};

// Shorthand for LayoutAnimationManager::forNode.
inline LayoutAnimationManager* getLayoutAnimationManager(const Node* root) {
    return LayoutAnimationManager::forNode(root);
}

}  // namespace eng
