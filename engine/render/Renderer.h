// Draws textured triangles in design coordinates (origin bottom left, y up)
// onto an SDL_Renderer, either a window's or a software one on a surface.
#pragma once
#include <vector>

#include "base/Types.h"

struct SDL_Renderer;

namespace eng {

class Texture;

struct Vertex {
    Vec2 pos;       // design (world) coordinates
    Vec2 uv;        // normalised texture coordinates
    Color4B color;  // modulation, premultiplication is not used
};

class Renderer {
public:
    // pixelWidth/Height: output size in pixels; scale maps design units to pixels.
    Renderer(SDL_Renderer* sdl, int pixelWidth, int pixelHeight);
    ~Renderer();

    void setDesignScale(float scale) { m_scale = scale; }
    float getDesignScale() const { return m_scale; }
    int pixelWidth() const { return m_pixelW; }
    int pixelHeight() const { return m_pixelH; }
    void resize(int pixelWidth, int pixelHeight);

    void beginFrame(Color4B clearColor);
    void endFrame();  // presents when drawing to a window

    // tex may be null for solid colour.
    void drawTriangles(Texture* tex, const Vertex* verts, int vertCount, const int* indices, int indexCount);
    // Corners in world design coordinates: bottom-left, bottom-right, top-right, top-left.
    void drawQuad(Texture* tex, const Vec2 corners[4], const Rect& uv, Color4B color);
    void drawSolidQuad(const Vec2 corners[4], Color4B color);
    void drawLine(Vec2 a, Vec2 b, float width, Color4B color);

    // Scissor in world design coordinates; nested scissors intersect.
    void pushScissor(const Rect& worldRect);
    void popScissor();

    // Rasterisation size hint: how many pixels one design unit covers.
    float pixelsPerUnit() const { return m_scale; }

    SDL_Renderer* sdl() const { return m_sdl; }
    unsigned drawCallsThisFrame() const { return m_drawCalls; }

private:
    void applyScissor();
    SDL_Renderer* m_sdl;
    int m_pixelW, m_pixelH;
    float m_scale = 1.f;
    std::vector<Rect> m_scissors;
    unsigned m_drawCalls = 0;
};

}  // namespace eng
