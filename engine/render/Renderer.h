// Draws textured triangles in design coordinates (origin bottom left, y up)
// onto an SDL_Renderer, either a window's or a software one on a surface.
#pragma once
#include <string>
#include <vector>

#include "base/Types.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace eng {

class Texture;

struct Vertex {
    Vec2 pos;       // design (world) coordinates
    Vec2 uv;        // normalised texture coordinates
    Color4B color;  // modulation, premultiplication is not used
};

enum class BlendMode {
    Alpha,          // src*a + dst*(1-a)
    Additive,       // src*a + dst (glows, particles)
    Premultiplied,  // src + dst*(1-a); falls back to Alpha where the renderer lacks it
};

class Renderer {
public:
    // pixelWidth/Height: output size in pixels; scale maps design units to pixels.
    Renderer(SDL_Renderer* sdl, int pixelWidth, int pixelHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setDesignScale(float scale) { m_scale = scale; }
    float getDesignScale() const { return m_scale; }
    int pixelWidth() const { return m_pixelW; }
    int pixelHeight() const { return m_pixelH; }
    void resize(int pixelWidth, int pixelHeight);

    void beginFrame(Color4B clearColor);
    void endFrame();  // presents when drawing to a window

    // tex may be null for solid colour.
    void drawTriangles(Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount);
    // rasterScale: pixels per texture unit wanted from a resolution-independent
    // (SVG) texture; 0 derives it from the first triangle.
    void drawTriangles(Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount,
                       BlendMode blend, float rasterScale = 0);
    // Corners in world design coordinates: bottom-left, bottom-right, top-right, top-left.
    void drawQuad(Texture* tex, const Vec2 corners[4], const Rect& uv, Color4B color);
    void drawQuad(Texture* tex, const Vec2 corners[4], const Rect& uv, Color4B color, BlendMode blend);
    void drawSolidQuad(const Vec2 corners[4], Color4B color);
    // A rectangle of a texture under an affine transform, the sprite case:
    // `local` is the quad in node space (y up), `world` maps it to design
    // space; u0,v0 is the texture corner shown at the quad's top left and
    // u1,v1 the bottom right (normalised; u0 > u1 mirrors). Rotations with
    // scale go to SDL as copies, which the software renderer draws several
    // times faster than triangles; skewed quads fall back to triangles.
    void drawTextureRect(Texture* tex, const AffineTransform& world, const Rect& local, float u0, float v0, float u1,
                         float v1, Color4B color, BlendMode blend);
    void drawLine(Vec2 a, Vec2 b, float width, Color4B color);

    // Scissor in world design coordinates; nested scissors intersect.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    // True while the current scissor leaves nothing visible.
    bool isScissorEmpty() const { return !m_pixelClips.empty() && m_pixelClips.back().empty; }

    // Rasterisation size hint: how many pixels one design unit covers.
    float pixelsPerUnit() const { return m_scale; }

    // Writes the current target to a PNG; call between drawing and endFrame.
    bool saveScreenshot(const std::string& path);
    // Saves the next frame in endFrame, just before it is presented (a
    // window's back buffer is gone after presenting).
    void requestCapture(const std::string& path) { m_capturePath = path; }
    bool lastCaptureSucceeded() const { return m_captureOk; }

    SDL_Renderer* sdl() const { return m_sdl; }
    // The surface a software SDL renderer draws into (ARGB8888). When set,
    // texture rectangles are drawn straight into it, which is several times
    // faster than SDL's software copies; the headless backend sets it.
    void setSoftwareTarget(SDL_Surface* surface) { m_softTarget = surface; }
    SDL_Surface* softwareTarget() const { return m_softTarget; }
    unsigned drawCallsThisFrame() const { return m_drawCalls; }
    unsigned trianglesThisFrame() const { return m_triangles; }

    // Count-only mode: draw calls are counted but nothing reaches SDL
    // (measuring scene traversal without rasterisation).
    void setCountOnly(bool v) { m_countOnly = v; }
    bool isCountOnly() const { return m_countOnly; }

    // Design point -> pixel (origin top left, y down).
    Vec2 toPixel(Vec2 design) const { return {design.x * m_scale, m_pixelH - design.y * m_scale}; }

    // Test helper: one pixel of the current target, origin top left.
    bool readPixel(int x, int y, Color4B& out);

private:
    struct PixelClip {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty = false;
    };
    void applyScissor();
    bool cutToVisible(const AffineTransform& world, float lx, float ly, int texW, int texH, Rect& local, float& u0,
                      float& v0, float& u1, float& v1, bool& coarse) const;
    void drawTextureRectDirect(Texture* tex, const AffineTransform& world, const Rect& local, float u0, float v0,
                               float u1, float v1, Color4B color, BlendMode blend, float rasterScale);
    bool fillAsRect(const Vertex* verts, int vertCount, const int* indices, int indexCount, BlendMode blend);
    void submit(Texture* tex, int vertCount, const int* indices, int indexCount, BlendMode blend, float rasterScale,
                const Vertex* verts);

    SDL_Renderer* m_sdl;
    int m_pixelW, m_pixelH;
    float m_scale = 1.f;
    std::vector<Rect> m_scissors;  // world rects, already intersected
    std::vector<PixelClip> m_pixelClips;
    std::vector<SDL_Vertex> m_sdlVerts;  // reused between calls
    unsigned m_drawCalls = 0;
    unsigned m_triangles = 0;
    bool m_countOnly = false;
    int m_drawBlend = -1;  // last blend mode set for untextured drawing
    SDL_Surface* m_softTarget = nullptr;
    bool m_sdlPending = false;  // SDL draw commands queued since the last flush
    std::string m_capturePath;
    bool m_captureOk = false;
};

}  // namespace eng
