/*
 * Simulates a particle emitter and draws it as one batch of textured quads. A JSON descriptor is
 * read into a ParticleConfig, from which initWithConfig sets the capacity, emission rate, blending
 * and texture before it restarts the system. While the node is on stage, update() ages and moves
 * the living particles, then emits new ones and checks whether the system is finished. Each
 * particle fixes its random values and rates of change at birth, so later steps only add them up.
 * draw() rebuilds the vertices from the particle list and leaves the simulation as it is.
 */
#include "nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/Random.h"
#include "nodes/SpriteFrame.h"
#include "nodes/SpriteFrameCache.h"
#include "platform/FileUtils.h"
#include "render/Texture.h"

namespace eng {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Draws from the shared generator, so each call advances the sequence; adding, dropping or
// reordering calls changes what a seeded run produces.
float rand11() { return Random::shared().minusOneToOne(); }

Color4F clampColor(const Color4F& c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

// The variance is a half-width: 0.5 with variance 0.2 gives 0.3 to 0.7. Results beyond 0..1 are
// cut to the nearer limit.
Color4F varied(const Color4F& c, const Color4F& var) {
    // One draw per channel, in r, g, b, a order.
    float r = c.r + var.r * rand11();
    float g = c.g + var.g * rand11();
    float b = c.b + var.b * rand11();
    float a = c.a + var.a * rand11();
    return clampColor({r, g, b, a});
}

// Keeps the slash so that a file name can be appended directly: "a/b.json" gives "a/", and a bare
// name gives an empty string.
std::string dirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "a/b.plist" -> "a/b.particle.json"; a name without extension gets it added.
std::string particleFileName(const std::string& name) {
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a directory, not an extension: "v1.2/fire" becomes
    // "v1.2/fire.particle.json".
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? name
                                                                                               : name.substr(0, dot);
    return stem + ".particle.json";
}

// ---- descriptor reading ---------------------------------------------------

struct Reader {
    // Both members are references, so a Reader must not outlive the JSON value and the name it was
    // built from.
    const nlohmann::json& j;
    const std::string& where;

    void bad(const char* key, const char* want) const {
        log::error("particles '%s': \"%s\" should be %s; default kept", where.c_str(), key, want);
    }
    // Like the other readers, leaves out untouched when the key is absent or has the wrong type,
    // so the caller's default survives; only the wrong type is logged.
    void number(const char* key, float& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_number()) out = it->get<float>();
        else bad(key, "a number");
    }
    void integer(const char* key, int& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_number()) {
            double v = it->get<double>();
            // The clamp comes before the cast because converting a double outside the range of int
            // is undefined. Fractions are cut towards zero, so 12.7 becomes 12.
            out = static_cast<int>(std::clamp(v, -1e9, 1e9));
        } else {
            bad(key, "a number");
        }
    }
    void boolean(const char* key, bool& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_boolean()) out = it->get<bool>();
        else bad(key, "true or false");
    }
    void string(const char* key, std::string& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string()) out = it->get<std::string>();
        else bad(key, "a string");
    }
    void vec2(const char* key, Vec2& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            out = Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
        else
            bad(key, "[x, y]");
    }
    void color(const char* key, Color4F& out) const {
        auto it = j.find(key);
        if (it == j.end()) return;
        bool ok = it->is_array() && it->size() == 4;
        // The loop condition tests ok first, so a value that is not an array of four is never
        // indexed.
        for (size_t i = 0; ok && i < 4; ++i) ok = (*it)[i].is_number();
        if (ok)
            out = Color4F((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                          (*it)[3].get<float>());
        else
            bad(key, "[r, g, b, a] with channels 0..1");
    }
};

// Used only to warn about unknown entries. A key added to the reads in fromJson belongs here too,
// or it would be applied and yet reported as ignored.
const char* const kKnownKeys[] = {
    "texture", "maxParticles", "duration", "emissionRate", "life", "lifeVar", "angle", "angleVar", "speed",
    "speedVar", "gravity", "radialAccel", "radialAccelVar", "tangentialAccel", "tangentialAccelVar", "startSize",
    "startSizeVar", "endSize", "endSizeVar", "startSpin", "startSpinVar", "endSpin", "endSpinVar", "startColor",
    "startColorVar", "endColor", "endColorVar", "sourcePosition", "positionVar", "positionType", "blend",
    "autoRemoveOnFinish"};

}  // namespace

