/*
 * Drives particle systems through a fixture that advances the scene in fixed steps of 1/60 s, then
 * compares birth counts, positions and rendered pixels with values worked out by hand. Most tests
 * start from one shared config whose particles do not move and live far longer than the test, and
 * change just the fields under study. The shared random generator is reseeded before each test, so
 * scattered particles come out the same on each run. Loading tests write small JSON files to a
 * per-process folder and capture log output while creating systems from them. The render test goes
 * through a saved PNG and reads it back, so it covers the screenshot path too.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "base/Log.h"
#include "base/Random.h"
#include "nodes/ParticleSystem.h"
#include "render/Texture.h"

using namespace eng;
using widgettest::SoftwareTarget;
using widgettest::WidgetTest;

namespace {
// The lambda runs once, on the first call, so the tests in a process share one folder and pick
// distinct file names. The process id keeps parallel test runs apart. The trailing slash lets
// callers simply append a file name.
std::string tempDir() {
    static std::string dir = [] {
        auto p = std::filesystem::temp_directory_path() / ("tamboro_particles_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string() + "/";
    }();
    return dir;
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a loader can open it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Collects log messages above Info level for as long as it lives. The sink is global, so two of
// these must not overlap: the destructor of one would also disconnect the other. That is why tests
// with several cases give each its own block.
struct ErrorLog {
    std::vector<std::string> lines;
    ErrorLog() {
        log::setSink([this](LogLevel l, const std::string& m) {
            if (l != LogLevel::Info) lines.push_back(m);
        });
    }
    // The sink holds a pointer to this object, so it has to be replaced before the object goes
    // away.
    ~ErrorLog() { log::setSink({}); }
    bool mentions(const std::string& s) const {
        for (auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
};

// Still particles: born where the emitter is and staying there.
ParticleConfig stillConfig() {
    ParticleConfig c;
    c.maxParticles = 100;
    // At 60 steps per second this is half a particle per step, so one is born on every second
    // step.
    c.emissionRate = 30;
    // Ten seconds is 600 steps, so no particle dies of age unless a test shortens this.
    c.life = 10;
    c.speed = 0;
    c.startSize = 10;
    // Start and end colours are equal, so a pixel check does not depend on a particle's age.
    c.startColor = Color4F(1, 0, 0, 1);
    c.endColor = Color4F(1, 0, 0, 1);
    return c;
}
}  // namespace

class Particles : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Random::shared().setSeed(1234);
    }
    // The scene keeps the system alive, so the plain pointer is good while it stays a child. Tests
    // in which the system removes itself hold a RefPtr instead.
    ParticleSystemQuad* add(const ParticleConfig& c) {
        ParticleSystemQuad* p = ParticleSystemQuad::createWithConfig(c);
        scene->addChild(p);
        return p;
    }
};

TEST_F(Particles, EmissionCountsOnTheFixedStep) {
    struct Case {
        const char* what;
        float rate, life;
        int maxParticles, frames;
        unsigned alive;
        unsigned long emitted;
    };
    // Expected births are rate / 60 * frames, limited by the particle total: 30 / 60 * 120 gives
    // 60, but with a total of 40 it stops at 40. The emitted count stops there as well, so births
    // refused for lack of room are not counted.
    const Case cases[] = {
        {"half a particle per frame", 30, 10, 100, 60, 30, 30},
        {"two seconds", 30, 10, 100, 120, 60, 60},
        {"capped by the total", 30, 10, 40, 120, 40, 40},
        {"several per frame", 600, 10, 1000, 6, 60, 60},
        // Life 0.255 s outlives 15 steps but not 16: 16 alive at a time.
        {"steady state where births match deaths", 60, 0.255f, 100, 90, 16, 90},
        {"zero rate emits nothing", 0, 10, 100, 60, 0, 0},
    };
    for (const Case& c : cases) {
        ParticleConfig cfg = stillConfig();
        cfg.emissionRate = c.rate;
        cfg.life = c.life;
        cfg.maxParticles = c.maxParticles;
        ParticleSystemQuad* p = add(cfg);
        frames(c.frames);
        // Living and emitted counts differ only once particles die: in the steady state row 90
        // were born, one per step, and 16 are still alive.
        EXPECT_EQ(p->getParticleCount(), c.alive) << c.what;
        EXPECT_EQ(p->getEmittedCount(), c.emitted) << c.what;
        p->removeFromParent();
    }
}

TEST_F(Particles, DefaultRateFillsTheSystemOverOneLife) {
    ParticleConfig cfg = stillConfig();
    cfg.emissionRate = -1;  // derived: 60 particles / 2 s = 30 per second
    cfg.maxParticles = 60;
    cfg.life = 2;
    ParticleSystemQuad* p = add(cfg);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 30);
    // Half a second at 30 per second gives 15 births, none of them old enough to die.
    frames(30);
    EXPECT_EQ(p->getParticleCount(), 15u);
}

TEST_F(Particles, FiniteDurationStopsAndAutoRemoveLeavesTheParent) {
    ParticleConfig cfg = stillConfig();
    cfg.duration = 0.5f;
    cfg.life = 0.25f;
    cfg.autoRemoveOnFinish = true;
    Node* holder = Node::create();
    scene->addChild(holder);
    // Held by a RefPtr because the system leaves its parent on finishing and is still queried and
    // added again afterwards.
    RefPtr<ParticleSystemQuad> p(ParticleSystemQuad::createWithConfig(cfg));
    holder->addChild(p.get());
    // 30 steps are exactly the 0.5 s duration: 15 births at half a particle per step, after which
    // the emitter is inactive.
    frames(30);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getEmittedCount(), 15u);
    EXPECT_EQ(p->getParent(), holder);  // live particles still run out
    // The last particle lives 0.25 s, or 15 steps, so 20 steps outlast it. Removal waits for that,
    // not for the end of emission.
    frames(20);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);

    // Reset starts a stopped system again.
    holder->addChild(p.get());
    p->resetSystem();
    frames(10);
    EXPECT_TRUE(p->isActive());
    // Ten steps give 5 births. A count of 20 would mean that the reset had kept the 15 from the
    // first run.
    EXPECT_EQ(p->getEmittedCount(), 5u);
}

TEST_F(Particles, BareSystemIsTheDefaultEmitterShapedBySetters) {
    ParticleSystemQuad* p = ParticleSystemQuad::create();
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getTotalParticles(), ParticleConfig().maxParticles);
    p->setTotalParticles(5);
    p->setEmissionRate(60);
    p->setLife(10);
    scene->addChild(p);
    // 30 steps at one birth each would give 30 particles, so the total of 5 is what limits the
    // count.
    frames(30);
    EXPECT_EQ(p->getParticleCount(), 5u);
}

TEST_F(Particles, StopEndsBirthsButLetsParticlesLive) {
    ParticleSystemQuad* p = add(stillConfig());
    frames(20);
    p->stopSystem();
    unsigned alive = p->getParticleCount();
    // The particles are at most 40 steps old here, far from their 600-step life, so a lower count
    // could only come from the stop itself.
    frames(20);
    EXPECT_EQ(p->getParticleCount(), alive);
    EXPECT_EQ(p->getParent(), scene);  // no auto-remove asked for
}

TEST_F(Particles, SameSeedSameParticlesAndGravityAccelerates) {
    ParticleConfig cfg = stillConfig();
    cfg.positionVar = Vec2(50, 20);
    cfg.speed = 40;
    cfg.speedVar = 30;
    cfg.angleVar = 180;
    // Seeds right before the system is created and removes it at the end, so no earlier system
    // draws from the shared generator during the next run.
    auto run = [&](uint64_t seed) {
        Random::shared().setSeed(seed);
        ParticleSystemQuad* p = add(cfg);
        frames(20);
        std::vector<Vec2> at;
        for (size_t i = 0; i < p->particleCount(); ++i) at.push_back(p->particleOffset(i));
        p->removeFromParent();
        return at;
    };
    std::vector<Vec2> a = run(99), b = run(99), c = run(100);
    // 20 steps at half a particle per step. The size check comes first so that two empty lists
    // cannot pass as equal.
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    ParticleConfig fall = stillConfig();
    fall.maxParticles = 1;
    fall.gravity = Vec2(0, -100);
    ParticleSystemQuad* p = add(fall);
    frames(2);  // born at the end of the second step
    ASSERT_EQ(p->getParticleCount(), 1u);
    // Updating the velocity first sums 1 to 60, which is 1830, for a fall of 50.83. Updating the
    // position first would sum to 1770 and fall 49.17, well outside the tolerance.
    frames(60);
    // Velocity first, then position, each step: 100/3600 * (60*61/2).
    EXPECT_NEAR(p->particleOffset(0).y, -50.83f, 0.01f);
    EXPECT_NEAR(p->particleOffset(0).x, 0, 1e-4);
}

TEST_F(Particles, LoadsOurFileUnderTheContentName) {
    const std::string dir = tempDir();
    writeFile(dir + "coins.particle.json", R"({
        "maxParticles": 12, "duration": 1.5, "emissionRate": 6, "life": 0.8, "lifeVar": 0.1,
        "angle": 270, "speed": 20, "gravity": [0, -30], "startSize": 8, "endSize": 2,
        "startColor": [1, 0.8, 0, 1], "endColor": [1, 1, 1, 0], "positionType": "grouped",
        "blend": "additive", "autoRemoveOnFinish": true })");
    ErrorLog log;
    // The .plist named here does not exist in the folder; the loader has to find
    // coins.particle.json from the same base name.
    ParticleSystemQuad* p = ParticleSystemQuad::create(dir + "coins.plist");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(p->getTotalParticles(), 12);
    EXPECT_FLOAT_EQ(p->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 6);
    EXPECT_FLOAT_EQ(p->getAngle(), 270);
    EXPECT_EQ(p->getGravity(), Vec2(0, -30));
    EXPECT_FLOAT_EQ(p->getEndSize(), 2);
    EXPECT_EQ(p->getPositionType(), ParticlePositionType::Grouped);
    EXPECT_TRUE(p->isBlendAdditive());
    EXPECT_TRUE(p->isAutoRemoveOnFinish());
    EXPECT_TRUE(p->isActive());

    // The exact name is tried when no descriptor sits beside it.
    writeFile(dir + "plain.json", R"({"maxParticles": 3})");
    EXPECT_EQ(ParticleSystemQuad::create(dir + "plain.json")->getTotalParticles(), 3);
}

TEST_F(Particles, BadFilesAreLoggedAndGiveASilentSystem) {
    const std::string dir = tempDir();
    // Cut off after a comma, so parsing fails as a whole, whereas the next file parses but holds
    // entries of the wrong type or with unknown values.
    writeFile(dir + "broken.particle.json", "{ \"maxParticles\": 10, ");
    writeFile(dir + "typed.particle.json",
              R"({"maxParticles": "many", "life": 2, "gravity": [1], "startColor": "red",
                  "positionType": "sideways", "blend": "screen", "sparkle": 1, "emissionRate": 4})");
    writeFile(dir + "huge.particle.json", R"({"maxParticles": 50000000, "emissionRate": 1})");
    {
        ErrorLog log;
        // Creation still returns a usable object when the file is missing, so callers can add it
        // to a scene without a null check.
        RefPtr<ParticleSystemQuad> p(ParticleSystemQuad::create(dir + "missing.plist"));
        EXPECT_TRUE(log.mentions("missing.plist"));
        EXPECT_FALSE(p->isActive());
        p->setAutoRemoveOnFinish(true);
        scene->addChild(p.get());
        // An inactive system without particles counts as finished, so one step is enough for it to
        // remove itself.
        frames(1);
        EXPECT_EQ(p->getParent(), nullptr);  // goes away like a finished effect
    }
    {
        ErrorLog log;
        ParticleSystemQuad* p = ParticleSystemQuad::create(dir + "broken.plist");
        EXPECT_TRUE(log.mentions("not valid JSON"));
        scene->addChild(p);
        frames(30);
        EXPECT_EQ(p->getEmittedCount(), 0u);
    }
    {
        ErrorLog log;
        ParticleSystemQuad* p = ParticleSystemQuad::create(dir + "typed.plist");
        // The first three are keys whose values have the wrong type, the next two are rejected
        // values that the log must quote, and the last is an unknown key.
        for (const char* key : {"maxParticles", "gravity", "startColor", "sideways", "screen", "sparkle"})
            EXPECT_TRUE(log.mentions(key)) << key;
        EXPECT_EQ(p->getTotalParticles(), ParticleConfig().maxParticles);  // default kept
        EXPECT_FLOAT_EQ(p->getLife(), 2);                                  // good entries still read
        EXPECT_EQ(p->getPositionType(), ParticlePositionType::Free);
        EXPECT_FALSE(p->isBlendAdditive());
    }
    {
        ErrorLog log;
        ParticleSystemQuad* p = ParticleSystemQuad::create(dir + "huge.plist");
        EXPECT_TRUE(log.mentions("maxParticles"));
        EXPECT_EQ(p->getTotalParticles(), ParticleSystem::kMaxParticlesLimit);
    }
}

// Headless render of particles saved as PNG and checked at chosen pixels.
class ParticleRender : public Particles {};

// Each system holds a single particle, so the squares have known edges: red covers x 20 to 40,
// blue 82 to 98 and green 86 to 102.
TEST_F(ParticleRender, PngShowsParticlesWhereTheyLive) {
    SoftwareTarget target(120, 80);
    ASSERT_NE(target.sdl, nullptr);
    const std::string dir = tempDir();
    // A white 8x8 picture for the textured system.
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        IMG_SavePNG(s, (dir + "dot.png").c_str());
        SDL_FreeSurface(s);
    }

    // Plain red squares, 20 units wide, at (30, 40).
    ParticleConfig red = stillConfig();
    red.startSize = 20;
    red.maxParticles = 1;
    ParticleSystemQuad* a = add(red);
    a->setPosition(30, 40);

    // Textured green, additive over a blue grouped square: only where they
    // overlap is it cyan.
    ParticleConfig green = stillConfig();
    green.texture = dir + "dot.png";
    green.startSize = 16;
    green.maxParticles = 1;
    green.startColor = green.endColor = Color4F(0, 1, 0, 1);
    green.additive = true;
    green.positionType = ParticlePositionType::Grouped;
    // Copied after the size, total and position type are set, so blue differs from green only in
    // texture, blend mode and colour.
    ParticleConfig blue = green;
    blue.texture.clear();
    blue.additive = false;
    blue.startColor = blue.endColor = Color4F(0, 0, 1, 1);
    ParticleSystemQuad* b = add(blue);
    b->setPosition(90, 40);
    // Added after blue so that it draws later; additive blending needs the blue already in the
    // frame to give cyan.
    ParticleSystemQuad* g = add(green);
    g->setPosition(94, 40);
    // Two steps of half a particle each give every system its one birth.
    frames(2);
    ASSERT_EQ(a->getParticleCount(), 1u);
    ASSERT_EQ(g->getParticleCount(), 1u);
    ASSERT_NE(g->getTexture(), nullptr);

    // The free system moves on; its particle stays where it was born.
    a->setPosition(60, 40);
    target.renderer->beginFrame(Color4B(0, 0, 0, 255));
    scene->visit(*target.renderer, DrawState());
    const std::string png = dir + "particles.png";
    ASSERT_TRUE(target.renderer->saveScreenshot(png));

    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(img->w, 120);
    ASSERT_EQ(img->h, 80);
    // Design y points up while image rows run down, so y 40 reads row 39. The pitch is in bytes
    // and is divided by 4 to count pixels. The shifts rely on the conversion to ARGB8888 above.
    auto px = [&](int x, int designY) {
        Uint32 v = static_cast<Uint32*>(img->pixels)[(80 - 1 - designY) * (img->pitch / 4) + x];
        return Color4B(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255);
    };
    EXPECT_EQ(px(30, 40), Color4B(255, 0, 0, 255));  // born here
    EXPECT_EQ(px(60, 40), Color4B(0, 0, 0, 255));    // not dragged along
    EXPECT_EQ(px(30, 55), Color4B(0, 0, 0, 255));    // outside the 20-unit square
    EXPECT_EQ(px(84, 40), Color4B(0, 0, 255, 255));  // blue only
    EXPECT_EQ(px(94, 40), Color4B(0, 255, 255, 255));  // green added onto blue
    EXPECT_EQ(px(100, 40), Color4B(0, 255, 0, 255));   // green over black
    SDL_FreeSurface(img);
}
