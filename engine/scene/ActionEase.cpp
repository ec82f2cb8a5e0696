/*
 * Provides easing curves as plain functions of progress, and the wrapper action that runs another
 * action along such a curve. The wrapper takes its duration from the inner action, passes start
 * and stop on to it, and hands it the curved progress at each update. Reversing builds a new
 * wrapper with the opposite curve around the reversed inner action. Some curves leave the range 0
 * to 1 on the way, so inner actions must cope with that.
 */
#include "scene/ActionEase.h"

#include <cmath>

#include "base/Log.h"

namespace eng {
namespace ease {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
// Each half of backInOut is scaled by one half, so it needs a larger constant for the same dip of
// about 10% that backIn has.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Four parabolas, each touching 1 where the next begins. 7.5625 is 2.75 squared, so the first
// reaches 1 at t = 1/2.75.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        // Moves zero to the middle of this piece, where the bounce is lowest at 0.75. At both ends
        // the square adds 0.25 and the curve is back at 1.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    if (t >= 1.f) return 1.f;
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A rate of zero would divide by zero in rateOut; zero, negative and NaN rates become 1, which is
// linear.
float safeRate(float rate) { return rate > 0 ? rate : 1.f; }
// The period is a divisor in the elastic curves and must be positive.
float safePeriod(float period) { return period > 0 ? period : 0.3f; }
}  // namespace

float quadraticIn(float t) { return t * t; }
float quadraticOut(float t) { return -t * (t - 2); }
// Doubling t lets each half run a full curve at half height: 0.25 gives 0.125 and 0.75 gives
// 0.875, and the halves meet at 0.5.
float quadraticInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    t -= 1;
    return -0.5f * (t * (t - 2) - 1);
}

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) {
    t -= 1;
    return t * t * t + 1;
}
float cubicInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * t;
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

// The end is returned directly because the cosine of a rounded half pi is not exactly zero.
float sineIn(float t) { return t >= 1.f ? 1.f : 1.f - std::cos(t * kPi / 2); }
float sineOut(float t) { return t >= 1.f ? 1.f : std::sin(t * kPi / 2); }
float sineInOut(float t) { return t >= 1.f ? 1.f : -0.5f * (std::cos(kPi * t) - 1); }

// The power alone would start at 2^-10, about 0.001, instead of 0; exponentialOut has the same gap
// at its end.
float exponentialIn(float t) { return t <= 0 ? 0.f : std::pow(2.f, 10 * (t - 1)); }
float exponentialOut(float t) { return t >= 1 ? 1.f : 1.f - std::pow(2.f, -10 * t); }
float exponentialInOut(float t) {
    if (t <= 0) return 0.f;
    if (t >= 1) return 1.f;
    if (t < 0.5f) return 0.5f * std::pow(2.f, 20 * t - 10);
    return 1.f - 0.5f * std::pow(2.f, -20 * t + 10);
}

// Goes below zero first, down to about -0.1 near t = 0.42, before it rises to 1.
float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float backInOut(float t) {
    const float s = kBackInOutOvershoot;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

float bounceOut(float t) { return bounceTime(t); }
// bounceOut turned round in time and value, so the small bounces come first.
float bounceIn(float t) { return 1.f - bounceTime(1.f - t); }
float bounceInOut(float t) {
    if (t < 0.5f) return (1.f - bounceTime(1.f - 2 * t)) * 0.5f;
    return bounceTime(2 * t - 1) * 0.5f + 0.5f;
}

float rateIn(float t, float rate) { return std::pow(t, safeRate(rate)); }
// The inverse function of rateIn, not its mirror image: with rate 2, rateIn takes 0.5 to 0.25 and
// rateOut takes 0.25 to 0.5.
float rateOut(float t, float rate) { return std::pow(t, 1.f / safeRate(rate)); }
float rateInOut(float t, float rate) {
    rate = safeRate(rate);
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    // 2 - t runs from 1 down to 0 here, so the base of the power does not become negative.
    return 1.f - 0.5f * std::pow(2 - t, rate);
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    period = safePeriod(period);
    // A quarter period of phase shift puts the sine at -1 when t reaches its end, so the curve
    // arrives at 1.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    period = safePeriod(period);
    float s = period / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    // The two halves each take half the time, so the spring is stretched.
    period = safePeriod(period) * 1.5f;
    float s = period / 4;
    // Runs from -1 to 1. At 0 the power is 1 and the sine -1, so both branches give 0.5 and join
    // without a jump.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

}  // namespace ease

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log::error("ease: null action");
        return false;
    }
    m_inner = action;
    // The duration is read once here; changing the inner action's duration later does not reach
    // the wrapper.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// The ends pass through untouched so an eased action lands exactly on its
