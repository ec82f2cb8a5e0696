// The node properties a timeline can animate, and one value of any of them.
#pragma once
#include <string>

#include "base/Ref.h"
#include "base/Types.h"

namespace eng {

enum class AnimatedProperty { Position, Scale, Rotation, Opacity, Color, Visible, SpriteFrame };

const char* animatedPropertyName(AnimatedProperty p);
// Accepts the names used in layout files ("position", "scale", ...).
bool animatedPropertyFromName(const std::string& name, AnimatedProperty& out);
// Visibility and sprite frames jump from key to key; the rest interpolate.
bool isDiscreteProperty(AnimatedProperty p);

struct AnimatedValue {
    Vec2 vec;           // position; scale as (x, y)
    float number = 0;   // rotation in degrees; opacity 0..255
    Color3B color;
    bool flag = true;   // visibility
    std::string frame;  // sprite frame name from the frame cache...
    std::string file;   // ...or a texture file, when frame is empty
    RefPtr<Ref> object; // ...or a picture object the loader understands (base values)
};

// a + (b - a) * t for the interpolating properties; discrete ones give a
// until t reaches 1.
AnimatedValue interpolate(AnimatedProperty p, const AnimatedValue& a, const AnimatedValue& b, float t);

}  // namespace eng