// Starts from a default config, so out is usable even on failure. Only a descriptor that is not an
// object returns false; single bad entries are logged and replaced by a default or a limit.
bool ParticleConfig::fromJson(const nlohmann::json& j, const std::string& where, ParticleConfig& out) {
    out = ParticleConfig();
    if (!j.is_object()) {
        log::error("particles '%s': the descriptor is not a JSON object", where.c_str());
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = std::any_of(std::begin(kKnownKeys), std::end(kKnownKeys),
                                 [&](const char* k) { return it.key() == k; });
        if (!known) log::warning("particles '%s': unknown entry \"%s\" ignored", where.c_str(), it.key().c_str());
    }
    Reader r{j, where};
    r.string("texture", out.texture);
    r.integer("maxParticles", out.maxParticles);
    r.number("duration", out.duration);
    r.number("emissionRate", out.emissionRate);
    r.number("life", out.life);
    r.number("lifeVar", out.lifeVar);
    r.number("angle", out.angle);
    r.number("angleVar", out.angleVar);
    r.number("speed", out.speed);
    r.number("speedVar", out.speedVar);
    r.vec2("gravity", out.gravity);
    r.number("radialAccel", out.radialAccel);
    r.number("radialAccelVar", out.radialAccelVar);
    r.number("tangentialAccel", out.tangentialAccel);
    r.number("tangentialAccelVar", out.tangentialAccelVar);
    r.number("startSize", out.startSize);
    r.number("startSizeVar", out.startSizeVar);
    r.number("endSize", out.endSize);
    r.number("endSizeVar", out.endSizeVar);
    r.number("startSpin", out.startSpin);
    r.number("startSpinVar", out.startSpinVar);
    r.number("endSpin", out.endSpin);
    r.number("endSpinVar", out.endSpinVar);
    r.color("startColor", out.startColor);
    r.color("startColorVar", out.startColorVar);
    r.color("endColor", out.endColor);
    r.color("endColorVar", out.endColorVar);
    r.vec2("sourcePosition", out.sourcePosition);
    r.vec2("positionVar", out.positionVar);
    r.boolean("autoRemoveOnFinish", out.autoRemoveOnFinish);
    // Both stay empty when the entry is absent or not a string, which the tests below treat as the
    // default.
    std::string type, blend;
    r.string("positionType", type);
    if (type == "free" || type.empty()) out.positionType = ParticlePositionType::Free;
    else if (type == "relative") out.positionType = ParticlePositionType::Relative;
    else if (type == "grouped") out.positionType = ParticlePositionType::Grouped;
    else log::error("particles '%s': positionType \"%s\" is not free, relative or grouped; free used", where.c_str(),
                    type.c_str());
    r.string("blend", blend);
    if (blend == "additive") out.additive = true;
    else if (blend == "alpha" || blend.empty()) out.additive = false;
    else log::error("particles '%s': blend \"%s\" is not alpha or additive; alpha used", where.c_str(), blend.c_str());
    // Clamped here, with a message, before the config reaches setTotalParticles, which clamps
    // silently. For example, -5 becomes 0.
    if (out.maxParticles < 0 || out.maxParticles > ParticleSystem::kMaxParticlesLimit) {
        int clamped = std::clamp(out.maxParticles, 0, ParticleSystem::kMaxParticlesLimit);
        log::error("particles '%s': maxParticles %d out of 0..%d; %d used", where.c_str(), out.maxParticles,
                   ParticleSystem::kMaxParticlesLimit, clamped);
        out.maxParticles = clamped;
    }
    return true;
}

bool ParticleConfig::parse(const std::string& text, const std::string& where, ParticleConfig& out) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        out = ParticleConfig();
        log::error("particles '%s': not valid JSON", where.c_str());
        return false;
    }
    return fromJson(j, where, out);
}

// ---- ParticleSystem -------------------------------------------------------

ParticleSystem::ParticleSystem() { m_anchor = {0, 0}; }

ParticleSystem::~ParticleSystem() {
    // Gives back the reference taken in setTexture.
    if (m_texture) m_texture->release();
}

// A bare system is the default emitter, running; setters or a file shape it.
bool ParticleSystem::init() { return initWithConfig(ParticleConfig()); }

