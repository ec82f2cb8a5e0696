#include "render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {

constexpr int kMaxRasterSide = 4096;
constexpr size_t kMaxVectorRasters = 6;
constexpr int kMinBucket = -20, kMaxBucket = 20;
constexpr float kBucketBase = 1.25f;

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
    return data.compare(i, 5, "<?xml") == 0 || data.compare(i, 4, "<svg") == 0;
}

// Length attribute in px at 96 dpi; 0 when absent, relative or unparsable.
float parseLength(const std::string& v) {
    if (v.empty()) return 0;
    char* end = nullptr;
    float n = std::strtof(v.c_str(), &end);
    if (end == v.c_str() || n <= 0) return 0;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    if (unit.empty() || unit == "px") return n;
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
            pos += key.size();
            continue;
        }
        size_t q = pos + key.size();
        if (q >= tag.size()) return {};
        char quote = tag[q];
        if (quote != '"' && quote != '\'') return {};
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
    std::string tag = src.substr(start, end - start);
    float w = parseLength(attribute(tag, "width"));
    float h = parseLength(attribute(tag, "height"));
    std::string vb = attribute(tag, "viewBox");
    float vx = 0, vy = 0, vw = 0, vh = 0;
    if (!vb.empty()) {
        for (char& c : vb)
            if (c == ',') c = ' ';
        if (std::sscanf(vb.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4) vw = vh = 0;
    }
    if (w <= 0 && h <= 0) {
        w = vw;
        h = vh;
    } else if (w <= 0 && vh > 0) {
        w = h * vw / vh;
    } else if (h <= 0 && vw > 0) {
        h = w * vh / vw;
    }
    if (w <= 0 || h <= 0) return false;
    out = Size(w, h);
    return true;
}

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

int Texture::bucketFor(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return 0;
    float k = std::ceil(std::log(pixelsPerUnit) / std::log(kBucketBase) - 1e-3f);
    return static_cast<int>(std::clamp(k, static_cast<float>(kMinBucket), static_cast<float>(kMaxBucket)));
}

float Texture::bucketScale(int bucket) { return std::pow(kBucketBase, static_cast<float>(bucket)); }

Texture::Texture() { TextureCache::getInstance().registerLive(this); }

Texture::~Texture() {
    for (auto& r : m_rasters) {
        if (r->tex) SDL_DestroyTexture(r->tex);
        if (r->surface) SDL_FreeSurface(r->surface);
    }
    TextureCache::getInstance().unregisterLive(this);
}

Texture* Texture::createWithSurface(SDL_Surface* surface, Size logicalSize) {
    if (!surface) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) {
        log::error("Texture: cannot convert surface: %s", SDL_GetError());
        return nullptr;
    }
    auto* t = new Texture();
    t->m_keepSurface = true;
    auto r = std::make_unique<Raster>();
    r->w = copy->w;
    r->h = copy->h;
    r->surface = copy;
    t->m_rasters.push_back(std::move(r));
    t->m_logical = (logicalSize.width > 0 && logicalSize.height > 0)
                       ? logicalSize
                       : Size(static_cast<float>(copy->w), static_cast<float>(copy->h));
    t->m_lastPixelW = copy->w;
    t->m_lastPixelH = copy->h;
    t->autorelease();
    return t;
}

Texture* Texture::createWithData(const std::string& data, const std::string& path) {
    auto* t = new Texture();
    t->m_path = path;
    if (looksLikeSvg(data, path)) {
        t->m_vector = true;
        t->m_svgSource = data;
        if (!parseSvgSize(data, t->m_logical)) {
            // No usable size attributes: take the rasteriser's natural size.
            SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
            SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!s || s->w <= 0 || s->h <= 0) {
                if (s) SDL_FreeSurface(s);
                log::error("Texture: cannot read SVG '%s': %s", path.c_str(), SDL_GetError());
                delete t;
                return nullptr;
            }
            t->m_logical = Size(static_cast<float>(s->w), static_cast<float>(s->h));
            SDL_FreeSurface(s);
        }
        t->m_lastPixelW = static_cast<int>(std::ceil(t->m_logical.width));
        t->m_lastPixelH = static_cast<int>(std::ceil(t->m_logical.height));
        t->autorelease();
        return t;
    }
    auto r = std::make_unique<Raster>();
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    r->surface = rw ? toArgb(IMG_Load_RW(rw, 1)) : nullptr;
    if (!r->surface) {
        log::error("Texture: cannot decode image '%s': %s", path.c_str(), IMG_GetError());
        delete t;
        return nullptr;
    }
    r->w = r->surface->w;
    r->h = r->surface->h;
    t->m_logical = Size(static_cast<float>(r->w), static_cast<float>(r->h));
    t->m_lastPixelW = r->w;
    t->m_lastPixelH = r->h;
    t->m_rasters.push_back(std::move(r));
    t->autorelease();
    return t;
}

Texture::Raster* Texture::rasterise(int bucket) {
    float s = bucketScale(bucket);
    int w = std::max(1, static_cast<int>(std::ceil(m_logical.width * s - 1e-3f)));
    int h = std::max(1, static_cast<int>(std::ceil(m_logical.height * s - 1e-3f)));
    SDL_RWops* rw = SDL_RWFromConstMem(m_svgSource.data(), static_cast<int>(m_svgSource.size()));
    SDL_Surface* surf = rw ? toArgb(IMG_LoadSizedSVG_RW(rw, w, h)) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surf) {
        log::error("Texture: cannot rasterise SVG '%s' at %dx%d: %s", m_path.c_str(), w, h, IMG_GetError());
        return nullptr;
    }
    auto r = std::make_unique<Raster>();
    r->bucket = bucket;
    r->w = surf->w;
    r->h = surf->h;
    r->surface = surf;
    m_rasters.push_back(std::move(r));
    return m_rasters.back().get();
}

