/*
 * Translates animated properties to and from their layout names and blends two key values of a
 * property. One table serves both directions of the name lookup, and interpolate() picks the
 * member of AnimatedValue to blend from the property it is given.
 */
#include "layout/AnimatedValue.h"

#include <cmath>

namespace eng {
namespace {
struct Entry {
    AnimatedProperty prop;
    const char* name;
};
constexpr Entry kNames[] = {
    {AnimatedProperty::Position, "position"}, {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::Rotation, "rotation"}, {AnimatedProperty::Opacity, "opacity"},
    {AnimatedProperty::Color, "color"},       {AnimatedProperty::Visible, "visible"},
    {AnimatedProperty::SpriteFrame, "spriteFrame"},
};

// Blends in float, rounds, then clamps, so a t outside 0..1 can't wrap the byte. From 0 to 255 at
// t 0.5 gives 127.5, stored as 128.
uint8_t mixByte(uint8_t a, uint8_t b, float t) {
    float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    v = std::round(v);
    if (!(v >= 0)) return 0;  // also catches NaN
    if (v > 255) return 255;
    return static_cast<uint8_t>(v);
}
}  // namespace

const char* animatedPropertyName(AnimatedProperty p) {
    for (const Entry& e : kNames)
        if (e.prop == p) return e.name;
    return "?";
}

bool animatedPropertyFromName(const std::string& name, AnimatedProperty& out) {
    for (const Entry& e : kNames) {
        if (name == e.name) {
            out = e.prop;
            return true;
        }
    }
    // An extra spelling for reading only; animatedPropertyName still answers "color".
    if (name == "colour") {
        out = AnimatedProperty::Color;
        return true;
    }
    return false;
}

bool isDiscreteProperty(AnimatedProperty p) {
    return p == AnimatedProperty::Visible || p == AnimatedProperty::SpriteFrame;
}

AnimatedValue interpolate(AnimatedProperty p, const AnimatedValue& a, const AnimatedValue& b, float t) {
    if (isDiscreteProperty(p)) return t >= 1.f ? b : a;
    // Starting from a copy of a leaves the members this property doesn't use at a's values.
    AnimatedValue r = a;
    switch (p) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            r.vec = a.vec + (b.vec - a.vec) * t;
            break;
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Opacity:
            r.number = a.number + (b.number - a.number) * t;
            break;
        case AnimatedProperty::Color:
            r.color = {mixByte(a.color.r, b.color.r, t), mixByte(a.color.g, b.color.g, t),
                       mixByte(a.color.b, b.color.b, t)};
            break;
        default:
            break;
    }
    return r;
}

}  // namespace eng
