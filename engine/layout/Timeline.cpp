/*
 * Turns ease descriptions from a layout into Easing values and samples keyframe tracks with them.
 * parseEasing looks a name up in a fixed table and takes the kind and default parameter from
 * there. At playback TimelineTrack::sample finds the two keys around a time, lets the earlier
 * key's easing bend the progress between them, and interpolates the values.
 */
#include "layout/Timeline.h"

#include "scene/ActionEase.h"

namespace eng {
namespace {
struct EaseName {
    const char* name;
    Easing::Kind kind;
    // Used when the layout gives just a name, or an object without the parameter; it stays 0 for
    // kinds whose curve takes none.
    float defaultParam;
};
constexpr EaseName kEaseNames[] = {
    {"linear", Easing::Kind::Linear, 0},        {"instant", Easing::Kind::Instant, 0},
    {"in", Easing::Kind::In, 2},                {"out", Easing::Kind::Out, 2},
    {"inOut", Easing::Kind::InOut, 2},          {"quadIn", Easing::Kind::QuadIn, 0},
    {"quadOut", Easing::Kind::QuadOut, 0},      {"quadInOut", Easing::Kind::QuadInOut, 0},
    {"cubicIn", Easing::Kind::CubicIn, 0},      {"cubicOut", Easing::Kind::CubicOut, 0},
    {"cubicInOut", Easing::Kind::CubicInOut, 0}, {"sineIn", Easing::Kind::SineIn, 0},
    {"sineOut", Easing::Kind::SineOut, 0},      {"sineInOut", Easing::Kind::SineInOut, 0},
    {"expIn", Easing::Kind::ExpIn, 0},          {"expOut", Easing::Kind::ExpOut, 0},
    {"expInOut", Easing::Kind::ExpInOut, 0},    {"backIn", Easing::Kind::BackIn, 0},
    {"backOut", Easing::Kind::BackOut, 0},      {"backInOut", Easing::Kind::BackInOut, 0},
    {"bounceIn", Easing::Kind::BounceIn, 0},    {"bounceOut", Easing::Kind::BounceOut, 0},
    {"bounceInOut", Easing::Kind::BounceInOut, 0}, {"elasticIn", Easing::Kind::ElasticIn, 0.3f},
    {"elasticOut", Easing::Kind::ElasticOut, 0.3f}, {"elasticInOut", Easing::Kind::ElasticInOut, 0.3f},
};

// Exact, case-sensitive match. The result points into the static table, so it stays valid; null
// means the name is unknown.
const EaseName* findEase(const std::string& name) {
    for (const EaseName& e : kEaseNames)
        if (name == e.name) return &e;
    return nullptr;
}
}  // namespace

float Easing::apply(float t) const {
    // Pinning both ends here makes every curve start at exactly 0 and finish at exactly 1,
    // whatever its formula gives there, and keeps progress outside 0..1 away from the formulas.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
        case Kind::Linear: return t;
        // Holds 0 for the whole span; the jump to 1 comes from the check for t >= 1 above.
        case Kind::Instant: return 0;
        case Kind::In: return ease::rateIn(t, param);
        case Kind::Out: return ease::rateOut(t, param);
        case Kind::InOut: return ease::rateInOut(t, param);
        case Kind::QuadIn: return ease::quadraticIn(t);
        case Kind::QuadOut: return ease::quadraticOut(t);
        case Kind::QuadInOut: return ease::quadraticInOut(t);
        case Kind::CubicIn: return ease::cubicIn(t);
        case Kind::CubicOut: return ease::cubicOut(t);
        case Kind::CubicInOut: return ease::cubicInOut(t);
        case Kind::SineIn: return ease::sineIn(t);
        case Kind::SineOut: return ease::sineOut(t);
        case Kind::SineInOut: return ease::sineInOut(t);
        case Kind::ExpIn: return ease::exponentialIn(t);
        case Kind::ExpOut: return ease::exponentialOut(t);
        case Kind::ExpInOut: return ease::exponentialInOut(t);
        case Kind::BackIn: return ease::backIn(t);
        case Kind::BackOut: return ease::backOut(t);
        case Kind::BackInOut: return ease::backInOut(t);
        case Kind::BounceIn: return ease::bounceIn(t);
        case Kind::BounceOut: return ease::bounceOut(t);
        case Kind::BounceInOut: return ease::bounceInOut(t);
        case Kind::ElasticIn: return ease::elasticIn(t, param);
        case Kind::ElasticOut: return ease::elasticOut(t, param);
        case Kind::ElasticInOut: return ease::elasticInOut(t, param);
    }
    // Reached only when kind holds a value outside the enum; progress then stays linear.
    return t;
}

// Builds the result in a local and writes out only on success, so after a false return the
// caller's easing is unchanged. Failures found here are logged through ctx.
bool parseEasing(const nlohmann::json& v, LoadContext& ctx, Easing& out) {
    std::string name;
    const nlohmann::json* params = nullptr;
    if (v.is_string()) {
        name = v.get<std::string>();
    } else if (v.is_object()) {
        auto type = v.find("type");
        if (type == v.end() || !type->is_string()) {
            ctx.error("'ease' object needs a \"type\" name");
            return false;
        }
        name = type->get<std::string>();
        // Remembered only for the object form, since a plain name has no place for a parameter.
        params = &v;
    } else {
        ctx.error("'ease' expects a name or an object, got %s", LoadContext::typeName(v));
        return false;
    }
    const EaseName* e = findEase(name);
    if (!e) {
        ctx.error("unknown ease '%s'", name.c_str());
        return false;
    }
    Easing result;
    result.kind = e->kind;
    result.param = e->defaultParam;
    if (params) {
        // Stays null for kinds without a parameter, and extra fields are then ignored: {"type":
        // "quadIn", "rate": 3} parses as plain quadIn.
        const char* paramKey = nullptr;
        if (e->kind == Easing::Kind::In || e->kind == Easing::Kind::Out || e->kind == Easing::Kind::InOut)
            paramKey = "rate";
        if (e->kind == Easing::Kind::ElasticIn || e->kind == Easing::Kind::ElasticOut ||
            e->kind == Easing::Kind::ElasticInOut)
            paramKey = "period";
        if (paramKey) {
            auto p = params->find(paramKey);
            // A missing parameter keeps the table's default: {"type": "in"} has rate 2, while
            // {"type": "in", "rate": 3} has rate 3.
            if (p != params->end()) {
                float f;
                if (!ctx.readFloat(paramKey, *p, f)) return false;
                if (f <= 0 || f > 100) {
                    ctx.error("'ease.%s' must be above 0 and at most 100", paramKey);
                    return false;
                }
                result.param = f;
            }
        }
    }
    out = result;
    return true;
}

AnimatedValue TimelineTrack::sample(double t) const {
    if (keys.empty()) return {};
    // These two returns also guard the search below: past them t lies strictly between the first
    // and last key, so keys[k + 1] exists.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the last key at or before t. With keys at 0, 1 and 3 and t = 2, k stops at 1 and f is
    // (2 - 1) / 2 = 0.5. When several keys share a time, the latest of them wins once t reaches
    // it.
    size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
    const Keyframe& a = keys[k];
    const Keyframe& b = keys[k + 1];
    double span = b.time - a.time;
    float f = span > 0 ? static_cast<float>((t - a.time) / span) : 1.f;
    // An instant key returns its value untouched until the next key, without passing through
    // interpolate.
    if (a.easing.kind == Easing::Kind::Instant) return f >= 1.f ? b.value : a.value;
    return interpolate(prop, a.value, b.value, a.easing.apply(f));
}

}  // namespace eng
