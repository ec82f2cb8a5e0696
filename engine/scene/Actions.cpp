/*
 * Changes a node's position, scale, rotation, opacity, colour and visibility over time, and
 * combines such changes into larger ones. An interval action turns elapsed time into a progress
 * value t in step(), and update(t) derives the node's state from values read in startWithTarget(),
 * so starting must come before updating. Composites hold child actions, start and stop them, and
 * feed them a rescaled t or dt. A callback can stop the whole tree in the middle of an update, so
 * several composites test m_target again after running a child. A composite's reverse() returns
 * null when a child has no reverse.
 */
#include "scene/Actions.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"

namespace eng {
namespace {

// Rounds to nearest, then clamps before the cast, which would otherwise wrap: 256 would become 0.
// Curves that overshoot do produce such values.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Wraps degrees into [-180, 180).
float wrapDegrees(float deg) {
    // Shifting by 180 first puts the wanted range at [0, 360). 350 gives fmod(530, 360) = 170,
    // then -10.
    float r = std::fmod(deg + 180.f, 360.f);
    // fmod keeps the sign of its first argument: -190 gives -10 here, which becomes 350 and
    // finally 170.
    if (r < 0) r += 360.f;
    return r - 180.f;
}

// Builds a left-leaning chain of pairs, so {a, b, c} becomes T(T(a, b), c). Null entries are
// logged and dropped, and a list with nothing usable yields null.
template <class T>
T* fold(const std::vector<FiniteTimeAction*>& list, const char* what) {
    std::vector<FiniteTimeAction*> actions;
    for (FiniteTimeAction* a : list) {
        if (a) actions.push_back(a);
        else log::error("%s: null action in the list is skipped", what);
    }
    if (actions.empty()) {
        log::error("%s: no actions", what);
        return nullptr;
    }
    // T takes exactly two children, so a lone action is paired with a delay of no length.
    if (actions.size() == 1) return T::createWithTwoActions(actions[0], DelayTime::create(0));
    T* acc = T::createWithTwoActions(actions[0], actions[1]);
    for (size_t i = 2; i < actions.size() && acc; ++i) acc = T::createWithTwoActions(acc, actions[i]);
    return acc;
}

// Null when the action has no reverse, as dynamic_cast passes null through, or when the reverse is
// not a finite action. Callers must test for it.
FiniteTimeAction* reversed(const FiniteTimeAction* a) { return dynamic_cast<FiniteTimeAction*>(a->reverse()); }

}  // namespace

// ---- ActionInterval ---------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative values.
    if (!(duration >= 0)) {
        log::error("action: negative or invalid duration %f, using 0", static_cast<double>(duration));
        duration = 0;
    }
    m_duration = duration;
    m_elapsed = 0;
    m_firstTick = true;
    return true;
}

// The tolerance absorbs rounding in the summed frame times, which could otherwise cost one extra
// frame. An action of zero duration is done from the start.
bool ActionInterval::isDone() const { return m_elapsed >= m_duration - kActionTimeEpsilon; }

// Clearing the clock here lets the same instance run again, which Repeat and RepeatForever rely
// on.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

// The first step's dt counts like any other, so an action started this
// frame is dt into its run after its first step.
void ActionInterval::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    update(progress());
}

// Uses the same test as isDone(), so the step that finishes an action hands out exactly 1. The
// exact end values set under t == 1.f below depend on that. Zero durations also leave by the first
// return, ahead of the division.
float ActionInterval::progress() const {
    if (m_elapsed >= m_duration - kActionTimeEpsilon) return 1.f;
    return static_cast<float>(std::max(0.0, m_elapsed / m_duration));
}

// ---- ActionInstant ----------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    // Clearing m_fired on each start lets an instant action fire again in the next round of a
    // Repeat.
    FiniteTimeAction::startWithTarget(target);
    m_fired = false;
}

// Time does not matter here: the first step goes straight to the end.
void ActionInstant::step(float /*dt*/) { update(1.f); }

