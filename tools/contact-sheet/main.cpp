// contact-sheet: renders the symbol pictures of one or all video themes into
// a single PNG, one labelled row per theme, so the art can be judged at reel
// size exactly as the engine rasterises it (SDL2_image / nanosvg).
//
//   contact-sheet [--theme NAME|all] --out FILE.png [--size H] [--art DIR] [--kinds 9,8,Wild]
//   contact-sheet --file A.svg [--file B.svg ...] --out FILE.png [--size H]
//
// --file renders arbitrary pictures side by side (at their own size unless
// --size is given), which is handy for backgrounds and UI chrome.
//
//   contact-sheet --layouts NAME|all [--kinds 9,Wild] [--timeline T] [--times 0,0.3,0.6] --out FILE.png
//   contact-sheet --layout NAME [--layout NAME ...] [--container WxH] [--backdrop PICTURE] ...
//
// Layouts mode loads layouts with the engine, runs a timeline (default
// actionframe; a layout without it keeps its auto-play) and draws it at
// each time, one row per layout, one column per time. --layouts takes a
// theme's symbol layouts (and its big symbol); --container is the size a
// layout's percent units resolve against (a reel window for ReelEffect);
// --zoom is pixels per design unit. Exits with 3 when a layout is missing
// or logs an error while loading.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Log.h"
#include "layout/LayoutAnimationManager.h"
#include "layout/LayoutReader.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace fs = std::filesystem;

