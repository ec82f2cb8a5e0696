/*
 * Plays the named timelines of a layout by sampling their tracks each frame and writing the values
 * to nodes through their loaders. A run goes from begin through repeated ticks to complete, which
 * may start a chained timeline. Channels, one per node and property, must be registered before the
 * timelines whose tracks index them are run. The generation counter changes whenever a run starts,
 * stops or ends, which lets a tick notice that a callback replaced its timeline.
 */
#include "layout/LayoutAnimationManager.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/Audio.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace eng {

// The root's user object. It alone owns the manager on the root's behalf,
// so the manager learns when the root is destroyed and never touches it
// afterwards (the scheduler may still hold the manager for a moment).
class LayoutAnimationLink : public Ref {
public:
    explicit LayoutAnimationLink(LayoutAnimationManager* m) : manager(m) {}
    // The manager member is released only after this body, so the manager outlives its own
    // rootGone call.
    ~LayoutAnimationLink() override {
        if (manager) manager->rootGone();
    }
    RefPtr<LayoutAnimationManager> manager;
};

namespace {
const ScheduleKey kTickKey("layout.timeline");
// Same tolerance as the actions: a fixed step summing to a hair short of
// a boundary still reaches it on that frame.
constexpr double kTimeEpsilon = 1e-4;

// One handler serves all managers; as a function-local static it is constructed on first use.
LayoutAnimationManager::SoundHandler& soundHandler() {
    static LayoutAnimationManager::SoundHandler handler;
    return handler;
}
}  // namespace

LayoutAnimationManager* LayoutAnimationManager::forNode(const Node* root) {
    if (!root) return nullptr;
    auto* link = dynamic_cast<LayoutAnimationLink*>(root->getUserObject());
    return link ? link->manager.get() : nullptr;
}

LayoutAnimationManager* LayoutAnimationManager::create(const std::string& file) {
    auto* m = new LayoutAnimationManager();
    m->m_file = file;
    m->autorelease();
    return m;
}

LayoutAnimationManager::~LayoutAnimationManager() = default;

void LayoutAnimationManager::setSoundHandler(SoundHandler handler) { soundHandler() = std::move(handler); }

void LayoutAnimationManager::attachTo(Node* root) {
    if (!root) return;
    if (root->getUserObject() && !dynamic_cast<LayoutAnimationLink*>(root->getUserObject()))
        log::warning("layout %s: the root's user object is replaced by its timelines", m_file.c_str());
    m_root = root;
    auto* link = new LayoutAnimationLink(this);
    root->setUserObject(link);
    // The root now holds the link, so the creation reference is dropped and the link dies with the
    // root or when its user object is replaced.
    link->release();
}

// Channels keep raw node pointers, so they are cleared before the references that keep those nodes
// alive.
void LayoutAnimationManager::rootGone() {
    unscheduleSelf();
    m_root = nullptr;
    m_running = -1;
    m_runningName.clear();
    m_channels.clear();
    m_timelines.clear();
    m_retained.clear();
    m_completed = {};
    m_named.clear();
    m_delegate = nullptr;
}

// A node and property pair gets one channel, so tracks in different timelines share it and its
// base value. The base is read on the first call only, so that call must come before any timeline
// has moved the node.
size_t LayoutAnimationManager::channelFor(Node* node, NodeLoader* loader, AnimatedProperty prop) {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].node == node && m_channels[i].prop == prop) return i;
    Channel c;
    c.node = node;
    c.loader = loader;
    c.prop = prop;
    c.base = loader->readAnimatedValue(node, prop);
    // A sprite frame read back with no frame, file or object gives nothing to restore, so such a
    // channel is left alone when a timeline does not animate it.
    c.hasBase = prop != AnimatedProperty::SpriteFrame || !c.base.frame.empty() || !c.base.file.empty() || c.base.object;
    // The root owns this manager; retaining it would keep both alive forever.
    if (node != m_root && std::none_of(m_retained.begin(), m_retained.end(),
                                       [node](const RefPtr<Node>& n) { return n.get() == node; }))
        m_retained.emplace_back(node);
    m_channels.push_back(std::move(c));
    return m_channels.size() - 1;
}

size_t LayoutAnimationManager::addTimeline(Timeline t) {
    m_timelines.push_back(std::move(t));
    return m_timelines.size() - 1;
}