// Fires on the first update after a start, whatever t is, and ignores later ones. Composites may
// therefore update it every frame.
void ActionInstant::update(float /*t*/) {
    if (m_fired) return;
    // Set before execute(), so an update made from inside the callback cannot fire it a second
    // time.
    m_fired = true;
    execute();
}

// ---- MoveBy / MoveTo --------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }
MoveBy* MoveBy::reverse() const { return create(m_duration, -m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the current position, so the first update sees no outside movement.
    m_start = m_previous = target->getPosition();
}

// Relative moves stack: whatever else moved the node since the last update
// is kept, so two MoveBy (or a MoveBy and a JumpBy) can run side by side.
void MoveBy::update(float t) {
    if (!m_target) return;
    // Adds what others moved since the last update. With a delta of 100, t = 0.5 puts the node at
    // 50; if something then pushes it to 60, m_start becomes 10 and t = 0.6 gives 70.
    m_start += m_target->getPosition() - m_previous;
    Vec2 p = m_start + m_delta * t;
    m_target->setPosition(p);
    m_previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }

// The distance is known only now, from where the node stands, so one MoveTo can be started from
// different places.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_delta = m_end - m_start;
}

void MoveTo::update(float t) {
    if (!m_target) return;
    // The end is set directly because m_start + m_delta can miss it by a rounding error. Unlike
    // MoveBy, the position is absolute and overrides other movement.
    m_target->setPosition(t == 1.f ? m_end : m_start + m_delta * t);
}

// ---- JumpBy / JumpTo --------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    // At least one arc is needed for the height to have an effect.
    if (jumps < 1) {
        log::error("JumpBy: %d jumps, using 1", jumps);
        jumps = 1;
    }
    m_jumps = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }
// The height keeps its sign, so the way back also arcs upwards.
JumpBy* JumpBy::reverse() const { return create(m_duration, -m_delta, m_height, m_jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

namespace {
// Height above the straight path: a parabola per jump, 0 at both ends and full height in the
// middle. With 2 jumps, t = 0.25 gives frac 0.5 and the full height, while t = 0.5 gives frac 0, a
// landing.
float hop(float t, int jumps, float height) {
    float frac = std::fmod(t * static_cast<float>(jumps), 1.f);
    // Easings may pass a t below 0; this brings the fraction back into [0, 1).
    if (frac < 0) frac += 1.f;
    return height * 4.f * frac * (1.f - frac);
}
}  // namespace

void JumpBy::update(float t) {
    if (!m_target) return;
    // Stacks with other movement as MoveBy does. The position remembered below includes the hop,
    // so the hop is not taken for outside movement.
    m_start += m_target->getPosition() - m_previous;
    Vec2 p(m_start.x + m_delta.x * t, m_start.y + m_delta.y * t + hop(t, m_jumps, m_height));
    m_target->setPosition(p);
    m_previous = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    m_end = position;
    // The delta is a placeholder until startWithTarget() knows where the jump begins.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

JumpTo* JumpTo::clone() const { return create(m_duration, m_end, m_height, m_jumps); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base call, which fills m_start.
    m_delta = m_end - m_start;
}

void JumpTo::update(float t) {
    if (!m_target) return;
    // Lands exactly on the target position, without rounding from the sum or the hop.
    if (t == 1.f) {
        m_target->setPosition(m_end);
        return;
    }
    m_target->setPosition(
        Vec2(m_start.x + m_delta.x * t, m_start.y + m_delta.y * t + hop(t, m_jumps, m_height)));
}

// ---- ScaleTo / ScaleBy ------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

// Start values are read here and not in init(), because earlier actions may change the scale in
// between.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    // Sets the exact end values; other values of t, including overshoot beyond 1, go through the
    // interpolation.
    if (t == 1.f) {
        m_target->setScaleX(m_endX);
        m_target->setScaleY(m_endY);
        return;
    }
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return createAutoreleased<ScaleBy>(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

// The factors are kept apart from m_endX and m_endY, which each start overwrites with absolute
// scales. clone() and reverse() need the factors.
bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    m_byX = scaleX;
    m_byY = scaleY;
    return ScaleTo::init(duration, scaleX, scaleY);
}

ScaleBy* ScaleBy::clone() const { return create(m_duration, m_byX, m_byY); }

// The reverse uses reciprocal factors, so 2 becomes 0.5. Zero has no reciprocal, so the result is
// null and an enclosing composite's reverse() is null as well.
ScaleBy* ScaleBy::reverse() const {
    if (m_byX == 0 || m_byY == 0) {
        log::error("ScaleBy: a zero factor has no reverse");
        return nullptr;
    }
    return create(m_duration, 1.f / m_byX, 1.f / m_byY);
}

// The base call reads the start scale first. A node at 1.5 with a factor of 2 then runs to 3,
// using the update() of ScaleTo.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

// ---- RotateTo / RotateBy ----------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(m_duration, m_end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // Picks the shorter way round. From 350 to 10 the raw difference is -340, which wraps to 20,
    // so the node turns forwards. A half turn comes out as -180.
    m_diff = wrapDegrees(m_end - m_start);
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // The last step sets the requested angle itself: 10 in that case, not the equivalent 370.
    m_target->setRotation(t == 1.f ? m_end : m_start + m_diff * t);
}

// The angle is not wrapped, so 720 makes two full turns.
RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    m_by = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(m_duration, m_by); }
RotateBy* RotateBy::reverse() const { return create(m_duration, -m_by); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

// Computed from the angle at the start, so rotation applied by others during the run is
// overwritten.
void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_by * t);
}