// end value whatever the float error of the curve.
void ActionEase::update(float t) {
    // Without a target the inner action is not driven.
    if (m_target) m_inner->update(t == 0.f || t == 1.f ? t : ease(t));
}

namespace {
// T is the curve for the way back. Playing a curve f backwards needs 1 - f(1 - t), which turns
// quadraticIn into quadraticOut. Null is passed on when the inner action has no reverse.
template <class T>
ActionEase* mirror(const ActionInterval* inner) {
    ActionInterval* r = inner->reverse();
    return r ? T::create(r) : nullptr;
}
template <class T>
ActionEase* mirror(const ActionInterval* inner, float param) {
    ActionInterval* r = inner->reverse();
    return r ? T::create(r, param) : nullptr;
}
}  // namespace

ActionEase* EaseQuadraticIn::reverse() const { return mirror<EaseQuadraticOut>(m_inner.get()); }
ActionEase* EaseQuadraticOut::reverse() const { return mirror<EaseQuadraticIn>(m_inner.get()); }
// This curve is its own mirror image, so only the inner action changes.
ActionEase* EaseQuadraticInOut::reverse() const { return mirror<EaseQuadraticInOut>(m_inner.get()); }
ActionEase* EaseCubicIn::reverse() const { return mirror<EaseCubicOut>(m_inner.get()); }
ActionEase* EaseCubicOut::reverse() const { return mirror<EaseCubicIn>(m_inner.get()); }
ActionEase* EaseCubicInOut::reverse() const { return mirror<EaseCubicInOut>(m_inner.get()); }
ActionEase* EaseSineIn::reverse() const { return mirror<EaseSineOut>(m_inner.get()); }
ActionEase* EaseSineOut::reverse() const { return mirror<EaseSineIn>(m_inner.get()); }
ActionEase* EaseSineInOut::reverse() const { return mirror<EaseSineInOut>(m_inner.get()); }
ActionEase* EaseExponentialIn::reverse() const { return mirror<EaseExponentialOut>(m_inner.get()); }
ActionEase* EaseExponentialOut::reverse() const { return mirror<EaseExponentialIn>(m_inner.get()); }
ActionEase* EaseExponentialInOut::reverse() const { return mirror<EaseExponentialInOut>(m_inner.get()); }
ActionEase* EaseBackIn::reverse() const { return mirror<EaseBackOut>(m_inner.get()); }
ActionEase* EaseBackOut::reverse() const { return mirror<EaseBackIn>(m_inner.get()); }
ActionEase* EaseBackInOut::reverse() const { return mirror<EaseBackInOut>(m_inner.get()); }
ActionEase* EaseBounceIn::reverse() const { return mirror<EaseBounceOut>(m_inner.get()); }
ActionEase* EaseBounceOut::reverse() const { return mirror<EaseBounceIn>(m_inner.get()); }
ActionEase* EaseBounceInOut::reverse() const { return mirror<EaseBounceInOut>(m_inner.get()); }
// The parameter is handed on unchanged, so reversing twice gives the same kind of curve with the
// same value.
ActionEase* EaseIn::reverse() const { return mirror<EaseOut>(m_inner.get(), m_param); }
ActionEase* EaseOut::reverse() const { return mirror<EaseIn>(m_inner.get(), m_param); }
ActionEase* EaseInOut::reverse() const { return mirror<EaseInOut>(m_inner.get(), m_param); }
ActionEase* EaseElasticIn::reverse() const { return mirror<EaseElasticOut>(m_inner.get(), m_param); }
ActionEase* EaseElasticOut::reverse() const { return mirror<EaseElasticIn>(m_inner.get(), m_param); }
ActionEase* EaseElasticInOut::reverse() const { return mirror<EaseElasticInOut>(m_inner.get(), m_param); }

}  // namespace eng
