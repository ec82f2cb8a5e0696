/*
 * Turns image bytes into SDL surfaces and uploads them as SDL textures when a draw asks for them.
 * A bitmap is decoded at once and keeps a single raster, while an SVG keeps its source and gets a
 * raster for each scale bucket as needed. A draw goes through rasterFor, which plans, finds or
 * makes the raster, and then through upload, which may drop the pixels; remakePixels brings them
 * back from source or file. The cache holds one reference per resolved path and also tracks live
 * textures, so their SDL objects can be released before a renderer is destroyed.
 */
#include "render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {

// rasterFor checks this after adding a raster, so a seventh is held briefly before the least
// recently used one goes.
constexpr size_t kMaxVectorRasters = 6;
// 1.25^20 is about 87 and 1.25^-20 about 0.0115, the range of scales bucketFor can tell apart.
constexpr int kMinBucket = -20, kMaxBucket = 20;
// Vector pictures go further down: a huge picture drawn small needs a small raster.
constexpr int kMinVectorBucket = -120;
constexpr float kBucketBase = 1.25f;

// Rounds the scale up to a power of 1.25, so a raster is shrunk rather than stretched when drawn.
// For 2.0 the logarithm is 3.11, which gives bucket 4 and a scale of 2.44. Zero, negative and NaN
// scales fail the test below and give bucket 0, scale 1.
int bucketWithin(float pixelsPerUnit, int lowest) {
    if (!(pixelsPerUnit > 0)) return 0;
    // The small slack keeps float error from pushing an exact power up a bucket: 1.25 itself must
    // give 1, not 2.
    float k = std::ceil(std::log(pixelsPerUnit) / std::log(kBucketBase) - 1e-3f);
    // Clamped while still a float, since converting an infinite or huge value to int is undefined.
    return static_cast<int>(std::clamp(k, static_cast<float>(lowest), static_cast<float>(kMaxBucket)));
}

// Takes doubles so that the product cannot overflow. Both limits matter: 4096x4096 passes each
// side but has 16.8 million pixels against a cap of 12.6 million.
bool withinRasterCap(double w, double h) {
    return w <= Texture::kMaxRasterSide && h <= Texture::kMaxRasterSide && w * h <= Texture::kMaxRasterPixels;
}