// Can be called again on a live system: it replaces the config, drops the old texture and restarts
// with no particles.
bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& baseDir) {
    m_cfg = config;
    // Must come before the rate is worked out, which uses the clamped m_totalParticles.
    setTotalParticles(config.maxParticles);
    float rate = config.emissionRate;
    // A negative rate asks for one that keeps the system about full: 100 particles living 2
    // seconds give 50 per second. Without a positive life the rate is 0 and update() emits
    // nothing.
    if (rate < 0) rate = config.life > 0 ? static_cast<float>(m_totalParticles) / config.life : 0;
    setEmissionRate(rate);
    m_blend = config.additive ? BlendFunc::additive() : BlendFunc::alpha();
    if (m_texture) m_texture->release();
    // Texture, uv and the missing flag are reset together, so a config that names no texture
    // inherits nothing from the previous one.
    m_texture = nullptr;
    m_uv = Rect(0, 0, 1, 1);
    m_textureMissing = false;
    if (!config.texture.empty()) applyTexture(config.texture, baseDir);
    resetSystem();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& name) {
    FileUtils& fu = FileUtils::getInstance();
    // The name with its extension swapped is tried first, then the name as given: "fire.plist"
    // finds "fire.particle.json" if there is one.
    std::string path = fu.fullPathForFilename(particleFileName(name));
    if (path.empty()) path = fu.fullPathForFilename(name);
    std::optional<std::string> text = path.empty() ? std::nullopt : fu.getFileData(path);
    ParticleConfig cfg;
    if (!text) {
        log::error("particles '%s': file not found (nor %s)", name.c_str(), particleFileName(name).c_str());
    } else if (ParticleConfig::parse(*text, path, cfg)) {
        return initWithConfig(cfg, dirOf(path));
    }
    // Keep the node usable but silent: nothing is born, and an auto-removing
    // system goes away on its first update.
    cfg = ParticleConfig();
    cfg.maxParticles = 0;
    initWithConfig(cfg);
    // Has to follow initWithConfig, whose resetSystem call switches the system on.
    m_active = false;
    return false;
}

// Looks for a file beside the descriptor, then for a file by the plain name, then for a sprite
// frame. Sprite frames are tried only if no file was found; a file that fails to load goes
// straight to the error.
void ParticleSystem::applyTexture(const std::string& name, const std::string& baseDir) {
    FileUtils& fu = FileUtils::getInstance();
    std::string file;
    if (!baseDir.empty() && !fu.fullPathForFilename(baseDir + name).empty()) file = baseDir + name;
    else if (!fu.fullPathForFilename(name).empty()) file = name;
    if (!file.empty()) {
        if (Texture* t = TextureCache::getInstance().addImage(file)) {
            setTexture(t);
            return;
        }
    } else if (SpriteFrame* f = SpriteFrameCache::getInstance().findSpriteFrame(name)) {
        Texture* t = f->getTexture();
        const Size& ts = t ? t->getContentSize() : Size();
        if (t && ts.width > 0 && ts.height > 0) {
            setTexture(t);
            const Rect& r = f->getRect();
            // Set after setTexture, which resets uv to the whole texture. A frame 32 wide at x =
            // 64 in a texture 256 wide starts at u = 0.25 and spans 0.125.
            m_uv = Rect(r.getMinX() / ts.width, r.getMinY() / ts.height, r.size.width / ts.width,
                        r.size.height / ts.height);
            return;
        }
    }
    log::error("particles: texture '%s' not found; the particles are not drawn", name.c_str());
    m_textureMissing = true;
}

void ParticleSystem::setTexture(Texture* t) {
    // Retained before the old one is released, so that setting the same texture again cannot free
    // it in between.
    if (t) t->retain();
    if (m_texture) m_texture->release();
    m_texture = t;
    m_uv = Rect(0, 0, 1, 1);
    m_textureMissing = false;
}

void ParticleSystem::setTotalParticles(int n) {
    m_totalParticles = std::clamp(n, 0, kMaxParticlesLimit);
    // Lowering the limit removes the surplus from the end of the list at once, without waiting for
    // those particles to die.
    if (m_particles.size() > static_cast<size_t>(m_totalParticles)) m_particles.resize(m_totalParticles);
    m_particles.reserve(static_cast<size_t>(m_totalParticles));
}

// Ends emission only; living particles go on ageing in update() until they run out.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

