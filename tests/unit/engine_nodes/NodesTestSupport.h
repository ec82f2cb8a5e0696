// Shared pieces of the node tests: a headless software render target, a
// fixture that resets the director and caches around each test and points
// the file lookup at our test assets, log capture and pixel checks.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/Ref.h"
#include "nodes/SpriteFrameCache.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace eng {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng

namespace nodestest {

inline std::string dataDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "../../data/engine_nodes").lexically_normal().string() +
           "/";
}

inline std::string tempDir() {
    static std::string dir = [] {
        auto p = std::filesystem::temp_directory_path() / ("tamboro_nodes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string() + "/";
    }();
    return dir;
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline void writePng(const std::string& path, int w, int h, const std::function<eng::Color4B(int, int)>& fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            eng::Color4B c = fn(x, y);
            px[y * (s->pitch / 4) + x] = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// Software SDL renderer on a surface; `scale` pixels per design unit.
// `direct` lets the renderer draw texture rectangles straight into the
// surface, as the headless backend does; without it they go through SDL's
// copies, as on a window.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<eng::Renderer> renderer;

    SoftwareTarget(int w, int h, float scale = 1.f, bool direct = true) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        renderer = std::make_unique<eng::Renderer>(sdl, w, h);
        renderer->setDesignScale(scale);
        if (direct) renderer->setSoftwareTarget(surface);
    }
    ~SoftwareTarget() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // Clears, draws the tree as a scene root would, and flushes.
    void draw(eng::Node* root, eng::Color4B clear = {0, 0, 0, 255}) {
        renderer->beginFrame(clear);
        if (root) root->visit(*renderer, eng::DrawState{});
        renderer->endFrame();
    }
    // Pixel, origin top left.
    eng::Color4B pixel(int x, int y) {
        eng::Color4B c(1, 2, 3, 4);
        EXPECT_TRUE(renderer->readPixel(x, y, c)) << x << "," << y;
        return c;
    }
    // The pixel covering design point (x, y) (origin bottom left).
    eng::Color4B at(float x, float y) {
        float s = renderer->getDesignScale();
        return pixel(static_cast<int>(x * s), static_cast<int>(static_cast<float>(renderer->pixelHeight()) - y * s));
    }
    bool savePng(const std::string& path) { return IMG_SavePNG(surface, path.c_str()) == 0; }

    // Pixels of a design-space rect (origin bottom left) that pass `pred`.
    int count(const eng::Rect& design, const std::function<bool(eng::Color4B)>& pred) {
        SDL_RenderFlush(sdl);
        float s = renderer->getDesignScale();
        int H = renderer->pixelHeight();
        int x0 = std::max(0, static_cast<int>(design.getMinX() * s));
        int x1 = std::min(surface->w, static_cast<int>(design.getMaxX() * s));
        int y0 = std::max(0, H - static_cast<int>(design.getMaxY() * s));
        int y1 = std::min(surface->h, H - static_cast<int>(design.getMinY() * s));
        int n = 0;
        auto* px = static_cast<const Uint32*>(surface->pixels);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Uint32 v = px[y * (surface->pitch / 4) + x];
                if (pred(eng::Color4B(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                                      static_cast<uint8_t>(v), 255)))
                    ++n;
            }
        return n;
    }
    int countLit(const eng::Rect& design, int threshold = 60) {
        return count(design, [threshold](eng::Color4B c) { return c.r + c.g + c.b > threshold; });
    }
};

// Collects error lines while alive.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        eng::log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l == eng::LogLevel::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { eng::log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool mentions(const std::string& s) const {
        for (auto& e : errors)
            if (e.find(s) != std::string::npos) return true;
        return false;
    }
};

inline bool near(eng::Color4B a, eng::Color4B b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline ::testing::AssertionResult colorNear(eng::Color4B actual, eng::Color4B expected, int tol = 3) {
    if (near(actual, expected, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << actual << ", expected " << expected << " +-" << tol;
}

#define EXPECT_COLOR(actual, expected) EXPECT_TRUE(::nodestest::colorNear((actual), (expected)))
#define EXPECT_COLOR_TOL(actual, expected, tol) EXPECT_TRUE(::nodestest::colorNear((actual), (expected), (tol)))

// Director, caches and the file lookup reset around each test; assets come
// from tests/data/engine_nodes, then the per-process temp directory.
class NodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        auto& fu = eng::FileUtils::getInstance();
        m_savedPaths = fu.getSearchPaths();
        fu.setSearchPaths({dataDir(), tempDir()});
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        eng::Director::reset();
        eng::AutoreleasePool::instance().drain();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::getInstance().setSearchPaths(m_savedPaths);
    }
    // A root node the test owns; children added to it live as long as it.
    eng::Node* root() {
        if (!m_root) m_root = eng::Node::create();
        return m_root.get();
    }

private:
    std::vector<std::string> m_savedPaths;
    eng::RefPtr<eng::Node> m_root;
};

// A PNG read back from disk, for checking what a capture wrote.
struct PngImage {
    SDL_Surface* surface = nullptr;
    float scale = 1;
    explicit PngImage(const std::string& path, float designScale = 1) : scale(designScale) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw) {
            surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~PngImage() {
        if (surface) SDL_FreeSurface(surface);
    }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    bool ok() const { return surface != nullptr; }
    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }
    eng::Color4B pixel(int x, int y) const {
        if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {1, 2, 3, 4};
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                static_cast<uint8_t>(v >> 24)};
    }
    // Design point (origin bottom left).
    eng::Color4B at(float x, float y) const {
        return pixel(static_cast<int>(x * scale), static_cast<int>(static_cast<float>(height()) - y * scale));
    }
};

// A running scene drawn by the director into a software target, as the
// headless backend does. Tests add their nodes to `scene`, step frames and
// capture PNGs.
class SceneRenderTest : public NodesTest {
protected:
    static constexpr float kStep = 1.f / 60;
    void startScene(float designW, float designH, float scale = 1.f) {
        int pw = static_cast<int>(designW * scale), ph = static_cast<int>(designH * scale);
        target = std::make_unique<SoftwareTarget>(pw, ph, scale);
        auto* d = eng::Director::getInstance();
        d->setFrameSize(eng::Size(static_cast<float>(pw), static_cast<float>(ph)));
        d->setDesignResolutionSize(designW, designH, eng::ResolutionPolicy::FixedHeight);
        d->setRenderer(target->renderer.get());
        scene = eng::Scene::create();
        d->runWithScene(scene);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(kStep);
    }
    // Draws one more frame and writes it to tempDir()/name.
    std::string capture(const std::string& name) {
        std::string path = tempDir() + name;
        std::filesystem::remove(path);
        target->renderer->requestCapture(path);
        frames(1);
        EXPECT_TRUE(target->renderer->lastCaptureSucceeded()) << path;
        return path;
    }
    void TearDown() override {
        eng::Director::getInstance()->setRenderer(nullptr);
        NodesTest::TearDown();
        target.reset();
    }
    std::unique_ptr<SoftwareTarget> target;
    eng::Scene* scene = nullptr;  // owned by the director
};

}  // namespace nodestest