Texture::Raster* Texture::rasterFor(float pixelsPerUnit) {
    if (!m_vector) return m_rasters.empty() ? nullptr : m_rasters.front().get();
    int bucket = bucketFor(pixelsPerUnit);
    // Keep the raster within the size limit whatever the requested scale.
    float side = std::max(m_logical.width, m_logical.height);
    while (bucket > kMinBucket && side * bucketScale(bucket) > kMaxRasterSide) --bucket;
    for (auto& r : m_rasters)
        if (r->bucket == bucket) return r.get();
    Raster* fresh = rasterise(bucket);
    if (!fresh) return nullptr;
    if (m_rasters.size() > kMaxVectorRasters) {
        auto victim = std::min_element(m_rasters.begin(), m_rasters.end() - 1,
                                       [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        if (victim->get() == m_current) m_current = nullptr;
        if ((*victim)->tex) SDL_DestroyTexture((*victim)->tex);
        if ((*victim)->surface) SDL_FreeSurface((*victim)->surface);
        m_rasters.erase(victim);
        fresh = m_rasters.back().get();
    }
    return fresh;
}

bool Texture::reloadBitmap(Raster& r) {
    if (m_path.empty()) return false;
    auto data = FileUtils::getInstance().getFileData(m_path);
    if (!data) {
        log::error("Texture: cannot reload '%s'", m_path.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    r.surface = rw ? toArgb(IMG_Load_RW(rw, 1)) : nullptr;
    return r.surface != nullptr;
}

bool Texture::upload(Raster& r, SDL_Renderer* sdl) {
    if (r.tex && r.owner == sdl) return true;
    if (r.tex) {
        SDL_DestroyTexture(r.tex);
        r.tex = nullptr;
    }
    if (!r.surface) {
        if (m_vector) {
            SDL_RWops* rw = SDL_RWFromConstMem(m_svgSource.data(), static_cast<int>(m_svgSource.size()));
            r.surface = rw ? toArgb(IMG_LoadSizedSVG_RW(rw, r.w, r.h)) : nullptr;
            if (rw) SDL_RWclose(rw);
        } else if (!reloadBitmap(r)) {
            return false;
        }
        if (!r.surface) return false;
    }
    r.tex = SDL_CreateTextureFromSurface(sdl, r.surface);
    if (!r.tex) {
        log::error("Texture: cannot upload '%s': %s", m_path.c_str(), SDL_GetError());
        return false;
    }
    r.owner = sdl;
    r.blend = SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(r.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.tex, SDL_ScaleModeLinear);
    // Software renderers may also draw straight from the pixels; keep them.
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!m_keepSurface && !software) {
        SDL_FreeSurface(r.surface);
        r.surface = nullptr;
    }
    return true;
}

SDL_Surface* Texture::surfaceFor(float pixelsPerUnit) {
    Raster* r = rasterFor(pixelsPerUnit);
    if (!r) return nullptr;
    if (!r->surface) {
        if (m_vector) {
            SDL_RWops* rw = SDL_RWFromConstMem(m_svgSource.data(), static_cast<int>(m_svgSource.size()));
            r->surface = rw ? toArgb(IMG_LoadSizedSVG_RW(rw, r->w, r->h)) : nullptr;
            if (rw) SDL_RWclose(rw);
        } else {
            reloadBitmap(*r);
        }
        if (!r->surface) return nullptr;
    }
    r->lastUse = ++m_useCounter;
    m_current = r;
    m_lastPixelW = r->w;
    m_lastPixelH = r->h;
    return r->surface;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* sdl, float pixelsPerUnit) {
    Raster* r = rasterFor(pixelsPerUnit);
    if (!r || !sdl || !upload(*r, sdl)) return nullptr;
    r->lastUse = ++m_useCounter;
    m_current = r;
    m_lastPixelW = r->w;
    m_lastPixelH = r->h;
    return r->tex;
}

Size Texture::prepareRaster(float pixelsPerUnit) {
    Raster* r = rasterFor(pixelsPerUnit);
    if (!r) return {};
    r->lastUse = ++m_useCounter;
    m_lastPixelW = r->w;
    m_lastPixelH = r->h;
    return {static_cast<float>(r->w), static_cast<float>(r->h)};
}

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
        if (m_missing.insert(name).second) log::error("TextureCache: image '%s' not found", name.c_str());
        return nullptr;
    }
    auto it = m_byPath.find(path);
    if (it != m_byPath.end()) return it->second;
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
    t->retain();
    m_byPath[path] = t;
    return t;
}

Texture* TextureCache::addImage(const std::string& name, float pixelsPerUnit) {
    Texture* t = addImage(name);
    if (t && t->isVector()) t->prepareRaster(pixelsPerUnit);
    return t;
}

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
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_byPath.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    auto all = std::move(m_byPath);
    m_byPath.clear();
    for (auto& [path, t] : all) t->release();
    m_missing.clear();
}

void TextureCache::releaseDeviceObjects(SDL_Renderer* sdl) {
    for (Texture* t : m_live) t->releaseDeviceObjects(sdl);
}

}  // namespace eng