// ---- Fades and tints --------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    // The difference is taken in float, so fading down gives a negative step. Overshoot is
    // clamped: from 0 to 255 at t = 1.2 the sum is 306 and 255 is set.
    if (m_target) m_target->setOpacity(clampByte(m_from + (static_cast<float>(m_to) - m_from) * t));
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(m_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(m_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
    m_to = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(m_duration, m_to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    // Blends one channel; each is rounded and clamped on its own.
    auto mix = [t](uint8_t a, uint8_t b) { return clampByte(a + (static_cast<float>(b) - a) * t); };
    m_target->setColor(Color3B(mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createAutoreleased<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    m_dr = dr;
    m_dg = dg;
    m_db = db;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(m_duration, m_dr, m_dg, m_db); }
TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(m_duration, static_cast<int16_t>(-m_dr), static_cast<int16_t>(-m_dg), static_cast<int16_t>(-m_db));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target) return;
    // Channels saturate: 200 with a change of 100 reaches 250 at t = 0.5 and stays at 255 from
    // there on.
    auto add = [t](uint8_t a, int16_t d) { return clampByte(a + d * t); };
    m_target->setColor(Color3B(add(m_from.r, m_dr), add(m_from.g, m_dg), add(m_from.b, m_db)));
}

// ---- Blink / DelayTime ------------------------------------------------------

Blink* Blink::create(float duration, unsigned times) { return createAutoreleased<Blink>(duration, times); }

bool Blink::init(float duration, unsigned times) {
    // Zero would make update() divide by zero when it computes the slice.
    m_times = std::max(1u, times);
    return initWithDuration(duration);
}

Blink* Blink::clone() const { return create(m_duration, m_times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Remembered so that both the end of the run and an early stop can put it back.
    m_originalVisible = target->isVisible();
}

// Restores visibility before the base stop(), while m_target is still available, so a blink cut
// short does not leave the node hidden.
void Blink::stop() {
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target) return;
    // The end is handled apart because fmod at t = 1 can return 0, which would count as the start
    // of another blink.
    if (t >= 1.f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // The share of progress one blink takes. With 2 blinks it is 0.5: t = 0.1 shows the opposite
    // state, t = 0.3 the original, and t = 0.6 the opposite again.
    float slice = 1.f / static_cast<float>(m_times);
    float m = std::fmod(std::max(0.f, t), slice);
    // Each blink spends its first half in the opposite state.
    m_target->setVisible(m < slice / 2 ? !m_originalVisible : m_originalVisible);
}

// Changes nothing on the node; the composites here use it as padding.
DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(m_duration); }

// ---- Sequence ---------------------------------------------------------------

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return createAutoreleased<Sequence>(first, second);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return fold<Sequence>(actions, "Sequence");
}

bool Sequence::init(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) {
        log::error("Sequence: null action");
        return false;
    }
    m_actions[0] = first;
    m_actions[1] = second;
    float d = first->getDuration() + second->getDuration();
    // The share of progress that belongs to the first action: 1 s followed by 3 s gives 0.25. If
    // both have no length it is 0, and the first update runs the two one after the other.
    m_split = d > 0 ? first->getDuration() / d : 0.f;
    return initWithDuration(d);
}