namespace {

// The order here is the order of the rows. The names are also parts of the file names, so their
// spelling must match the art and the layouts.
const char* const kThemes[] = {"Tamboro", "Wolf",  "Cat",    "Jungle", "Vampire",
                               "Australia", "Arab", "Pirates", "War",   "Sparta",
                               "India",   "Europe", "Japan",  "Zeus"};

// Column order: highest pay first, then the three special symbols.
const char* const kSuffixes[] = {"9", "8", "7", "6", "5", "4", "3", "2", "1",
                                 "Scatter", "Bonus", "Wild"};

// If this font cannot be opened, the sheet is still drawn, only without text.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Filled by parseArgs and only read afterwards. Layout settings decide the mode first, then files;
// with neither, the theme sheet is drawn.
struct Options {
    std::string theme;
    std::string out;
    std::string artDir = TAMBORO_ASSET_DIR "/art";
    std::vector<std::string> files;
    std::vector<std::string> kinds;  // columns to show; empty = all twelve
    // Height of a picture in pixels. On a theme sheet the cell width follows from it.
    int size = 146;
    // Tells an explicit --size from the default, since --file pictures keep their own size unless
    // one was asked for.
    bool sizeGiven = false;
    // layouts mode
    std::string assetDir = TAMBORO_ASSET_DIR;  // searched by name, as the game does
    // A theme name or "all". It may be combined with single layouts, which then come first.
    std::string layoutsTheme;
    std::vector<std::string> layouts;
    std::string timeline = "actionframe";
    // Seconds, in ascending order, because renderLayout can only step forward.
    std::vector<float> times{0.f, 0.25f, 0.5f, 0.75f, 1.f};
    // Zero means no container. parseArgs accepts only two positive values, so testing the width
    // alone is enough later.
    float containerW = 0, containerH = 0;
    std::string backdrop;
    float zoom = 1.f;
};

void usage() {
    std::fprintf(stderr,
                 "usage: contact-sheet [--theme NAME|all] --out FILE.png [--size H] [--art DIR] [--kinds 9,8,Wild]\n"
                 "       contact-sheet --file A.svg [--file B.svg ...] --out FILE.png [--size H]\n"
                 "       contact-sheet --layouts THEME|all [--kinds 9,Wild] | --layout NAME [--layout NAME ...]\n"
                 "                     [--timeline NAME] [--times 0,0.3,0.6] [--container WxH] [--backdrop PICTURE]\n"
                 "                     [--zoom PIXELS_PER_UNIT] [--assets DIR] --out FILE.png\n");
}

// Splits at commas and drops empty pieces: "9,,Wild," gives "9" and "Wild". An empty result is
// possible, and the caller has to deal with it.
std::vector<std::string> splitList(const std::string& v) {
    std::vector<std::string> out;
    size_t p = 0;
    while (p <= v.size()) {
        size_t q = v.find(',', p);
        if (q == std::string::npos) q = v.size();
        if (q > p) out.push_back(v.substr(p, q - p));
        p = q + 1;
    }
    return out;
}

// Accepts a number only if it takes up the whole text and is finite, so "1.5s", "inf" and an empty
// string fail. out is overwritten even on failure.
bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// Returns false for an unknown option, a missing or bad value, or no --out, and main then prints
// the usage. Theme names are not checked here; an unknown one is found when the rows are chosen.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option.
        auto next = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--theme") {
            if (!next(o.theme)) return false;
        } else if (a == "--out") {
            if (!next(o.out)) return false;
        } else if (a == "--art") {
            if (!next(o.artDir)) return false;
        } else if (a == "--file") {
            if (!next(v)) return false;
            o.files.push_back(v);
        } else if (a == "--kinds") {
            if (!next(v)) return false;
            // Repeating --kinds adds columns, unlike --times, where the last one given replaces
            // the list.
            for (auto& k : splitList(v)) o.kinds.push_back(k);
        } else if (a == "--assets") {
            if (!next(o.assetDir)) return false;
        } else if (a == "--layouts") {
            if (!next(o.layoutsTheme)) return false;
        } else if (a == "--layout") {
            if (!next(v)) return false;
            o.layouts.push_back(v);
        } else if (a == "--timeline") {
            if (!next(o.timeline)) return false;
        } else if (a == "--times") {
            if (!next(v)) return false;
            // Removes the default times, which would otherwise be mixed with the given ones.
            o.times.clear();
            for (auto& t : splitList(v)) {
                float f = 0;
                // The upper limit bounds the work: 60 seconds are 3600 steps for each layout.
                if (!parseFloat(t, f) || f < 0 || f > 60) return false;
                o.times.push_back(f);
            }
            // A value such as "," holds no times, and the sheet needs at least one column.
            if (o.times.empty()) return false;
            // Needed because the animation never runs backwards: a smaller time after a larger one
            // would show the later picture.
            std::sort(o.times.begin(), o.times.end());
        } else if (a == "--container") {
            if (!next(v)) return false;
            // Splits at the first x, so "600x400" gives a width of 600 and a height of 400.
            size_t x = v.find('x');
            if (x == std::string::npos || !parseFloat(v.substr(0, x), o.containerW) ||
                !parseFloat(v.substr(x + 1), o.containerH) || o.containerW <= 0 || o.containerH <= 0)
                return false;
        } else if (a == "--backdrop") {
            if (!next(o.backdrop)) return false;
        } else if (a == "--zoom") {
            if (!next(v) || !parseFloat(v, o.zoom) || o.zoom < 0.1f || o.zoom > 8) return false;
        } else if (a == "--size") {
            if (!next(v)) return false;
            // atoi gives 0 for text that does not start with a number, and the range check below
            // then refuses it.
            o.size = std::atoi(v.c_str());
            o.sizeGiven = true;
            if (o.size < 16 || o.size > 2000) return false;
        } else {
            return false;
        }
    }
    return !o.out.empty();
}

// Index of every SVG under the art tree by file name (lookup is by name,
// like the engine's search paths).
std::map<std::string, fs::path> indexArt(const std::string& dir) {
    // Keyed by bare file name, so the folder does not matter. Of two files with the same name, the
    // one visited last stays.
    std::map<std::string, fs::path> idx;
    std::error_code ec;
    // With the error code a missing or unreadable folder ends the loop instead of throwing. The
    // pictures then show up as missing on the sheet.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".svg")
            idx[it->path().filename().string()] = it->path();
    }
    return idx;
}

