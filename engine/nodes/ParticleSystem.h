// Point emitter: particles born at a rate, each with its own life, speed,
// direction, size, spin and colour drawn around the configured values with
// the given variances, pushed by gravity and optional radial / tangential
// acceleration, drawn as textured (or plain) quads in one batch.
// Parameters come from our particle file (docs/formats.md, "Particles") or
// from code. Variance draws use the engine's Random::shared().
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "nodes/BlendFunc.h"
#include "render/Renderer.h"
#include "scene/Node.h"

namespace eng {

class Texture;

// Where live particles are kept: Free particles stay where they were born
// in the world when the emitter moves; Relative ones move with the
// emitter's parent; Grouped ones move with the emitter itself.
enum class ParticlePositionType { Free, Relative, Grouped };

struct ParticleConfig {
    std::string texture;      // image file or sprite frame name; empty: plain squares
    int maxParticles = 100;   // live particles at most
    float duration = -1;      // seconds of emission; negative: forever
    float emissionRate = -1;  // per second; negative: maxParticles / life
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;  // degrees, counter-clockwise from +x
    float speed = 100, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 10, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // endSize negative: keeps the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees, clockwise
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    Vec2 sourcePosition, positionVar;
    ParticlePositionType positionType = ParticlePositionType::Free;
    bool additive = false;
    bool autoRemoveOnFinish = false;

    // Reads our JSON descriptor. Bad or unknown entries are logged with
    // `where` and keep their defaults; false only when the text is not a
    // JSON object at all (out is then left at the defaults).
    static bool parse(const std::string& text, const std::string& where, ParticleConfig& out);
    static bool fromJson(const nlohmann::json& j, const std::string& where, ParticleConfig& out);
};

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr int kMaxParticlesLimit = 10000;

    ParticleSystem();
    ~ParticleSystem() override;
    const char* getClassName() const override { return "ParticleSystem"; }

    bool init() override;
    bool initWithConfig(const ParticleConfig& config, const std::string& baseDir = "");
    // Our particle file; "x.plist" is looked up as "x.particle.json" first,
    // then as given. A missing or broken file is logged and gives an
    // inactive system that draws nothing.
    bool initWithFile(const std::string& name);

    // Emission control.
    void stopSystem();   // no more births; live particles run out
    void resetSystem();  // clears particles and starts emitting again
    bool isActive() const { return m_active; }
    bool isFull() const { return particleCount() >= static_cast<size_t>(m_totalParticles); }
    size_t particleCount() const { return m_particles.size(); }
    unsigned getParticleCount() const { return static_cast<unsigned>(m_particles.size()); }
    // Particles born since the last reset.
    unsigned long getEmittedCount() const { return m_emitted; }
    // Offset of live particle i from its emission origin (emitter axes).
    Vec2 particleOffset(size_t i) const { return i < m_particles.size() ? m_particles[i].pos : Vec2(); }

    void update(float dt) override;
    void draw(Renderer& r, const DrawState& state) override;
    void onEnter() override;
    void onExit() override;