Sequence* Sequence::clone() const {
    auto* a = static_cast<FiniteTimeAction*>(m_actions[0]->clone());
    auto* b = static_cast<FiniteTimeAction*>(m_actions[1]->clone());
    return createWithTwoActions(a, b);
}

// Swaps the order as well as reversing each part, since the last part has to be undone first.
Sequence* Sequence::reverse() const {
    FiniteTimeAction* b = reversed(m_actions[1].get());
    FiniteTimeAction* a = reversed(m_actions[0].get());
    if (!a || !b) return nullptr;
    return createWithTwoActions(b, a);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means no part has been started; otherwise m_last is the index of the running part.
    m_last = -1;
}

void Sequence::stop() {
    // Stops only the part that is running. The other was never started, or update() stopped it
    // when switching.
    if (m_last != -1) m_actions[m_last]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // Kept locally because a callback in a part can stop this sequence and clear m_target.
    Node* target = m_target;
    if (!target) return;
    FiniteTimeAction* first = m_actions[0].get();
    FiniteTimeAction* second = m_actions[1].get();
    // The time tolerance expressed as progress, so that the switch happens when the first part is
    // within rounding of its end.
    double eps = m_duration > 0 ? kActionTimeEpsilon / m_duration : 0;

    int found;
    float local;
    // Chooses the part and rescales t to that part's own 0 to 1. With m_split 0.25, t = 0.1 gives
    // the first part 0.4, and t = 0.55 gives the second part 0.4.
    if (t < m_split - eps) {
        found = 0;
        local = m_split > 0 ? t / m_split : 1.f;
    } else {
        found = 1;
        // t may lie just below m_split because of eps, so the result is kept at 0 or above. When
        // m_split is 1 the second part has no length and goes straight to its end.
        local = m_split >= 1 ? 1.f : std::max(0.f, (t - m_split) / (1.f - m_split));
    }

    if (found == 1) {
        if (m_last == -1) {
            // The first action was skipped over in one step: run it whole.
            first->startWithTarget(target);
            first->update(1.f);
            first->stop();
        } else if (m_last == 0) {
            // The last frame rarely falls on the boundary, so the first part is brought to its
            // exact end before the second reads the node.
            first->update(1.f);
            first->stop();
        }
    } else if (m_last == 1) {
        // Time ran backwards (reversed playback): undo the second action.
        second->update(0.f);
        second->stop();
    }
    if (!m_target) return;  // stopped from inside the part that just ended

    FiniteTimeAction* current = m_actions[found].get();
    // Started only on a switch, after the other part has finished, so it takes its start values
    // from the node as that part left it.
    if (found != m_last) current->startWithTarget(target);
    // Recorded before the update, so that a stop() from inside the part finds the right one to
    // stop.
    m_last = found;
    current->update(local);
}

// ---- Spawn ------------------------------------------------------------------

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return createAutoreleased<Spawn>(one, two);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return fold<Spawn>(actions, "Spawn"); }