SDL_Surface* nanosvgRaster(const std::string& svg, int w, int h) {
    // The stream reads straight from the string without copying it, so svg must outlive rw. The
    // sized SVG loader does not close the stream, hence the explicit close below.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// Built on first use, so it can be set or read during static initialisation. An empty function
// stands for nanosvg.
Texture::SvgRasteriser& rasteriserSlot() {
    static Texture::SvgRasteriser fn;
    return fn;
}

void reportTooLarge(const std::string& path, uintmax_t bytes) {
    log::error("Texture: '%s' is %ju bytes, above the limit of %zu bytes for a picture; it is not drawn",
               path.c_str(), bytes, Texture::kMaxImageFileBytes);
}

// Lowers the case of s but not of the suffix, so the suffix must be passed in lower case.
bool endsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

bool looksLikeSvg(const std::string& data, const std::string& path) {
    if (endsWithNoCase(path, ".svg")) return true;
    size_t i = 0;
    while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
    // Leading white space is skipped first. When nothing else is left, i equals the size, which
    // compare accepts and reports as unequal.
    return data.compare(i, 5, "<?xml") == 0 || data.compare(i, 4, "<svg") == 0;
}

// Length attribute in px at 96 dpi; 0 when absent, zero, relative or
// unparsable (the viewBox applies then), -1 when negative or not finite
// (nanosvg refuses those).
float parseLength(const std::string& v) {
    if (v.empty()) return 0;
    char* end = nullptr;
    float n = std::strtof(v.c_str(), &end);
    if (end == v.c_str()) return 0;
    // The sign is tested before the unit, so "-5%" is refused too instead of falling back to the
    // viewBox.
    if (n < 0 || !std::isfinite(n)) return -1;
    if (n == 0) return 0;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (unit.empty() || unit == "px") return n;
    // CSS units are fixed fractions of an inch of 96 px: "72pt" gives 96 and "25.4mm" gives 96 as
    // well.
    if (unit == "pt") return n * 96.f / 72.f;
    if (unit == "pc") return n * 16.f;
    if (unit == "mm") return n * 96.f / 25.4f;
    if (unit == "cm") return n * 96.f / 2.54f;
    if (unit == "in") return n * 96.f;
    return 0;  // %, em: fall back to the viewBox
}

std::string attribute(const std::string& tag, const char* name) {
    size_t pos = 0;
    std::string key = std::string(name) + "=";
    while ((pos = tag.find(key, pos)) != std::string::npos) {
        // Must be a whole attribute name, not the tail of another one.
        if (pos > 0 && !std::isspace(static_cast<unsigned char>(tag[pos - 1]))) {
            // For "width" this steps over the match inside "stroke-width=" and searches on from
            // behind it.
            pos += key.size();
            continue;
        }
        size_t q = pos + key.size();
        if (q >= tag.size()) return {};
        char quote = tag[q];
        if (quote != '"' && quote != '\'') return {};
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t close = tag.find(quote, q + 1);
        if (close == std::string::npos) return {};
        return tag.substr(q + 1, close - q - 1);
    }
    return {};
}

// The SVG's own size, as its rasteriser sees it: width/height, else viewBox.
bool parseSvgSize(const std::string& src, Size& out) {
    size_t start = src.find("<svg");
    if (start == std::string::npos) return false;
    size_t end = src.find('>', start);
    if (end == std::string::npos) return false;
    // Only the opening tag is searched, so the width of a nested rect cannot be taken for the
    // picture's own.
    std::string tag = src.substr(start, end - start);
    float w = parseLength(attribute(tag, "width"));
    float h = parseLength(attribute(tag, "height"));
    if (w < 0 || h < 0) return false;
    std::string vb = attribute(tag, "viewBox");
    float vx = 0, vy = 0, vw = 0, vh = 0;
    if (!vb.empty()) {
        // The viewBox numbers may be separated by commas or spaces; sscanf is given spaces only.
        for (char& c : vb)
            if (c == ',') c = ' ';
        // Fewer than four numbers, or a side that is not positive and finite, counts as having no
        // viewBox. A picture with both width and height still loads.
        if (std::sscanf(vb.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4) vw = vh = 0;
        if (!(vw > 0 && vh > 0 && std::isfinite(vw) && std::isfinite(vh))) vw = vh = 0;
    }
    if (w <= 0 && h <= 0) {
        w = vw;
        h = vh;
    } else if (w <= 0 && vh > 0) {
        // One missing side follows the viewBox's aspect ratio: height 50 with a viewBox of 200x100
        // gives width 100.
        w = h * vw / vh;
    } else if (h <= 0 && vw > 0) {
        h = w * vh / vw;
    }
    // Also catches a single given side without a viewBox to derive the other from, and ratios that
    // overflowed to infinity.
    if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) return false;
    out = Size(w, h);
    return true;
}

// Takes over the surface passed in: it is either returned as it is or freed after conversion.
// Callers must use only the result, which is null when the input was null or the conversion
// failed.
SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// A PNG's pixel size from its header, so an absurd one is refused before decoding.
bool pngSize(const std::string& data, uint32_t& w, uint32_t& h) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes are needed because the height field starts at 20 and is four bytes long; a shorter
    // file must not reach be32.
    if (data.size() < 24 || data.compare(0, 8, kSignature, 8) != 0 || data.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Most significant byte first: 00 00 04 00 gives 1024. Without the unsigned cast a byte
        // from 0x80 up would be sign-extended and overwrite the higher bits.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    w = be32(16);
    h = be32(20);
    return true;
}

// Decodes a bitmap within the limits; null (logged) when refused or undecodable.
SDL_Surface* decodeBitmap(const std::string& data, const std::string& path, bool& refused) {
    // Tells the two null results apart: createWithData turns a refusal into an empty texture but
    // returns null for data that cannot be decoded.
    refused = false;
    if (data.size() > Texture::kMaxImageFileBytes) {
        reportTooLarge(path, data.size());
        refused = true;
        return nullptr;
    }
    uint32_t pw = 0, ph = 0;
    bool known = pngSize(data, pw, ph);
    SDL_Surface* s = nullptr;
    // Only a PNG has its size known here. Other formats have to be decoded first and meet the cap
    // in the second check.
    if (!known || withinRasterCap(pw, ph)) {
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        // The 1 makes SDL_image close the stream, on failure as well, so there is no close here.
        s = rw ? toArgb(IMG_Load_RW(rw, 1)) : nullptr;
        if (!s) {
            log::error("Texture: cannot decode image '%s': %s", path.c_str(), IMG_GetError());
            return nullptr;
        }
        // The decoded size replaces the header's, so the check below judges the real pixels.
        pw = static_cast<uint32_t>(s->w);
        ph = static_cast<uint32_t>(s->h);
    }
    // A bitmap cannot be drawn from a smaller raster, and no GPU takes it.
    if (!withinRasterCap(pw, ph)) {
        log::error("Texture: image '%s' is %ux%u pixels, above the cap of %d a side and %lld pixels; it is not drawn",
                   path.c_str(), pw, ph, Texture::kMaxRasterSide, static_cast<long long>(Texture::kMaxRasterPixels));
        // s is null when the PNG header alone was enough to refuse the picture.
        if (s) SDL_FreeSurface(s);
        refused = true;
        return nullptr;
    }
    return s;
}

}  // namespace

