// Named timelines of a layout: keyframe tracks per node property, callback
// and sound keys, a duration and an optional timeline that follows.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "layout/AnimatedValue.h"
#include "layout/LayoutOwner.h"
#include "layout/LoadContext.h"

namespace eng {

// The curve from one keyframe to the next.
struct Easing {
    enum class Kind {
        Linear, Instant,
        In, Out, InOut,  // rate
        QuadIn, QuadOut, QuadInOut,
        CubicIn, CubicOut, CubicInOut,
        SineIn, SineOut, SineInOut,
        ExpIn, ExpOut, ExpInOut,
        BackIn, BackOut, BackInOut,
        BounceIn, BounceOut, BounceInOut,
        ElasticIn, ElasticOut, ElasticInOut,  // period
    };
    Kind kind = Kind::Linear;
    float param = 0;
    // Maps progress 0..1 to eased progress; 0 and 1 map to themselves.
    float apply(float t) const;
};

// "linear", "quadIn", ... or {"type": "in", "rate": 3} / {"type": "elasticOut", "period": 0.4}.
bool parseEasing(const nlohmann::json& v, LoadContext& ctx, Easing& out);

struct Keyframe {
    double time = 0;
    AnimatedValue value;
    Easing easing;  // towards the next keyframe
};

struct TimelineTrack {
    size_t channel = 0;  // index into the manager's channels
    AnimatedProperty prop = AnimatedProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time, never empty
    // Holds the first value before the first key and the last after the last.
    AnimatedValue sample(double t) const;
};

struct TimelineEvent {
    enum class Kind { Callback, Sound };
    Kind kind = Kind::Callback;
    double time = 0;
    std::string name;  // callback name or sound file
    TimelineCallback fn;  // resolved while loading; may stay empty
};

struct Timeline {
    std::string name;
    double duration = 0;
    int chain = -1;  // index of the timeline that follows, -1 for none
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEvent> events;  // sorted by time
};

}  // namespace eng