bool Spawn::init(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) {
        log::error("Spawn: null action");
        return false;
    }
    float d1 = one->getDuration(), d2 = two->getDuration();
    m_one = one;
    m_two = two;
    // The shorter action is followed by a delay so both parts have the same length and can take
    // the same t. With 1 s and 3 s, the first becomes a sequence of 1 s and a 2 s delay.
    if (d1 > d2) m_two = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    else if (d2 > d1) m_one = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    return initWithDuration(std::max(d1, d2));
}

// Clones the parts as stored, padding included.
Spawn* Spawn::clone() const {
    return createWithTwoActions(static_cast<FiniteTimeAction*>(m_one->clone()),
                                static_cast<FiniteTimeAction*>(m_two->clone()));
}

// Reversing a padded part moves its delay to the front, so the shorter action waits first and both
// finish together, a mirror image of the forward run.
Spawn* Spawn::reverse() const {
    FiniteTimeAction* a = reversed(m_one.get());
    FiniteTimeAction* b = reversed(m_two.get());
    if (!a || !b) return nullptr;
    return createWithTwoActions(a, b);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_one->startWithTarget(target);
    m_two->startWithTarget(target);
}

// The parts are stopped first, then the composite itself.
void Spawn::stop() {
    m_one->stop();
    m_two->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!m_target) return;
    m_one->update(t);
    if (!m_target) return;  // stopped from inside the first
    m_two->update(t);
}

// ---- Repeat -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log::error("Repeat: null action");
        return false;
    }
    m_inner = action;
    m_times = times;
    // With zero repeats the duration is 0, and the inner action is neither started nor updated.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(m_inner->clone()), m_times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = reversed(m_inner.get());
    return r ? create(r, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Counts finished runs; the inner action is running exactly while this is below m_times,
    // except during a hand-over in update().
    m_completed = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last run update() has already stopped the inner action, so it is not stopped
    // twice.
    if (m_completed < m_times) m_inner->stop();
    ActionInterval::stop();
}

// Turns t into seconds, finishes the runs that have gone by, then places the current one. With 3
// runs of 2 s, t = 0.75 is 4.5 s: two runs are finished and the third gets 0.25.
void Repeat::update(float t) {
    if (!m_target || m_times == 0) return;
    double innerDuration = m_inner->getDuration();
    double seconds = static_cast<double>(t) * m_duration;
    // Stands at the end of the action, and for an inner action of no length, whose repeats then
    // all happen in a single update.
    unsigned reached = m_times;
    if (t < 1.f && innerDuration > 0) {
        // The tolerance keeps a run that is complete but for rounding from being counted a frame
        // late.
        double runs = std::floor((seconds + kActionTimeEpsilon) / innerDuration);
        // Clamped before the cast, since converting a negative double to unsigned is undefined.
        reached = static_cast<unsigned>(std::clamp(runs, 0.0, static_cast<double>(m_times)));
    }
    // Finish every run the time has passed, each at its own end.
    while (m_completed < reached) {
        m_inner->update(1.f);
        m_inner->stop();
        ++m_completed;
        if (!m_target) return;  // stopped from inside a callback
        // Each restart reads the node afresh, so relative actions add up from run to run. No
        // restart follows the last run.
        if (m_completed < m_times) m_inner->startWithTarget(m_target);
    }
    if (m_completed < m_times) {
        // innerDuration cannot be 0 here, because the loop above has then completed every run. The
        // clamp below covers a run counted slightly early, which makes this value negative.
        double local = (seconds - m_completed * innerDuration) / innerDuration;
        m_inner->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
    }
}

// ---- RepeatForever ----------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log::error("RepeatForever: null action");
        return false;
    }
    m_inner = action;
    // No duration is set, as the repetition has no end.
    return true;
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // The inner action keeps its own clock, which step() reads to see when a run is over.
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    m_inner->step(dt);
    // A big step may span several runs; each one ends at its end value.
    // A zero-length inner action restarts once per frame at most.
    for (int guard = 0; m_target && m_inner->isDone() && guard < 10000; ++guard) {
        // Time past the end of the run carries into the next, so the loop does not drift. With a 1
        // s inner action at 2.5 s, 1.5 s goes to the second run and 0.5 s to the third.
        double over = std::max(0.0, m_inner->getElapsedExact() - m_inner->getDuration());
        // The overrun must be read before this restart, which sets the clock back to 0.
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        if (m_inner->getDuration() <= kActionTimeEpsilon) break;
        m_inner->step(static_cast<float>(over));
    }
}