// Stops at bucket -20, whereas planRaster goes down to -120. For a scale of 0.001 this gives -20
// but the raster is keyed -30, so the result is no key into m_rasters for tiny scales.
int Texture::bucketFor(float pixelsPerUnit) { return bucketWithin(pixelsPerUnit, kMinBucket); }

float Texture::bucketScale(int bucket) { return std::pow(kBucketBase, static_cast<float>(bucket)); }

// Rasters already made stay as they are; the new function serves those made or remade from now on.
void Texture::setSvgRasteriser(SvgRasteriser fn) { rasteriserSlot() = std::move(fn); }

// Registering here covers textures that never enter the cache, which renderer teardown must reach
// too.
Texture::Texture() { TextureCache::getInstance().registerLive(this); }

// A Raster holds plain SDL pointers and frees nothing itself, so both are released here. Textures
// of a renderer already destroyed must have been dropped through releaseDeviceObjects before, as
// SDL frees them together with the renderer.
Texture::~Texture() {
    for (auto& r : m_rasters) {
        if (r->tex) SDL_DestroyTexture(r->tex);
        if (r->surface) SDL_FreeSurface(r->surface);
    }
    TextureCache::getInstance().unregisterLive(this);
}

// The m_empty flag makes rasterFor return null, so callers get a valid object that yields no
// pixels. The new reference is autoreleased; whoever keeps the texture must retain it, as the
// cache does.
Texture* Texture::createEmpty(const std::string& path) {
    auto* t = new Texture();
    t->m_path = path;
    t->m_empty = true;
    t->autorelease();
    return t;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, Size logicalSize) {
    if (!surface) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) {
        log::error("Texture: cannot convert surface: %s", SDL_GetError());
        return nullptr;
    }
    auto* t = new Texture();
    // There is no file to read these pixels from again, so upload must not free them.
    t->m_keepSurface = true;
    auto r = std::make_unique<Raster>();
    r->w = copy->w;
    r->h = copy->h;
    r->surface = copy;
    t->m_rasters.push_back(std::move(r));
    // Both sides must be positive for the given size to count. A 200x100 surface passed with
    // 100x50 holds two pixels per unit.
    t->m_logical = (logicalSize.width > 0 && logicalSize.height > 0)
                       ? logicalSize
                       : Size(static_cast<float>(copy->w), static_cast<float>(copy->h));
    t->m_lastPixelW = copy->w;
    t->m_lastPixelH = copy->h;
    t->autorelease();
    return t;
}