    // Parameters (see ParticleConfig for meanings).
    int getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(int n);
    float getDuration() const { return m_cfg.duration; }
    void setDuration(float d) { m_cfg.duration = d; }
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float r) { m_emissionRate = r > 0 ? r : 0; }
    float getLife() const { return m_cfg.life; }
    void setLife(float v) { m_cfg.life = v; }
    float getLifeVar() const { return m_cfg.lifeVar; }
    void setLifeVar(float v) { m_cfg.lifeVar = v; }
    float getAngle() const { return m_cfg.angle; }
    void setAngle(float v) { m_cfg.angle = v; }
    float getAngleVar() const { return m_cfg.angleVar; }
    void setAngleVar(float v) { m_cfg.angleVar = v; }
    float getSpeed() const { return m_cfg.speed; }
    void setSpeed(float v) { m_cfg.speed = v; }
    float getSpeedVar() const { return m_cfg.speedVar; }
    void setSpeedVar(float v) { m_cfg.speedVar = v; }
    const Vec2& getGravity() const { return m_cfg.gravity; }
    void setGravity(const Vec2& g) { m_cfg.gravity = g; }
    void setRadialAccel(float v) { m_cfg.radialAccel = v; }
    void setRadialAccelVar(float v) { m_cfg.radialAccelVar = v; }
    void setTangentialAccel(float v) { m_cfg.tangentialAccel = v; }
    void setTangentialAccelVar(float v) { m_cfg.tangentialAccelVar = v; }
    float getStartSize() const { return m_cfg.startSize; }
    void setStartSize(float v) { m_cfg.startSize = v; }
    void setStartSizeVar(float v) { m_cfg.startSizeVar = v; }
    float getEndSize() const { return m_cfg.endSize; }
    void setEndSize(float v) { m_cfg.endSize = v; }
    void setEndSizeVar(float v) { m_cfg.endSizeVar = v; }
    void setStartSpin(float v) { m_cfg.startSpin = v; }
    void setStartSpinVar(float v) { m_cfg.startSpinVar = v; }
    void setEndSpin(float v) { m_cfg.endSpin = v; }
    void setEndSpinVar(float v) { m_cfg.endSpinVar = v; }
    const Color4F& getStartColor() const { return m_cfg.startColor; }
    void setStartColor(const Color4F& c) { m_cfg.startColor = c; }
    void setStartColorVar(const Color4F& c) { m_cfg.startColorVar = c; }
    const Color4F& getEndColor() const { return m_cfg.endColor; }
    void setEndColor(const Color4F& c) { m_cfg.endColor = c; }
    void setEndColorVar(const Color4F& c) { m_cfg.endColorVar = c; }
    const Vec2& getSourcePosition() const { return m_cfg.sourcePosition; }
    void setSourcePosition(const Vec2& p) { m_cfg.sourcePosition = p; }
    const Vec2& getPosVar() const { return m_cfg.positionVar; }
    void setPosVar(const Vec2& v) { m_cfg.positionVar = v; }
    ParticlePositionType getPositionType() const { return m_cfg.positionType; }
    void setPositionType(ParticlePositionType t) { m_cfg.positionType = t; }
    bool isAutoRemoveOnFinish() const { return m_cfg.autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool v) { m_cfg.autoRemoveOnFinish = v; }

    Texture* getTexture() const { return m_texture; }
    // Whole texture; null draws plain squares.
    void setTexture(Texture* t);
    void setBlendFunc(const BlendFunc& f) { m_blend = f; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setBlendAdditive(bool v) { m_blend = v ? BlendFunc::additive() : BlendFunc::alpha(); }
    bool isBlendAdditive() const { return m_blend.toMode() == BlendMode::Additive; }

    const ParticleConfig& getConfig() const { return m_cfg; }

protected:
    struct Particle {
        Vec2 pos;     // from the emission origin, in the emitter's axes
        Vec2 origin;  // emission origin in the space of the position type
        Vec2 dir;     // velocity
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    bool addParticle();
    void applyTexture(const std::string& name, const std::string& baseDir);

    ParticleConfig m_cfg;
    std::vector<Particle> m_particles;
    int m_totalParticles = 0;
    float m_emissionRate = 0;
    double m_emitCounter = 0;
    double m_elapsed = 0;
    unsigned long m_emitted = 0;
    bool m_active = false;
    Texture* m_texture = nullptr;  // retained
    Rect m_uv{0, 0, 1, 1};         // normalised texture rect
    bool m_textureMissing = false;  // a named picture was not found: draw nothing
    BlendFunc m_blend;
    std::vector<Vertex> m_verts;
    std::vector<int> m_indices;
};

// The quad-drawing system content asks for by name.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& file);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config);
    static ParticleSystemQuad* createWithTotalParticles(int count);
    const char* getClassName() const override { return "ParticleSystemQuad"; }
};

}  // namespace eng