// Returns a surface the caller must free, or null. A size of 0 is worked out from the other one to
// keep the proportions; two zeros give the picture's own size.
SDL_Surface* loadSvg(const fs::path& p, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(p.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    return s;
}

void fillRect(SDL_Surface* dst, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rc{x, y, w, h};
    SDL_FillRect(dst, &rc, SDL_MapRGBA(dst->format, r, g, b, 255));
}

// A dark card with a faint border: the reel window the art will sit on.
void drawCard(SDL_Surface* dst, int x, int y, int w, int h) {
    // The border is what remains of this rectangle: the shading covers everything but two pixels
    // on each side.
    fillRect(dst, x, y, w, h, 58, 52, 70);
    fillRect(dst, x + 2, y + 2, w - 4, h - 4, 24, 20, 34);
    for (int i = 0; i < h - 4; ++i) {
        // Subtle vertical shading, lighter in the middle like a lit reel.
        int d = i < (h - 4) / 2 ? i : (h - 4) - i;
        // For a card 146 high, d runs from 0 at the edge to 71 in the middle, so v goes from 24 to
        // 24 + 71 * 18 / 72 = 41. The + 1 keeps the divisor above zero on very low cards.
        int v = 24 + d * 18 / ((h - 4) / 2 + 1);
        fillRect(dst, x + 2, y + 2 + i, w - 4, 1, Uint8(v), Uint8(v - 4), Uint8(v + 10));
    }
}

void blitCentered(SDL_Surface* src, SDL_Surface* dst, int cx, int cy) {
    // Blending lets the card show through the transparent parts of the picture. The caller still
    // owns src.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect rc{cx - src->w / 2, cy - src->h / 2, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &rc);
}

// x is the left edge of the text, or its middle when centre is set; cy is the vertical middle
// either way. A null font or an empty text draws nothing, so callers need not check.
void drawText(SDL_Surface* dst, TTF_Font* font, const std::string& text, int x, int cy,
              SDL_Color col, bool centre = false) {
    if (!font || text.empty()) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), col);
    if (!t) return;
    SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect rc{centre ? x - t->w / 2 : x, cy - t->h / 2, t->w, t->h};
    SDL_BlitSurface(t, nullptr, dst, &rc);
    SDL_FreeSurface(t);
}

// Works in two passes, since the size of the sheet is known only once every picture is loaded and
// measured. A file that fails is reported and left out; the result is 1 only when none could be
// rendered or the PNG could not be written.
int renderFiles(const Options& o, TTF_Font* small) {
    std::vector<SDL_Surface*> pics;
    std::vector<std::string> labels;
    std::vector<int> colW;  // a narrow picture's column still fits its file name
    // Starts with the left margin of 20. Each column then adds its own width and a gap of 20 to
    // its right.
    int totalW = 20, maxH = 0;
    for (const auto& f : o.files) {
        SDL_Surface* s = loadSvg(f, 0, o.sizeGiven ? o.size : 0);
        if (!s) {
            std::fprintf(stderr, "contact-sheet: cannot render %s: %s\n", f.c_str(), IMG_GetError());
            continue;
        }
        pics.push_back(s);
        labels.push_back(fs::path(f).filename().string());
        int tw = 0;
        if (small) TTF_SizeUTF8(small, labels.back().c_str(), &tw, nullptr);
        colW.push_back(s->w > tw ? s->w : tw);
        totalW += colW.back() + 20;
        if (s->h > maxH) maxH = s->h;
    }
    if (pics.empty()) return 1;
    const int labelH = 28;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, totalW, maxH + 40 + labelH, 32, SDL_PIXELFORMAT_ARGB8888);
    fillRect(sheet, 0, 0, sheet->w, sheet->h, 14, 12, 20);
    int x = 20;
    for (size_t i = 0; i < pics.size(); ++i) {
        SDL_Surface* s = pics[i];
        const int cx = x + colW[i] / 2;
        // The card is 4 pixels larger than the picture on each side. All pictures start at y = 20,
        // so they line up along the top and not the middle.
        drawCard(sheet, cx - s->w / 2 - 4, 16, s->w + 8, s->h + 8);
        blitCentered(s, sheet, cx, 20 + s->h / 2);
        drawText(sheet, small, labels[i], cx, maxH + 20 + labelH / 2 + 6, SDL_Color{200, 190, 160, 255}, true);
        x += colW[i] + 20;
        SDL_FreeSurface(s);
    }
    int rc = IMG_SavePNG(sheet, o.out.c_str()) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
    SDL_FreeSurface(sheet);
    return rc;
}