Texture* Texture::createWithData(const std::string& data, const std::string& path) {
    if (looksLikeSvg(data, path)) {
        // Checked before the source is copied into the texture, which keeps it for as long as it
        // lives.
        if (data.size() > kMaxImageFileBytes) {
            reportTooLarge(path, data.size());
            return createEmpty(path);
        }
        Size size;
        // Without a size of its own nanosvg would take the drawing's extent,
        // however large: such a picture is refused rather than guessed at.
        if (!parseSvgSize(data, size)) {
            log::error("Texture: SVG '%s' has no usable width/height or viewBox; it is not drawn", path.c_str());
            return createEmpty(path);
        }
        auto* t = new Texture();
        t->m_path = path;
        t->m_vector = true;
        t->m_svgSource = data;
        t->m_logical = size;
        // Only plans the size at one pixel per unit, so pixelsWide() has an answer before the
        // first draw. Nothing is rasterised yet.
        RasterPlan natural = t->planRaster(1);
        t->m_lastPixelW = natural.w;
        t->m_lastPixelH = natural.h;
        t->autorelease();
        return t;
    }
    bool refused = false;
    SDL_Surface* surface = decodeBitmap(data, path, refused);
    if (!surface) return refused ? createEmpty(path) : nullptr;
    auto* t = new Texture();
    t->m_path = path;
    auto r = std::make_unique<Raster>();
    r->surface = surface;
    r->w = surface->w;
    r->h = surface->h;
    t->m_logical = Size(static_cast<float>(r->w), static_cast<float>(r->h));
    t->m_lastPixelW = r->w;
    t->m_lastPixelH = r->h;
    t->m_rasters.push_back(std::move(r));
    t->autorelease();
    return t;
}

// Chooses key and pixel size without making anything. A 100x50 picture at scale 1.5 falls in
// bucket 2, scale 1.5625, and needs 157x79 pixels.
Texture::RasterPlan Texture::planRaster(float pixelsPerUnit) const {
    RasterPlan p;
    p.key = bucketWithin(pixelsPerUnit, kMinVectorBucket);
    // In doubles: a huge picture's pixel count does not fit an int.
    double s = bucketScale(p.key);
    // The slack stops float error from adding a pixel, and the lower bound keeps a thin or tiny
    // picture at one pixel at least.
    double w = std::max(1.0, std::ceil(static_cast<double>(m_logical.width) * s - 1e-3));
    double h = std::max(1.0, std::ceil(static_cast<double>(m_logical.height) * s - 1e-3));
    if (withinRasterCap(w, h)) {
        p.w = static_cast<int>(w);
        p.h = static_cast<int>(h);
        return p;
    }
    // Every scale above the cap shares one raster, the largest within it.
    double f = std::min(
        {kMaxRasterSide / w, kMaxRasterSide / h, std::sqrt(static_cast<double>(kMaxRasterPixels) / (w * h))});
    // Rounds down to stay within the cap. A 2000x1000 picture at scale 4 wants 9537x4769 in its
    // bucket; f is 4096/9537, which gives 4096x2048.
    auto fit = [f](double v) {
        return static_cast<int>(std::clamp(std::floor(v * f + 1e-6), 1.0, static_cast<double>(kMaxRasterSide)));
    };
    // Lies above kMaxBucket, so it cannot clash with the key of a real bucket.
    p.key = kCappedKey;
    p.w = fit(w);
    p.h = fit(h);
    while (int64_t{p.w} * p.h > kMaxRasterPixels) (p.w > p.h ? p.w : p.h) -= 1;
    // The bucket rounds the scale up; only a raster short of the scale itself is worth a word.
    double ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    // Measured at the requested scale, not the bucket's. A 3000x1000 picture at 1.3 needs
    // 3900x1300; its bucket asks for 4688x1563 and is capped to 4096x1365, which is still enough,
    // so nothing is reported.
    p.needW = std::ceil(static_cast<double>(m_logical.width) * ppu - 1e-3);
    p.needH = std::ceil(static_cast<double>(m_logical.height) * ppu - 1e-3);
    p.belowNeed = p.w + 1 < p.needW || p.h + 1 < p.needH;
    return p;
}