// Starts over from time zero and discards the living particles at once.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_emitted = 0;
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Updates run only between onEnter and onExit, so an emitter off stage stands still and
    // resumes with its particles and counters kept.
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Returns false only when there is no room. A particle born with no lifetime still returns true.
bool ParticleSystem::addParticle() {
    if (isFull()) return false;
    Particle p;
    // Draws happen in a fixed order so a seeded run repeats exactly.
    p.timeToLive = std::max(0.f, m_cfg.life + m_cfg.lifeVar * rand11());
    float px = m_cfg.sourcePosition.x + m_cfg.positionVar.x * rand11();
    float py = m_cfg.sourcePosition.y + m_cfg.positionVar.y * rand11();
    p.pos = Vec2(px, py);
    Color4F start = varied(m_cfg.startColor, m_cfg.startColorVar);
    Color4F end = varied(m_cfg.endColor, m_cfg.endColorVar);
    float startSize = std::max(0.f, m_cfg.startSize + m_cfg.startSizeVar * rand11());
    float endSize = startSize;
    // A negative endSize means the size stays as it was at birth; no random number is drawn in
    // that case.
    if (m_cfg.endSize >= 0) endSize = std::max(0.f, m_cfg.endSize + m_cfg.endSizeVar * rand11());
    float startSpin = m_cfg.startSpin + m_cfg.startSpinVar * rand11();
    float endSpin = m_cfg.endSpin + m_cfg.endSpinVar * rand11();
    float a = (m_cfg.angle + m_cfg.angleVar * rand11()) * kDegToRad;
    float speed = m_cfg.speed + m_cfg.speedVar * rand11();
    p.radialAccel = m_cfg.radialAccel + m_cfg.radialAccelVar * rand11();
    p.tangentialAccel = m_cfg.tangentialAccel + m_cfg.tangentialAccelVar * rand11();
    ++m_emitted;
    // Placed after the draws so that such a particle uses up the same random numbers as any other,
    // and before the division by timeToLive.
    if (p.timeToLive <= 0) return true;  // born dead: counted, never shown

    float inv = 1.f / p.timeToLive;
    p.color = start;
    // Rates are changes per second over the whole life: a size going from 10 to 30 in 4 seconds
    // gets a deltaSize of 5.
    p.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                           (end.a - start.a) * inv);
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * inv;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    // Records where the emitter is at birth. Free keeps the world position, so particles stay
    // behind when the node moves; Relative keeps the position in the parent, so they follow the
    // parent but not the node; Grouped needs none, as draw() applies the node's current transform.
    switch (m_cfg.positionType) {
        case ParticlePositionType::Free: p.origin = nodeToWorldTransform().apply({0, 0}); break;
        case ParticlePositionType::Relative: p.origin = nodeToParentTransform().apply({0, 0}); break;
        case ParticlePositionType::Grouped: p.origin = Vec2(); break;
    }
    m_particles.push_back(p);
    return true;
}