int LayoutAnimationManager::find(const std::string& name) const {
    for (size_t i = 0; i < m_timelines.size(); ++i)
        if (m_timelines[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> LayoutAnimationManager::getSequenceNames() const {
    std::vector<std::string> names;
    for (const Timeline& t : m_timelines) names.push_back(t.name);
    return names;
}

float LayoutAnimationManager::getSequenceDuration(const std::string& name) const {
    int i = find(name);
    return i < 0 ? -1.f : static_cast<float>(m_timelines[static_cast<size_t>(i)].duration);
}

double LayoutAnimationManager::getRunningSequenceTime() const {
    if (m_running < 0) return 0;
    // During the tween the difference is negative and is reported as 0.
    return std::max(0.0, m_elapsed - m_tween);
}

void LayoutAnimationManager::setTimelineCallback(const std::string& name, TimelineCallback fn) {
    if (fn) {
        m_named[name] = std::move(fn);
    } else {
        m_named.erase(name);
    }
}

bool LayoutAnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    return runAnimationsForSequenceNamedTweenDuration(name, 0);
}

bool LayoutAnimationManager::runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tween) {
    if (!m_root) {
        log::error("layout %s: timeline '%s' asked for after its root was destroyed", m_file.c_str(), name.c_str());
        return false;
    }
    int i = find(name);
    if (i < 0) {
        log::error("layout %s: no timeline named '%s'", m_file.c_str(), name.c_str());
        return false;
    }
    // Zero, negative, NaN and infinite tweens all become 0, which starts the timeline at its first
    // values at once.
    begin(i, tween > 0 && std::isfinite(tween) ? tween : 0);
    return true;
}

void LayoutAnimationManager::stopAnimations() {
    // If this is called from a timeline callback, the changed generation makes the tick that fired
    // it return at once.
    ++m_generation;
    m_running = -1;
    m_runningName.clear();
    unscheduleSelf();
}

void LayoutAnimationManager::begin(int index, float tween) {
    ++m_generation;
    const Timeline& tl = m_timelines[static_cast<size_t>(index)];
    m_running = index;
    m_runningName = tl.name;
    m_elapsed = 0;
    m_tween = tween;
    m_nextEvent = 0;

    // What this timeline does not animate goes back to how the layout set it.
    std::vector<bool> animated(m_channels.size(), false);
    for (const TimelineTrack& t : tl.tracks) animated[t.channel] = true;
    for (size_t c = 0; c < m_channels.size(); ++c)
        if (!animated[c] && m_channels[c].hasBase) apply(m_channels[c], m_channels[c].base);

    // Start values are stored in track order, because applyAt looks them up by track index.
    m_tweenFrom.clear();
    if (m_tween > 0) {
        for (const TimelineTrack& t : tl.tracks) {
            Channel& c = m_channels[t.channel];
            m_tweenFrom.push_back(c.loader->readAnimatedValue(c.node, c.prop));
        }
    }
    // Starting at minus the tween length gives a blend factor of 0, so continuous properties do
    // not jump. Events at time 0 are not fired here but wait for a tick.
    applyAt(tl, m_tween > 0 ? -m_tween : 0);
    ensureScheduled();
}

// Negative t means the tween is still running, and tracks are then sampled at 0 as the target.
// With a tween of 0.5 and t = -0.3 the factor is (0.5 - 0.3) / 0.5 = 0.4, so the value is 40% of
// the way there. Discrete properties cannot be blended and take their first value immediately.
void LayoutAnimationManager::applyAt(const Timeline& tl, double t) {
    for (size_t i = 0; i < tl.tracks.size(); ++i) {
        const TimelineTrack& track = tl.tracks[i];
        AnimatedValue v = track.sample(std::max(0.0, t));
        if (t < 0 && m_tween > 0 && i < m_tweenFrom.size() && !isDiscreteProperty(track.prop)) {
            float f = static_cast<float>((m_tween + t) / m_tween);
            v = interpolate(track.prop, m_tweenFrom[i], v, std::clamp(f, 0.f, 1.f));
        }
        apply(m_channels[track.channel], v);
    }
}

void LayoutAnimationManager::apply(Channel& c, const AnimatedValue& v) {
    if (c.loader->applyAnimatedValue(c.node, c.prop, v)) return;
    if (!c.reported) {
        c.reported = true;
        log::error("layout %s: a %s node cannot animate '%s'", m_file.c_str(), c.node->getClassName(),
                   animatedPropertyName(c.prop));
    }
}

void LayoutAnimationManager::ensureScheduled() {
    Scheduler* s = Director::getInstance()->getScheduler();
    // A chained or restarted timeline keeps using the tick that is already scheduled.
    if (s->isScheduled(this, kTickKey)) return;
    s->schedule(this, kTickKey, [this](float dt) { tick(dt); }, 0, kRepeatForever, 0, false);
}

void LayoutAnimationManager::unscheduleSelf() {
    Director::getInstance()->getScheduler()->unschedule(this, kTickKey);
}

void LayoutAnimationManager::tick(float dt) {
    if (!m_root || m_running < 0) {
        unscheduleSelf();
        return;
    }
    // A detached or paused root holds its timeline where it is.
    if (!m_root->isRunning() || Director::getInstance()->getScheduler()->isTargetPaused(m_root)) return;
    // Callbacks may remove the root; it stays valid until the frame ends.
    m_root->retain();
    m_root->autorelease();

    // Remembered before any callback runs, to be compared after each one.
    unsigned generation = m_generation;
    const Timeline& tl = m_timelines[static_cast<size_t>(m_running)];
    m_elapsed += dt;
    double end = m_tween + tl.duration;
    bool done = m_elapsed >= end - kTimeEpsilon;
    // The last frame is sampled at exactly the duration, however far the frame overshot. With a
    // tween of 0.5 and a duration of 2, the run ends once 2.5 seconds have elapsed, within the
    // tolerance.
    double t = done ? tl.duration : m_elapsed - m_tween;
    applyAt(tl, t);
    // The index only moves forward, so events must be sorted by time. A long frame fires all the
    // events it passed, in order.
    while (m_nextEvent < tl.events.size() && tl.events[m_nextEvent].time <= t + kTimeEpsilon) {
        const TimelineEvent& e = tl.events[m_nextEvent++];
        fire(e);
        // A callback that starts another timeline (or stops this one) ends this tick.
        if (generation != m_generation || !m_root) return;
    }
    if (done) complete();
}

void LayoutAnimationManager::fire(const TimelineEvent& e) {
    if (e.kind == TimelineEvent::Kind::Sound) {
        if (soundHandler()) {
            soundHandler()(e.name);
        } else {
            Audio::getInstance().playEffect(e.name);
        }
        return;
    }
    // The function is copied before the call, so a callback may rebind or remove its own name
    // while it runs.
    TimelineCallback fn;
    auto it = m_named.find(e.name);
    if (it != m_named.end()) {
        fn = it->second;
    } else {
        fn = e.fn;
    }
    if (!fn) {
        // The insert succeeds only the first time, so a key without a handler is logged once per
        // name, not on each pass.
        if (m_unboundReported.insert(e.name).second)
            log::error("layout %s: timeline callback '%s' has no handler", m_file.c_str(), e.name.c_str());
        return;
    }
    fn(m_root);
}

void LayoutAnimationManager::complete() {
    const Timeline& tl = m_timelines[static_cast<size_t>(m_running)];
    // Name and chain are copied out first, since starting the next timeline and running callbacks
    // can change the state they come from.
    std::string name = tl.name;
    int chain = tl.chain;
    m_running = -1;
    m_runningName.clear();
    m_lastCompleted = name;
    ++m_generation;
    // The chain starts before anyone is told, so a callback sees it as the running sequence and
    // can still replace it. A chain index outside the list means no follow-up.
    if (chain >= 0 && static_cast<size_t>(chain) < m_timelines.size()) begin(chain, 0);
    // Keep ourselves alive: a callback may clear the root's user object.
    RefPtr<LayoutAnimationManager> self(this);
    if (m_delegate) m_delegate->completedAnimationSequenceNamed(name);
    // If the delegate destroyed the root, rootGone has emptied this callback and it is skipped.
    if (m_completed) {
        std::function<void()> fn = m_completed;  // it may clear or replace itself
        fn();
    }
    // A chained timeline, or one started by a callback, leaves m_running at 0 or above and keeps
    // the tick.
    if (m_running < 0) unscheduleSelf();
}

}  // namespace eng