SDL_Surface* Texture::rasteriseSvg(int w, int h) const {
    const SvgRasteriser& custom = rasteriserSlot();
    SDL_ClearError();  // so the reason logged is this failure's
    // toArgb takes ownership of what the rasteriser returns, so a custom function must hand over a
    // surface it does not keep.
    SDL_Surface* surf = toArgb(custom ? custom(m_svgSource, w, h) : nanosvgRaster(m_svgSource, w, h));
    if (!surf) {
        const char* why = IMG_GetError();
        log::error("Texture: cannot rasterise SVG '%s' at %dx%d: %s; not drawn at this size", m_path.c_str(), w, h,
                   why && *why ? why : "no pixels");
    }
    return surf;
}

Texture::Raster* Texture::rasterise(const RasterPlan& plan) {
    SDL_Surface* surf = rasteriseSvg(plan.w, plan.h);
    if (!surf) return nullptr;
    auto r = std::make_unique<Raster>();
    r->bucket = plan.key;
    // Taken from the surface, not the plan: the rasteriser keeps the aspect ratio and may return
    // fewer pixels than asked for.
    r->w = surf->w;
    r->h = surf->h;
    r->surface = surf;
    m_rasters.push_back(std::move(r));
    // The vector owns rasters through unique_ptr, so this pointer survives growth of the vector
    // and ends only with eviction or the texture.
    return m_rasters.back().get();
}