// ---------------------------------------------------------------- layouts
// The box a layout's visible nodes cover at rest, in its parent's space.
void restBounds(eng::Node* n, const eng::AffineTransform& parent, eng::Rect& box, bool& any) {
    // Hides the whole subtree from the measurement, as a hidden parent also hides its children.
    if (!n->isVisible()) return;
    // Carries the transform down the tree, so a nested node is measured in the space of the root's
    // parent.
    const eng::AffineTransform w = parent.concat(n->nodeToParentTransform());
    const eng::Size& s = n->getContentSize();
    if (s.width > 0 && s.height > 0) {
        eng::Rect b = w.applyBounds({0, 0, s.width, s.height});
        // The first box is taken as it is. Joining it with the empty starting box would pull the
        // origin into the result.
        box = any ? box.unionWith(b) : b;
        any = true;
    }
    for (eng::Node* c : n->getChildren()) restBounds(c, w, box, any);
}

// One row of the sheet. The shots are owned here by plain pointer, and renderLayouts frees each
// one after drawing it.
struct Frames {
    std::string name;
    std::vector<SDL_Surface*> shots;  // one per time; null when the layout did not load
    int w = 0, h = 0;
    unsigned errors = 0;
};

// Loads one layout, runs the timeline and captures it at every time.
Frames renderLayout(const Options& o, const std::string& name) {
    Frames f;
    f.name = name;
    eng::Director* d = eng::Director::getInstance();
    // Scene state and log counts start anew, so that nothing from the previous layout is drawn or
    // charged to this one.
    eng::Director::reset();
    eng::log::resetCounts();
    const bool contained = o.containerW > 0;
    eng::LayoutReader reader;
    eng::Node* root = contained ? reader.readNodeGraphFromFile(name + ".ccbi", nullptr, {o.containerW, o.containerH})
                                : reader.readNodeGraphFromFile(name + ".ccbi", nullptr);
    eng::LayoutAnimationManager* anim = reader.getAnimationManager();
    // Read right after loading, so that a layout that fails to load still reports its errors. If
    // it loads, the count is taken again after the run.
    f.errors = eng::log::errorCount();
    // No shots at all is how the caller recognises a layout that did not load.
    if (!root) return f;

    eng::Rect box;
    bool any = false;
    restBounds(root, eng::AffineTransform::identity(), box, any);
    // A layout with nothing visible and sized at rest still gets an area: 100 by 100 around its
    // origin.
    if (!any) box = {-50, -50, 100, 100};
    // Room for what a win pops out beyond the resting look.
    const float padX = std::max(24.f, 0.3f * box.size.width), padY = std::max(24.f, 0.3f * box.size.height);
    // Grows the box on all four sides. A symbol of 170 x 146 gets 51 and 43.8 of padding and
    // becomes 272 x 233.6, so 272 x 234 pixels at zoom 1; one 60 wide gets the minimum of 24.
    box = {box.origin.x - padX, box.origin.y - padY, box.size.width + 2 * padX, box.size.height + 2 * padY};
    f.w = std::max(1, static_cast<int>(std::lround(box.size.width * o.zoom)));
    f.h = std::max(1, static_cast<int>(std::lround(box.size.height * o.zoom)));

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, f.w, f.h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into target, so no window is needed and the pixels can
    // be copied with a plain blit.
    SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "contact-sheet: no renderer: %s\n", SDL_GetError());
        if (target) SDL_FreeSurface(target);
        return f;
    }
    {
        // Declared inside its own block so that it is destroyed before the SDL renderer it uses.
        eng::Renderer renderer(sdl, f.w, f.h);
        renderer.setSoftwareTarget(target);
        d->setRenderer(&renderer);
        d->setFrameSize({static_cast<float>(f.w), static_cast<float>(f.h)});
        // The design size is the box in layout units and the frame is the box in pixels, so one
        // unit covers zoom pixels.
        d->setDesignResolutionSize(box.size.width, box.size.height, eng::ResolutionPolicy::ExactFit);
        d->setClearColor({30, 25, 42, 255});

        eng::Scene* scene = eng::Scene::create();
        eng::Node* holder = eng::Node::create();
        // Moves the corner of the box to the corner of the frame. With a box starting at x = -136
        // the holder sits at 136.
        holder->setPosition({-box.origin.x, -box.origin.y});
        if (!o.backdrop.empty()) {
            if (eng::Sprite* b = eng::Sprite::create(o.backdrop)) {
                // a contained layout sits on its container's corner, a symbol on its centre
                if (contained) b->setAnchorPoint({0, 0});
                // The low order puts the backdrop behind the layout. It is added after measuring,
                // so it does not enlarge the picture.
                holder->addChild(b, -100);
            }
        }
        holder->addChild(root);
        scene->addChild(holder);
        d->runWithScene(scene);
        if (anim && anim->hasSequenceNamed(o.timeline)) anim->runAnimationsForSequenceNamed(o.timeline);

        const float step = 1.f / 60;
        // Carried over from one time to the next: each shot continues the same run and does not
        // start again.
        float now = 0;
        for (float t : o.times) {
            d->setRenderer(nullptr);  // stepping only; the frame is drawn once at t
            // Whole steps of 1/60 s, as many as fit before t. The small tolerance absorbs float
            // rounding; without it 0.25 s could lose the last of its 15 steps.
            while (now + step <= t + 1e-5f) {
                d->mainLoop(step);
                now += step;
            }
            // Covers the rest with one short step: 0.51 s is 30 whole steps and then 0.01 s.
            if (t - now > 1e-5f) {
                d->mainLoop(t - now);
                now = t;
            }
            d->setRenderer(&renderer);
            d->drawScene();
            // A copy is needed because target is drawn over for the next time.
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, f.w, f.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (shot) SDL_BlitSurface(target, nullptr, shot, nullptr);
            // Pushed even when null, so that the index of a shot stays the index of its time.
            f.shots.push_back(shot);
        }
        // Includes errors from loading and from the run, since the counts were last reset before
        // loading.
        f.errors = eng::log::errorCount();
        // The scene and the director's pointer to the renderer must go before the block ends,
        // because the renderer is a local of this block.
        eng::Director::reset();
        d->setRenderer(nullptr);
    }
    // The renderer goes before the surface it draws into.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    return f;
}