// ---- Speed ------------------------------------------------------------------

Speed* Speed::create(Action* action, float speed) { return createAutoreleased<Speed>(action, speed); }

bool Speed::init(Action* action, float speed) {
    if (!action) {
        log::error("Speed: null action");
        return false;
    }
    m_inner = action;
    m_speed = speed;
    return true;
}

Speed* Speed::clone() const { return create(m_inner->clone(), m_speed); }

Speed* Speed::reverse() const {
    Action* r = m_inner->reverse();
    // The speed stays as it is; only the inner action is reversed.
    return r ? create(r, m_speed) : nullptr;
}

// Has no clock of its own, so the inner action decides when it ends.
bool Speed::isDone() const { return m_inner->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    m_inner->stop();
    Action::stop();
}

// Scales the frame time, not the progress: at speed 2 a frame of 0.1 s advances the inner action
// by 0.2 s, and speed 0 holds it still.
void Speed::step(float dt) { m_inner->step(dt * m_speed); }

// ---- ReverseTime ------------------------------------------------------------

ReverseTime* ReverseTime::create(FiniteTimeAction* action) { return createAutoreleased<ReverseTime>(action); }

bool ReverseTime::init(FiniteTimeAction* action) {
    if (!action) {
        log::error("ReverseTime: null action");
        return false;
    }
    m_inner = action;
    return initWithDuration(action->getDuration());
}

ReverseTime* ReverseTime::clone() const { return create(static_cast<FiniteTimeAction*>(m_inner->clone())); }

// Backwards twice is forwards, so a plain clone of the inner action is enough and no reverse() is
// asked of it.
ActionInterval* ReverseTime::reverse() const {
    Action* c = m_inner->clone();
    if (auto* interval = dynamic_cast<ActionInterval*>(c)) return interval;
    // An instant action played forwards again still needs interval timing.
    return Sequence::createWithTwoActions(static_cast<FiniteTimeAction*>(c), DelayTime::create(0));
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action reads its start values from the node as it is now, although its playback
    // begins at its end.
    m_inner->startWithTarget(target);
}

void ReverseTime::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float t) {
    // Progress is mirrored: t = 0.25 gives the inner action 0.75. A MoveBy therefore begins at its
    // far point and travels back to where the node stood.
    if (m_target) m_inner->update(1.f - t);
}

// ---- Instant actions --------------------------------------------------------

Show* Show::create() { return createAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::execute() {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::execute() {
    // Depends on the state at the moment it fires, so running it twice restores the node.
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
Place* Place::clone() const { return create(m_position); }
void Place::execute() {
    if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
RemoveSelf* RemoveSelf::clone() const { return create(); }
void RemoveSelf::execute() {
    // Removing the node can stop its actions, this one included, so nothing here touches the
    // action after the call.
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn) {
    m_fn = std::move(fn);
    return true;
}

// Copies the callable, so state captured by value is duplicated while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(m_fn); }

void CallFunc::execute() {
    // Calling an empty std::function throws, so an action without a callable does nothing.
    if (!m_fn) return;
    // A copy keeps the callable alive even if the callback drops this action.
    auto fn = m_fn;
    fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createAutoreleased<CallFuncN>(std::move(fn)); }

bool CallFuncN::init(std::function<void(Node*)> fn) {
    m_fn = std::move(fn);
    return true;
}

CallFuncN* CallFuncN::clone() const { return create(m_fn); }

void CallFuncN::execute() {
    if (!m_fn) return;
    // Copied for the same reason as in CallFunc.
    auto fn = m_fn;
    // The node is the target given at start, so one callable can serve clones running on different
    // nodes.
    fn(m_target);
}

}  // namespace eng