void ParticleSystem::update(float dt) {
    // Age what lives, then give birth: a particle born this frame starts whole.
    size_t i = 0;
    while (i < m_particles.size()) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put so that the moved particle is still aged in this
            // step.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        Vec2 radial;
        float len = p.pos.length();
        // At the exact centre there is no outward direction; radial stays zero, both accelerations
        // drop out and only gravity acts.
        if (len > 0) radial = p.pos / len;
        // A quarter turn counter-clockwise from radial: (1, 0) gives (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_cfg.gravity;
        // Velocity changes before position, so an acceleration already shows in the same step:
        // from rest, -10 over 0.1 seconds gives a speed of -1 and a move of -0.1.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        // The last step can overshoot the end colour, so the channels are clamped each time.
        p.color = clampColor(Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                                     p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt));
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (m_active && m_emissionRate > 0) {
        // Despite its name this is the time between births: 20 per second gives 0.05. A step of
        // 0.12 from an empty counter emits two and carries 0.02 over.
        double rate = 1.0 / m_emissionRate;
        if (!isFull()) m_emitCounter += dt;
        // The small slack lets a rate that divides the step evenly emit on
        // the frame it is due despite float sums.
        while (!isFull() && m_emitCounter >= rate - 1e-7) {
            addParticle();
            m_emitCounter -= rate;
        }
        // Caps the time owed while the system is full at one birth, so that places freed later are
        // not filled by a burst saved up during the wait.
        if (isFull()) m_emitCounter = std::min(m_emitCounter, rate);
    }
    if (m_active) {
        m_elapsed += dt;
        // A negative duration never ends by itself. The check follows emission, so the step that
        // reaches the end still emits; the slack absorbs rounding in the summed time.
        if (m_cfg.duration >= 0 && m_elapsed >= m_cfg.duration - 1e-6) stopSystem();
    }

    // Also applies after a call to stopSystem(): removal waits until the last living particle is
    // gone.
    if (!m_active && m_particles.empty() && m_cfg.autoRemoveOnFinish) {
        unscheduleUpdate();
        // Stays alive until the frame ends (the parent's removal autoreleases it).
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& r, const DrawState& state) {
    if (m_particles.empty() || m_textureMissing || state.opacity == 0) return;
    const AffineTransform& w = state.world;
    // Origins live in the space of the position type; `toWorld` maps them.
    AffineTransform toWorld;
    switch (m_cfg.positionType) {
        case ParticlePositionType::Free: break;
        // Taking the node's own transform back out of its world transform leaves the parent's, the
        // space in which addParticle stored the origin.
        case ParticlePositionType::Relative: toWorld = w.concat(nodeToParentTransform().inverse()); break;
        case ParticlePositionType::Grouped: toWorld = w; break;
    }
    const size_t n = m_particles.size();
    m_verts.resize(n * 4);
    // Indices depend only on the quad's number, so they are filled in for new quads and kept
    // between frames. Quad 1 gets 4, 5, 6, 4, 6, 7.
    if (m_indices.size() < n * 6) {
        size_t have = m_indices.size() / 6;
        m_indices.resize(n * 6);
        for (size_t q = have; q < n; ++q) {
            int b = static_cast<int>(q * 4);
            int* ix = &m_indices[q * 6];
            ix[0] = b;
            ix[1] = b + 1;
            ix[2] = b + 2;
            ix[3] = b;
            ix[4] = b + 2;
            ix[5] = b + 3;
        }
    }
    const float u0 = m_uv.getMinX(), u1 = m_uv.getMaxX(), v0 = m_uv.getMinY(), v1 = m_uv.getMaxY();
    // The node's colour and opacity become factors of 0..1 that multiply each particle's own
    // colour, so tints and fades reach particles already in flight.
    const float cr = state.color.r / 255.f, cg = state.color.g / 255.f, cb = state.color.b / 255.f;
    const float ca = state.opacity / 255.f;
    for (size_t k = 0; k < n; ++k) {
        const Particle& p = m_particles[k];
        // The offset goes through the linear part of the transform only; the translation already
        // comes in with the origin. Scaling or turning the emitter therefore affects living
        // particles in each position type.
        Vec2 centre = toWorld.apply(p.origin) + Vec2(w.a * p.pos.x + w.c * p.pos.y, w.b * p.pos.x + w.d * p.pos.y);
        float h = p.size * 0.5f;
        float rad = -p.rotation * kDegToRad;  // clockwise
        // Sine and cosine already include half the size. Without rotation a size of 10 gives cs =
        // 5 and sn = 0, so the corners are (-5, -5), (5, -5), (5, 5) and (-5, 5).
        float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
        // Corner offsets (bottom-left, bottom-right, top-right, top-left) in
        // the emitter's axes, then through its linear transform.
        const Vec2 local[4] = {{-cs + sn, -sn - cs}, {cs + sn, sn - cs}, {cs - sn, sn + cs}, {-cs - sn, -sn + cs}};
        Color4B c = Color4F(p.color.r * cr, p.color.g * cg, p.color.b * cb, p.color.a * ca).toColor4B();
        // Same corner order as local; the bottom corners take the larger v, because v runs down
        // the picture.
        const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        for (int j = 0; j < 4; ++j) {
            Vertex& v = m_verts[k * 4 + j];
            v.pos = centre + Vec2(w.a * local[j].x + w.c * local[j].y, w.b * local[j].x + w.d * local[j].y);
            v.uv = uv[j];
            v.color = c;
        }
    }
    // The index count comes from n, not from the buffer, which may still be longer after a frame
    // with more particles.
    r.drawTriangles(m_texture, m_verts.data(), static_cast<int>(n * 4), m_indices.data(), static_cast<int>(n * 6),
                    m_blend.toMode(), 0);
}

// ---- ParticleSystemQuad ---------------------------------------------------

ParticleSystemQuad* ParticleSystemQuad::create() { return createAutoreleased<ParticleSystemQuad>(); }

// Returns a node even when the file cannot be read; initWithFile then leaves it inactive with no
// capacity.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file) {
    ParticleSystemQuad* p = create();
    p->initWithFile(file);
    return p;
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config) {
    ParticleSystemQuad* p = create();
    p->initWithConfig(config);
    return p;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    // Everything but the capacity keeps its default; initWithConfig clamps the count and, if the
    // default rate is negative, derives the rate from it.
    ParticleConfig cfg;
    cfg.maxParticles = count;
    return createWithConfig(cfg);
}

}  // namespace eng