// Names given one by one come first, then those of the chosen themes. An unknown theme adds
// nothing, so the list can be empty.
std::vector<std::string> layoutNames(const Options& o) {
    std::vector<std::string> names = o.layouts;
    if (o.layoutsTheme.empty()) return names;
    std::vector<std::string> kinds = o.kinds;
    if (kinds.empty())
        for (const char* k : kSuffixes) kinds.push_back(k);
    for (const char* t : kThemes) {
        if (o.layoutsTheme != "all" && o.layoutsTheme != t) continue;
        // Added without looking for the file, so an absent symbol layout becomes a row marked as
        // missing.
        for (const auto& k : kinds) names.push_back(std::string("Socre_") + t + "_" + k);
        for (const char* k : kSuffixes) {
            // Big symbols are optional and listed only where the file exists, for example
            // Socre_Wolf_Wild_big. They are tried for all suffixes, whatever --kinds says.
            const std::string big = std::string("Socre_") + t + "_" + k + "_big";
            if (eng::FileUtils::getInstance().isFileExist(big + ".ccbi")) names.push_back(big);
        }
    }
    return names;
}

// Renders all layouts first, because the label width, column width and sheet height depend on
// every one of them, and draws the sheet afterwards.
int renderLayouts(const Options& o, TTF_Font* small) {
    // No SDL subsystem is requested, as everything is drawn into surfaces in memory.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "contact-sheet: %s\n", SDL_GetError());
        return 1;
    }
    // Has to come before layoutNames, which looks up the big symbols through these search paths.
    if (eng::addSearchTree(o.assetDir) == 0) return 2;
    std::error_code ec;
    if (std::filesystem::is_directory(TAMBORO_GENERATED_ASSET_DIR, ec)) eng::addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
    const std::vector<std::string> names = layoutNames(o);
    if (names.empty()) {
        std::fprintf(stderr, "contact-sheet: no layouts for '%s'\n", o.layoutsTheme.c_str());
        return 2;
    }

    std::vector<Frames> rows;
    int failed = 0, labelW = 0, colW = 0;
    for (const auto& n : names) {
        rows.push_back(renderLayout(o, n));
        const Frames& f = rows.back();
        // A layout that logged errors counts as failed, but its shots are still drawn so that the
        // damage can be seen.
        if (f.shots.empty() || f.errors) {
            ++failed;
            std::fprintf(stderr, "contact-sheet: %s %s\n", n.c_str(),
                         f.shots.empty() ? "did not load" : "logged errors while loading");
        }
        int tw = 0;
        if (small) TTF_SizeUTF8(small, n.c_str(), &tw, nullptr);
        labelW = std::max(labelW, tw + 24);
        colW = std::max(colW, f.w);
    }
    colW = std::max(colW, 60);
    const int gap = 8, headerH = 30;
    int H = headerH + gap;
    // A row is at least 40 high to leave room for its label. Rows of 234 and 20 give 38 + 242 + 48
    // = 328 with the header.
    for (const auto& f : rows) H += std::max(f.h, 40) + gap;
    const int cols = static_cast<int>(o.times.size());
    const int W = labelW + cols * (colW + gap) + gap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        std::fprintf(stderr, "contact-sheet: %s\n", SDL_GetError());
        return 1;
    }
    fillRect(sheet, 0, 0, W, H, 14, 12, 20);
    for (int c = 0; c < cols; ++c) {
        char label[32];
        // The timeline's name stands over the first column only; a long one is cut to fit the
        // buffer.
        std::snprintf(label, sizeof label, "%s %.2f s", c == 0 ? o.timeline.c_str() : "", o.times[size_t(c)]);
        drawText(sheet, small, label, labelW + c * (colW + gap) + colW / 2, headerH / 2 + 2,
                 SDL_Color{170, 160, 140, 255}, true);
    }
    int y = headerH;
    for (auto& f : rows) {
        const int rowH = std::max(f.h, 40);
        drawText(sheet, small, f.name, 10, y + rowH / 2, SDL_Color{255, 214, 102, 255});
        for (size_t c = 0; c < f.shots.size(); ++c) {
            if (!f.shots[c]) continue;
            // Narrower shots are centred in their column, which is as wide as the widest layout.
            SDL_Rect rc{labelW + static_cast<int>(c) * (colW + gap) + (colW - f.w) / 2, y, f.w, f.h};
            SDL_BlitSurface(f.shots[c], nullptr, sheet, &rc);
            SDL_FreeSurface(f.shots[c]);
        }
        if (f.shots.empty())
            drawText(sheet, small, "missing", labelW + colW / 2, y + rowH / 2, SDL_Color{255, 80, 80, 255}, true);
        y += rowH + gap;
    }
    int rc = IMG_SavePNG(sheet, o.out.c_str()) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
    SDL_FreeSurface(sheet);
    SDL_Quit();
    // A failure to write wins over failed layouts. With 3 the sheet has been written and can still
    // be looked at.
    return rc ? rc : (failed ? 3 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        usage();
        return 2;
    }
    // Not fatal: without fonts the labels are left out and the pictures are still drawn.
    if (TTF_Init() != 0) std::fprintf(stderr, "contact-sheet: no text rendering: %s\n", TTF_GetError());
    const int cellH = o.size;
    // Keeps the 170 : 146 shape of a cell. Multiplying before dividing matters in whole numbers:
    // the default 146 gives exactly 170.
    const int cellW = cellH * 170 / 146;
    // The row labels grow with the cells: a height of 146 gives 146 / 7 + 8 = 28 points.
    TTF_Font* font = TTF_OpenFont(kFont, cellH / 7 + 8);
    TTF_Font* small = TTF_OpenFont(kFont, 14);
    if (!font) std::fprintf(stderr, "contact-sheet: cannot open %s\n", kFont);

    // Layouts take precedence over --file, and both over --theme, so options of the later modes
    // are ignored.
    if (!o.layoutsTheme.empty() || !o.layouts.empty()) {
        int rc = renderLayouts(o, small);
        if (font) TTF_CloseFont(font);
        if (small) TTF_CloseFont(small);
        TTF_Quit();
        return rc;
    }

    if (!o.files.empty()) {
        int rc = renderFiles(o, small);
        if (font) TTF_CloseFont(font);
        if (small) TTF_CloseFont(small);
        TTF_Quit();
        return rc;
    }

    std::vector<std::string> themes;
    // No --theme means the same as "all".
    for (const char* t : kThemes)
        if (o.theme.empty() || o.theme == "all" || o.theme == t) themes.push_back(t);
    if (themes.empty()) {
        std::fprintf(stderr, "contact-sheet: unknown theme '%s'\n", o.theme.c_str());
        return 2;
    }

    const auto idx = indexArt(o.artDir);
    const int gap = 8, labelW = cellH + 60, headerH = 30;
    std::vector<std::string> kinds = o.kinds;
    if (kinds.empty())
        for (const char* k : kSuffixes) kinds.push_back(k);
    const int cols = int(kinds.size());
    // With all twelve columns at the default size: 206 + 12 * 178 + 8 = 2350 pixels wide. Fourteen
    // themes make it 30 + 14 * 154 + 8 = 2194 high.
    const int W = labelW + cols * (cellW + gap) + gap;
    const int H = headerH + int(themes.size()) * (cellH + gap) + gap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        std::fprintf(stderr, "contact-sheet: %s\n", SDL_GetError());
        return 1;
    }
    fillRect(sheet, 0, 0, W, H, 14, 12, 20);
    for (int c = 0; c < cols; ++c)
        drawText(sheet, small, kinds[size_t(c)], labelW + c * (cellW + gap) + cellW / 2, headerH / 2 + 2,
                 SDL_Color{170, 160, 140, 255}, true);

    int missing = 0;
    for (size_t r = 0; r < themes.size(); ++r) {
        const int y = headerH + int(r) * (cellH + gap);
        drawText(sheet, font, themes[r], 12, y + cellH / 2, SDL_Color{255, 214, 102, 255});
        for (int c = 0; c < cols; ++c) {
            const int x = labelW + c * (cellW + gap);
            drawCard(sheet, x, y, cellW, cellH);
            const std::string name = "Socre_" + themes[r] + "_" + kinds[size_t(c)] + ".svg";
            auto it = idx.find(name);
            // A name that is not in the index and a file that cannot be rendered are treated
            // alike: both leave a null surface.
            SDL_Surface* s = it == idx.end() ? nullptr : loadSvg(it->second, cellW, cellH);
            if (!s) {
                // The cell keeps its card and gets a red note, and the rest of the sheet is still
                // drawn and saved.
                ++missing;
                std::fprintf(stderr, "contact-sheet: missing or unreadable %s\n", name.c_str());
                drawText(sheet, small, "missing", x + cellW / 2, y + cellH / 2,
                         SDL_Color{255, 80, 80, 255}, true);
                continue;
            }
            blitCentered(s, sheet, x + cellW / 2, y + cellH / 2);
            SDL_FreeSurface(s);
        }
    }
    int rc = IMG_SavePNG(sheet, o.out.c_str()) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    if (small) TTF_CloseFont(small);
    TTF_Quit();
    if (missing) std::fprintf(stderr, "contact-sheet: %d picture(s) missing\n", missing);
    // Same codes as in layouts mode: 1 when the sheet could not be written, 3 when it was written
    // with pictures missing.
    return rc ? rc : (missing ? 3 : 0);
}