// Finds or makes the raster for a scale but does not mark it as used. Each caller stamps lastUse
// itself; a raster left at 0 would be the first to be evicted.
Texture::Raster* Texture::rasterFor(float pixelsPerUnit) {
    if (m_empty) return nullptr;
    if (!m_vector) {
        // A bitmap has one raster for all scales, and once that has failed it is not offered
        // again.
        if (m_rasters.empty() || m_rasters.front()->failed) return nullptr;
        return m_rasters.front().get();
    }
    RasterPlan plan = planRaster(pixelsPerUnit);
    if (plan.belowNeed && !m_capReported) {
        m_capReported = true;
        log::warning("Texture: SVG '%s' would need a %.0fx%.0f raster, above the cap of %d a side and %lld pixels; "
                     "drawn at %dx%d",
                     m_path.c_str(), plan.needW, plan.needH, kMaxRasterSide, static_cast<long long>(kMaxRasterPixels),
                     plan.w, plan.h);
    }
    for (auto& r : m_rasters)
        if (r->bucket == plan.key) return r->failed ? nullptr : r.get();
    // A size that failed once fails again: no retrying every frame.
    if (std::find(m_failedKeys.begin(), m_failedKeys.end(), plan.key) != m_failedKeys.end()) return nullptr;
    Raster* fresh = rasterise(plan);
    if (!fresh) {
        m_failedKeys.push_back(plan.key);
        return nullptr;
    }
    if (m_rasters.size() > kMaxVectorRasters) {
        // The range stops before the last element, the raster just made: its lastUse is still 0
        // and it would be chosen itself.
        auto victim = std::min_element(m_rasters.begin(), m_rasters.end() - 1,
                                       [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        // currentRaster() would otherwise point to freed memory after the erase.
        if (victim->get() == m_current) m_current = nullptr;
        if ((*victim)->tex) SDL_DestroyTexture((*victim)->tex);
        if ((*victim)->surface) SDL_FreeSurface((*victim)->surface);
        m_rasters.erase(victim);
        fresh = m_rasters.back().get();
    }
    return fresh;
}

bool Texture::reloadBitmap(Raster& r) {
    // Textures made from a surface have no path and nothing to reload.
    if (m_path.empty()) return false;
    auto data = FileUtils::getInstance().getFileData(m_path);
    if (!data) {
        log::error("Texture: cannot reload '%s'", m_path.c_str());
        return false;
    }
    bool refused = false;
    r.surface = decodeBitmap(*data, m_path, refused);
    if (!r.surface) return false;
    // The file may have changed since it was first read. The raster follows its new pixel size
    // while m_logical, and so the layout, stays.
    r.w = r.surface->w;
    r.h = r.surface->h;
    return true;
}

// Pixels dropped after an upload are made again from the source; when that
// fails (logged) the raster is marked and not tried again.
bool Texture::remakePixels(Raster& r) {
    // Pixels at hand win over the failed flag, which upload may have set while the surface was
    // still there.
    if (r.surface) return true;
    if (r.failed) return false;
    if (m_vector)
        r.surface = rasteriseSvg(r.w, r.h);
    else
        reloadBitmap(r);
    if (!r.surface) r.failed = true;
    return r.surface != nullptr;
}

bool Texture::upload(Raster& r, SDL_Renderer* sdl) {
    // An SDL texture belongs to the renderer that created it, so it is reused only for that one
    // and made anew for another.
    if (r.tex && r.owner == sdl) return true;
    if (r.tex) {
        SDL_DestroyTexture(r.tex);
        r.tex = nullptr;
    }
    if (!remakePixels(r)) return false;
    r.tex = SDL_CreateTextureFromSurface(sdl, r.surface);
    if (!r.tex) {
        log::error("Texture: cannot upload '%s': %s", m_path.c_str(), SDL_GetError());
        // rasterFor skips a failed raster from now on, so a failing upload is logged once and not
        // on each frame.
        r.failed = true;
        return false;
    }
    r.owner = sdl;
    // Must match the mode set on the next line, since the cached value stands for the texture's
    // real state.
    r.blend = SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(r.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.tex, SDL_ScaleModeLinear);
    // Software renderers may also draw straight from the pixels; keep them.
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The pixels would otherwise be held twice. They may go because remakePixels can make them
    // again; m_keepSurface marks those it cannot.
    if (!m_keepSurface && !software) {
        SDL_FreeSurface(r.surface);
        r.surface = nullptr;
    }
    return true;
}

// Needs no renderer. The surface still belongs to the raster, so the caller must not free it, and
// a later upload or eviction may do so.
SDL_Surface* Texture::surfaceFor(float pixelsPerUnit) {
    Raster* r = rasterFor(pixelsPerUnit);
    if (!r || !remakePixels(*r)) return nullptr;
    r->lastUse = ++m_useCounter;
    m_current = r;
    m_lastPixelW = r->w;
    m_lastPixelH = r->h;
    return r->surface;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* sdl, float pixelsPerUnit) {
    Raster* r = rasterFor(pixelsPerUnit);
    // Use is recorded only after a successful upload, so a failed draw leaves m_current and the
    // last pixel size alone.
    if (!r || !sdl || !upload(*r, sdl)) return nullptr;
    r->lastUse = ++m_useCounter;
    m_current = r;
    m_lastPixelW = r->w;
    m_lastPixelH = r->h;
    return r->tex;
}

// Stamps the raster as used so that it is not the next to be evicted before its first draw.
// m_current stays, as nothing was drawn.
Size Texture::prepareRaster(float pixelsPerUnit) {
    Raster* r = rasterFor(pixelsPerUnit);
    if (!r) return {};
    r->lastUse = ++m_useCounter;
    m_lastPixelW = r->w;
    m_lastPixelH = r->h;
    return {static_cast<float>(r->w), static_cast<float>(r->h)};
}

// Must run before the renderer is destroyed. The rasters stay listed, and the next upload makes
// pixels and texture again.
void Texture::releaseDeviceObjects(SDL_Renderer* sdl) {
    for (auto& r : m_rasters) {
        if (r->tex && r->owner == sdl) {
            SDL_DestroyTexture(r->tex);
            r->tex = nullptr;
            r->owner = nullptr;
            r->blend = -1;
        }
    }
}

// ---------------------------------------------------------------------------

TextureCache& TextureCache::getInstance() {
    // Never destroyed: textures held by nodes may outlive static destruction.
    static TextureCache* instance = new TextureCache();
    return *instance;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& fu = FileUtils::getInstance();
    std::string path = fu.fullPathForFilename(name);
    if (path.empty()) {
        // insert reports true the first time only, so a name asked for each frame is logged once.
        if (m_missing.insert(name).second) log::error("TextureCache: image '%s' not found", name.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so two names that lead to one file share a texture.
    auto it = m_byPath.find(path);
    if (it != m_byPath.end()) return it->second;
    // Not even read when too large: it would be refused after reading anyway.
    std::error_code ec;
    // The error_code form does not throw. When the size cannot be read, loading goes on and
    // getFileData decides.
    uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes > Texture::kMaxImageFileBytes) {
        reportTooLarge(path, bytes);
        Texture* empty = Texture::createEmpty(path);
        empty->retain();
        // The empty texture is cached like a real one, so the oversized file is neither checked
        // nor logged again.
        m_byPath[path] = empty;
        return empty;
    }
    auto data = fu.getFileData(path);
    if (!data) {
        if (m_missing.insert(name).second) log::error("TextureCache: cannot read '%s'", path.c_str());
        return nullptr;
    }
    Texture* t = Texture::createWithData(*data, path);
    if (!t) {
        m_missing.insert(name);
        return nullptr;
    }
    // This reference is the cache's own; the remove methods give it back.
    t->retain();
    m_byPath[path] = t;
    return t;
}

Texture* TextureCache::addImage(const std::string& name, float pixelsPerUnit) {
    Texture* t = addImage(name);
    if (t && t->isVector()) t->prepareRaster(pixelsPerUnit);
    return t;
}

// Tries the name as a finished path first and resolves it only after that. An unresolved name
// gives an empty path, which addImage does not store, so the result is null.
Texture* TextureCache::textureForKey(const std::string& name) const {
    auto it = m_byPath.find(name);
    if (it != m_byPath.end()) return it->second;
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    it = m_byPath.find(path);
    return it == m_byPath.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture* tex) {
    for (auto it = m_byPath.begin(); it != m_byPath.end(); ++it) {
        if (it->second == tex) {
            // May destroy the texture. The erase that follows works on the iterator and does not
            // touch the object.
            tex->release();
            m_byPath.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    Texture* t = textureForKey(name);
    if (t) removeTexture(t);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_byPath.begin(); it != m_byPath.end();) {
        // A count of 1 means the cache's own reference is the last one. erase returns the next
        // entry, so the loop goes on without using a dead iterator.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_byPath.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the releases, so whatever a destructor sets off finds no
    // half-released entries.
    auto all = std::move(m_byPath);
    m_byPath.clear();
    for (auto& [path, t] : all) t->release();
    // Names reported as missing are logged again after this if they still fail.
    m_missing.clear();
}

void TextureCache::releaseDeviceObjects(SDL_Renderer* sdl) {
    // The calls destroy SDL textures but no Texture objects, so m_live does not change during the
    // walk.
    for (Texture* t : m_live) t->releaseDeviceObjects(sdl);
}

}  // namespace eng
