// Easing: wraps an interval action and reshapes its progress curve. Every
// curve maps 0 to 0 and 1 to 1 exactly; back and elastic curves overshoot
// in between. reverse() gives the mirrored partner (In <-> Out) around the
// reversed inner action.
#pragma once
#include "scene/Actions.h"

namespace eng {

namespace ease {
// Plain functions of progress with no state, so their addresses can be template arguments for the
// classes below.
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
// rate > 0; 1 is linear.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
// period > 0; 0.3 is the usual spring.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace ease

// Owns the inner action and leaves the shape of the curve to ease(), which the templates below
// fill in from a function given at compile time.
class ActionEase : public ActionInterval {
public:
    // Declared again with a narrower return type, so cloning an easing needs no cast back from the
    // base type.
    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The pointer is borrowed: m_inner keeps the reference, so a caller that outlives this easing
    // must retain it.
    ActionInterval* getInnerAction() const { return m_inner.get(); }
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);
    RefPtr<ActionInterval> m_inner;
};

// A fixed curve. Concrete eases below name their mirrored partner.
template <class Self, float (*Curve)(float)>
class CurveEase : public ActionEase {
public:
    // Self is the concrete class itself, so each easing gets a create() that returns its own type
    // without repeating the code.
    static Self* create(ActionInterval* action) { return createAutoreleased<Self>(action); }
    bool init(ActionInterval* action) { return initWithAction(action); }
    // The inner action is cloned too. Its start values belong to one run, so the copy must not
    // share it.
    ActionEase* clone() const override { return create(m_inner->clone()); }
    float ease(float t) const override { return Curve(t); }
};

// A curve with a shape parameter (rate or period).
template <class Self, float (*Curve)(float, float), int DefaultMilli>
class ParamEase : public ActionEase {
public:
    // The default is given in thousandths because an integer can be a template argument where a
    // float traditionally cannot: 300 becomes 0.3 and 2000 becomes 2.
    static constexpr float kDefault = DefaultMilli / 1000.f;
    static Self* create(ActionInterval* action, float param = kDefault) {
        return createAutoreleased<Self>(action, param);
    }
    // The parameter is stored as given, so the caller must keep to the range its curve asks for.
    bool init(ActionInterval* action, float param) {
        m_param = param;
        return initWithAction(action);
    }
    // Passes m_param on; without it the copy would fall back to kDefault.
    ActionEase* clone() const override { return create(m_inner->clone(), m_param); }
    float ease(float t) const override { return Curve(t, m_param); }
    float getParam() const { return m_param; }

protected:
    float m_param = kDefault;
};

// Only reverse() is left to declare per class, since the partner differs from one curve to the
// next. The closing semicolon comes from the line that uses the macro.
#define ENG_CURVE_EASE(Name, fn)                                 \
    class Name : public CurveEase<Name, ease::fn> {              \
    public:                                                      \
        ActionEase* reverse() const override;                    \
    }
// The same for curves with a parameter; defaultMilli is in thousandths.
#define ENG_PARAM_EASE(Name, fn, defaultMilli)                   \
    class Name : public ParamEase<Name, ease::fn, defaultMilli> { \
    public:                                                      \
        ActionEase* reverse() const override;                    \
    }

// Distinct classes rather than one class with a curve field, so the type alone identifies the
// curve.
ENG_CURVE_EASE(EaseQuadraticIn, quadraticIn);
ENG_CURVE_EASE(EaseQuadraticOut, quadraticOut);
ENG_CURVE_EASE(EaseQuadraticInOut, quadraticInOut);
ENG_CURVE_EASE(EaseCubicIn, cubicIn);
ENG_CURVE_EASE(EaseCubicOut, cubicOut);
ENG_CURVE_EASE(EaseCubicInOut, cubicInOut);
ENG_CURVE_EASE(EaseSineIn, sineIn);
ENG_CURVE_EASE(EaseSineOut, sineOut);
ENG_CURVE_EASE(EaseSineInOut, sineInOut);
ENG_CURVE_EASE(EaseExponentialIn, exponentialIn);
ENG_CURVE_EASE(EaseExponentialOut, exponentialOut);
ENG_CURVE_EASE(EaseExponentialInOut, exponentialInOut);
ENG_CURVE_EASE(EaseBackIn, backIn);
ENG_CURVE_EASE(EaseBackOut, backOut);
ENG_CURVE_EASE(EaseBackInOut, backInOut);
ENG_CURVE_EASE(EaseBounceIn, bounceIn);
ENG_CURVE_EASE(EaseBounceOut, bounceOut);
ENG_CURVE_EASE(EaseBounceInOut, bounceInOut);
// EaseIn(action, rate): progress^rate.
ENG_PARAM_EASE(EaseIn, rateIn, 2000);
ENG_PARAM_EASE(EaseOut, rateOut, 2000);
ENG_PARAM_EASE(EaseInOut, rateInOut, 2000);
// EaseElasticIn(action, period).
ENG_PARAM_EASE(EaseElasticIn, elasticIn, 300);
ENG_PARAM_EASE(EaseElasticOut, elasticOut, 300);
ENG_PARAM_EASE(EaseElasticInOut, elasticInOut, 300);

#undef ENG_CURVE_EASE
#undef ENG_PARAM_EASE

// Longer names some callers use.
using EaseQuadraticActionIn = EaseQuadraticIn;
using EaseQuadraticActionOut = EaseQuadraticOut;
using EaseQuadraticActionInOut = EaseQuadraticInOut;

}  // namespace eng
