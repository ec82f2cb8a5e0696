// Images for drawing. A Texture has a logical size in design units (a PNG's
// pixel size, an SVG's own width/height or viewBox) independent of the
// pixels it is drawn with: SVG textures are rasterised on demand at the
// scale they are drawn at, in buckets (powers of 1.25) so a scale animation
// does not rasterise every frame and the number of rasters stays bounded.
// Art can never take the game down: rasters are capped in size, a picture
// whose file is too large loads as an empty texture, and a raster that cannot
// be made is logged once and not tried again at that size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Texture : public Ref {
public:
    // Largest raster of one picture: a picture that would need more is drawn
    // from the largest raster within the cap, a little soft rather than out of
    // memory. 4096 a side is a texture size every GPU and browser takes; it
    // holds a full-window background (1370 units) up to a 4K window, while the
    // wide lobby panels (2400 units) go soft from 1.7x the design height on.
    // 4096x3072 pixels (48 MB) bound one raster's memory.
    static constexpr int kMaxRasterSide = 4096;
    static constexpr int64_t kMaxRasterPixels = int64_t{4096} * 3072;
    // Image files above this are refused. Our largest SVG is 38 KB; nanosvg
    // needs about 0.3 s a megabyte to rasterise a full-window picture, once for
    // every size it is drawn at, and the frame loop waits for it.
    static constexpr size_t kMaxImageFileBytes = size_t{2} * 1024 * 1024;

    // A bitmap texture from a surface (copied; the caller keeps its surface).
    // logicalSize 0 means the surface's pixel size (one pixel per unit);
    // labels rendered at a higher resolution pass their design size.
    static Texture* createWithSurface(SDL_Surface* surface, Size logicalSize = {});
    // Decodes image file data (PNG, JPG, SVG, ...). Null when a bitmap cannot
    // be decoded. Data above kMaxImageFileBytes, a bitmap above the raster cap
    // and an SVG without a usable size give an empty texture (logged here).
    static Texture* createWithData(const std::string& data, const std::string& pathForMessages);
    ~Texture() override;

    // Design-unit size; sprite rects and frame rects are in these units.
    const Size& getContentSize() const { return m_logical; }
    bool isVector() const { return m_vector; }
    // A refused picture: size zero, no pixels; drawing it draws nothing.
    bool isEmpty() const { return m_empty; }
    const std::string& getPath() const { return m_path; }
    // Pixel size of the raster used last (or of the bitmap).
    int pixelsWide() const { return m_lastPixelW; }
    int pixelsHigh() const { return m_lastPixelH; }

    // The SDL texture for drawing on `sdl` with `pixelsPerUnit` output pixels
    // per logical unit (ignored by bitmaps). Null when it cannot be made.
    SDL_Texture* sdlTexture(SDL_Renderer* sdl, float pixelsPerUnit);
    // Rasterises a vector texture for that scale without a renderer (the
    // upload happens at the first draw); returns the raster's pixel size.
    Size prepareRaster(float pixelsPerUnit);
    // The raster's pixels (ARGB8888) for drawing in software without SDL;
    // made or reloaded if needed. Null when it cannot be made.
    SDL_Surface* surfaceFor(float pixelsPerUnit);
    // Number of rasters held (vector textures keep a few buckets).
    size_t rasterCount() const { return m_rasters.size(); }

    // Drops SDL textures made on `sdl` (the renderer is going away); they
    // are made again from the source on the next draw.
    void releaseDeviceObjects(SDL_Renderer* sdl);

    // Bucket index and its scale: the smallest power of 1.25 >= scale.
    static int bucketFor(float pixelsPerUnit);
    static float bucketScale(int bucket);

    // Turns SVG source into pixels of at most w x h, keeping its aspect ratio;
    // null on failure. SDL_image's nanosvg unless replaced: tests put their own
    // in to watch or fail rasterisations. An empty function restores it.
    using SvgRasteriser = std::function<SDL_Surface*(const std::string& svg, int w, int h)>;
    static void setSvgRasteriser(SvgRasteriser fn);

    struct Raster {
        int bucket = 0;              // vector textures only
        int w = 0, h = 0;            // pixels
        SDL_Surface* surface = nullptr;  // pending upload (or kept copy)
        SDL_Texture* tex = nullptr;
        SDL_Renderer* owner = nullptr;
        int blend = -1;              // SDL blend mode last set on tex
        uint64_t lastUse = 0;
        bool failed = false;         // its pixels could not be made again; not retried
    };
    // The raster sdlTexture() returned last (its blend state is cached there).
    Raster* currentRaster() const { return m_current; }

private:
    // The raster for a scale: its key (a bucket, or kCappedKey for every scale
    // above the cap) and pixel size.
    struct RasterPlan {
        int key = 0;
        int w = 1, h = 1;
        bool belowNeed = false;       // capped below what the scale needs
        double needW = 0, needH = 0;  // the picture at exactly that scale
    };
    static constexpr int kCappedKey = 1000;

    Texture();
    static Texture* createEmpty(const std::string& path);
    RasterPlan planRaster(float pixelsPerUnit) const;
    Raster* rasterFor(float pixelsPerUnit);
    Raster* rasterise(const RasterPlan& plan);
    SDL_Surface* rasteriseSvg(int w, int h) const;
    bool remakePixels(Raster& r);
    bool reloadBitmap(Raster& r);
    bool upload(Raster& r, SDL_Renderer* sdl);

    std::string m_path;
    std::string m_svgSource;  // vector textures keep their source to rasterise again
    Size m_logical;
    bool m_vector = false;
    bool m_keepSurface = false;  // surfaces that cannot be reloaded from a file
    bool m_empty = false;
    bool m_capReported = false;  // the cap is reported once per picture
    std::vector<std::unique_ptr<Raster>> m_rasters;
    std::vector<int> m_failedKeys;  // raster keys that could not be made; not retried
    uint64_t m_useCounter = 0;
    Raster* m_current = nullptr;
    int m_lastPixelW = 0, m_lastPixelH = 0;
    friend class Renderer;
    friend class TextureCache;
};

// Logical name -> texture, keyed by the resolved path. Missing files are
// reported once and give null; a file above kMaxImageFileBytes is not read
// and gives an empty texture.
class TextureCache {
public:
    static TextureCache& getInstance();

    Texture* addImage(const std::string& name);
    // Also rasterises a vector image for that many pixels per unit.
    Texture* addImage(const std::string& name, float pixelsPerUnit);
    Texture* textureForKey(const std::string& name) const;
    void removeTexture(Texture* tex);
    void removeTextureForKey(const std::string& name);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t textureCount() const { return m_byPath.size(); }

    // Every live texture, cached or not (renderer teardown walks them).
    void releaseDeviceObjects(SDL_Renderer* sdl);
    void registerLive(Texture* t) { m_live.insert(t); }
    void unregisterLive(Texture* t) { m_live.erase(t); }

private:
    TextureCache() = default;
    ~TextureCache();
    std::unordered_map<std::string, Texture*> m_byPath;  // retained
    std::unordered_set<std::string> m_missing;            // names already reported
    std::unordered_set<Texture*> m_live;
};

}  // namespace eng
