/*
 * Runs an application from launch to shutdown, one frame per call, in a window or offscreen.
 * Runner prepares what needs no SDL (log level, script, clock, record file) and then hands over to
 * a Loop, which owns the SDL objects and the renderer. In each frame the Loop feeds input and due
 * script commands to the Director, lets it update and draw, and then takes care of captures, scene
 * events and dumps. When a frame reports the end, the Loop makes any final screenshot still owed,
 * tears down and keeps an exit status, which Runner copies.
 */
#include "backend/Runner.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "backend/Recorder.h"
#include "backend/SceneDump.h"
#include "backend/Script.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "platform/Audio.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/MouseWheel.h"
#include "scene/Scene.h"
#include "scene/Touch.h"

namespace eng {
namespace {

// Quits SDL_ttf before SDL, which it is built on. The Loop keeps this in an optional, so resetting
// that is what shuts SDL down.
struct SdlGuard {
    ~SdlGuard() {
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
    }
};

// Several SDL keys may share one code, such as Return and keypad Enter. Keys without a mapping
// still reach the game, as Other.
KeyCode keyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_MENU: return KeyCode::Menu;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_a: return KeyCode::A;
        case SDLK_t: return KeyCode::T;
        default: return KeyCode::Other;
    }
}

// A browser tab put away hides the page, which is a phone app going to the
// background; a desktop window hides for lesser reasons.
bool hiddenPage(Uint8 event) {
#ifdef __EMSCRIPTEN__
    return event == SDL_WINDOWEVENT_HIDDEN;
#else
    (void)event;
    return false;
#endif
}

// One run of the application. m_running is true only between a successful start() and the end of
// the run, and step() and cancel() do nothing outside that span. The options and the recorder are
// held by reference and must outlive the Loop.
class Loop {
public:
    Loop(ApplicationDelegate& app, const RunOptions& o, std::vector<ScriptCommand> script, Recorder& recorder)
        : m_app(app), m_opt(o), m_script(std::move(script)), m_recorder(recorder) {}

    // Sets up SDL and the window and launches the application; false when
    // the run ended before its first frame (status() says how).
    bool start() {
        // The guard exists before SDL_Init, so a failed init is also followed by SDL_Quit when
        // stop() resets it.
        m_sdl.emplace();
        // Headless asks for no subsystem at all, so a machine without a display can run it.
        Uint32 flags = m_opt.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_Init(flags) != 0) {
            log::error("SDL_Init failed: %s", SDL_GetError());
            return stop(1);
        }
        // Without fonts the run still goes on; the failure is only logged.
        if (!TTF_WasInit() && TTF_Init() != 0) log::error("TTF_Init failed: %s", TTF_GetError());
        if (!(m_opt.headless ? createOffscreen() : createWindow())) return stop(1);
        Director* d = Director::getInstance();
        // The renderer and the frame size are in place before the application launches, so its
        // launch code can rely on them.
        d->setRenderer(m_renderer.get());
        d->setFrameSize({static_cast<float>(m_renderer->pixelWidth()), static_cast<float>(m_renderer->pixelHeight())});
        // Looks the Director up at each call instead of keeping the pointer, because teardown()
        // resets it.
        Audio::getInstance().setTimeSource([] { return Director::getInstance()->getTotalTime(); });
        Audio::getInstance().useDevice(!m_opt.headless);

        if (!m_app.applicationDidFinishLaunching()) {
            log::error("application failed to launch");
            // Torn down here because the run does not count as running yet, so neither step() nor
            // cancel() would do it.
            teardown();
            return stop(1);
        }
        // Taken after the launch, so time spent loading does not count into the first frame.
        m_prev = SDL_GetPerformanceCounter();
        m_running = true;
        return true;
    }

    // Runs one frame; false once the run has ended.
    bool step() {
        // The frame that ends the run is already drawn when this returns false, unless a quit came
        // before drawing. The final capture has to come before teardown(), since it needs the
        // renderer and the running scene. A screenshot or dump that could not be written turns the
        // exit status into 1 without stopping the run early.
        if (!m_running) return false;
        if (m_opt.headless ? headlessFrame() : windowFrame()) return true;
        finalCapture();
        teardown();
        return stop(m_failed ? 1 : 0);
    }

    // Ends a run still going (the page closed) as it would end on its own.
    void cancel() {
        if (!m_running) return;
        teardown();
        stop(0);
    }

    bool running() const { return m_running; }
    int status() const { return m_status; }

private:
    bool createOffscreen() {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_opt.windowWidth, m_opt.windowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!m_surface) {
            log::error("cannot create offscreen surface: %s", SDL_GetError());
            return false;
        }
        // This renderer draws into m_surface, so the surface has to outlive it; teardown() frees
        // them in that order.
        m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_sdlRenderer) {
            log::error("cannot create software renderer: %s", SDL_GetError());
            return false;
        }
        m_renderer = std::make_unique<Renderer>(m_sdlRenderer, m_opt.windowWidth, m_opt.windowHeight);
        m_renderer->setSoftwareTarget(m_surface);  // sprites drawn straight into the surface
        return true;
    }

    bool createWindow() {
        // SDL reads this hint when a texture is created, so it is set before there are any. "1"
        // selects linear filtering.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        m_window = SDL_CreateWindow("Slot Tamboro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_opt.windowWidth,
                                    m_opt.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            log::error("cannot open a window: %s (try --headless)", SDL_GetError());
            return false;
        }
        m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Falls back to software rendering when no accelerated renderer with vsync is to be had.
        if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_sdlRenderer) {
            log::error("cannot create a renderer: %s", SDL_GetError());
            return false;
        }
        // On a high-density display the output has more pixels than the window has units: a
        // 1370x768 window at scale 2 gives 2740x1536. The renderer needs the pixel size.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
        m_renderer = std::make_unique<Renderer>(m_sdlRenderer, w, h);
        return true;
    }

    // Takes things down from the users to the things used: the Director and the audio first, then
    // the Renderer wrapped around the SDL renderer, then that one, and last the surface or window
    // it draws to. SDL itself must still be up, so stop() follows. Clearing the pointers keeps a
    // second call from freeing them again.
    void teardown() {
        // Keys still held when the run ends are not carried into the next.
        Director::getInstance()->getKeyboardDispatcher()->forgetHeldKeys();
        Director::reset();
        Audio::getInstance().shutdown();
        Director::getInstance()->setRenderer(nullptr);
        m_renderer.reset();
        if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
        if (m_surface) SDL_FreeSurface(m_surface);
        if (m_window) SDL_DestroyWindow(m_window);
        m_sdlRenderer = nullptr;
        m_surface = nullptr;
        m_window = nullptr;
    }

    // Script commands due now; returns false when the run should stop.
    bool feedScript(std::vector<std::string>& dumps) {
        // Goes by the Director's total time, not the wall clock, so headless runs replay a script
        // at the same frames. Screenshots join a queue because a frame takes one; dumps are all
        // written in the same frame.
        auto out = m_script.advance(Director::getInstance()->getTotalTime());
        for (auto& f : out.screenshots) m_captures.push_back(f);
        for (auto& f : out.dumps) dumps.push_back(f);
        return !out.quit;
    }

    // Draws and captures one frame: requested script screenshots first.
    void frame(float dt, bool last, std::vector<std::string>& dumps) {
        // At most one picture per frame. With two script screenshots due at once, the first is
        // taken now and the second in the next frame. If a script screenshot takes the last frame,
        // m_finalCaptured stays false and finalCapture() draws once more for --screenshot.
        std::string capture;
        if (!m_captures.empty()) {
            capture = m_captures.front();
            m_captures.erase(m_captures.begin());
        } else if (last && !m_opt.screenshot.empty()) {
            capture = m_opt.screenshot;
            m_finalCaptured = true;
        }
        // Asked for ahead of mainLoop(), since the drawing in there is what fulfils it.
        if (!capture.empty()) m_renderer->requestCapture(capture);
        Director* d = Director::getInstance();
        d->mainLoop(dt);
        // A scene that started without a sound or a stored value is still told.
        m_recorder.noteScene();
        if (!capture.empty() && !d->isAnimating()) {
            // Stopped loop: draw anyway so the picture exists.
            d->drawScene();
        }
        if (!capture.empty()) {
            if (!m_renderer->lastCaptureSucceeded()) {
                log::error("screenshot %s could not be written", capture.c_str());
                m_failed = true;
            }
        }
        // Written after the update, so a dump shows the scene as this frame left it. A failed one
        // does not keep the others from being written.
        for (auto& f : dumps)
            if (!writeSceneDump(d->getRunningScene(), f)) m_failed = true;
        dumps.clear();
    }

    // Covers runs whose last frame was not known beforehand, such as a closed window, a script
    // quit or a Director that is ending, and those where a script screenshot came first.
    void finalCapture() {
        if (m_opt.screenshot.empty() || m_finalCaptured) return;
        m_renderer->requestCapture(m_opt.screenshot);
        Director::getInstance()->drawScene();
        if (!m_renderer->lastCaptureSucceeded()) {
            log::error("screenshot %s could not be written", m_opt.screenshot.c_str());
            m_failed = true;
        }
    }

    bool headlessFrame() {
        if (!feedScript(m_dumps)) return false;
        const float step = static_cast<float>(m_opt.step);
        // m_frames counts finished frames, hence the + 1: with --frames 1 the very first frame (0
        // + 1 >= 1) is the last.
        bool last = m_opt.frames && m_frames + 1 >= *m_opt.frames;
        frame(step, last, m_dumps);
        // Moved on after the frame, so the first one runs at the start time itself.
        Clock::advance(step);
        ++m_frames;
        return !(last || Director::getInstance()->isEnding());
    }

    // Mouse positions come in window units, while the Director converts from pixels. With a window
    // 1370 wide and an output 2740 wide, x = 100 becomes 200 before convertToGL(). The max() keeps
    // a window of size 0 from dividing by zero.
    Vec2 toDesign(int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(m_window, &ww, &wh);
        float sx = static_cast<float>(m_renderer->pixelWidth()) / std::max(ww, 1);
        float sy = static_cast<float>(m_renderer->pixelHeight()) / std::max(wh, 1);
        return Director::getInstance()->convertToGL({x * sx, y * sy});
    }

    // Input goes first, then the script, then update and drawing, so a press acts in the frame
    // that picks it up. Both frame kinds return false when the run should end, and step() does the
    // rest.
    bool windowFrame() {
        Director* d = Director::getInstance();
        bool running = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            TouchDispatcher* td = d->getTouchDispatcher();
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        int w = 0, h = 0;
                        SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
                        // The renderer and the Director must agree on the size, or touches and
                        // drawing would drift apart.
                        m_renderer->resize(w, h);
                        d->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
                    } else if ((e.window.event == SDL_WINDOWEVENT_MINIMIZED || hiddenPage(e.window.event)) &&
                           !m_background) {
                        // The flag pairs the two calls: a window minimized and then hidden tells
                        // the application once, and a window shown for the first time does not
                        // count as coming back.
                        m_background = true;
                        m_app.applicationDidEnterBackground();
                    } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                e.window.event == SDL_WINDOWEVENT_SHOWN) && m_background) {
                        m_background = false;
                        m_app.applicationWillEnterForeground();
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        // The left button plays a single finger with id 0. Remembering the press
                        // keeps plain mouse movement, or a release without a press, from reaching
                        // the touch dispatcher.
                        m_mouseDown = true;
                        td->touchBegan(0, toDesign(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (m_mouseDown) td->touchMoved(0, toDesign(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                        m_mouseDown = false;
                        td->touchEnded(0, toDesign(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEWHEEL: {
                    float dx = static_cast<float>(e.wheel.x), dy = static_cast<float>(e.wheel.y);
                    // SDL marks wheels with reversed scrolling this way; negating both axes brings
                    // them back to the usual direction.
                    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                        dx = -dx;
                        dy = -dy;
                    }
                    int mx = 0, my = 0;
                    // The position is asked for separately, so the wheel goes to what lies under
                    // the pointer.
                    SDL_GetMouseState(&mx, &my);
                    d->getWheelDispatcher()->dispatchWheel(toDesign(mx, my), dx, dy);
                    break;
                }
                // Auto-repeat is not another press: a held key goes down once.
                case SDL_KEYDOWN:
                    if (!e.key.repeat) d->getKeyboardDispatcher()->dispatchKeyDown(keyFromSdl(e.key.keysym.sym));
                    break;
                case SDL_KEYUP: d->getKeyboardDispatcher()->dispatchKeyUp(keyFromSdl(e.key.keysym.sym)); break;
                default: break;
            }
        }
        // Checked only once the queue is empty, so events behind the quit are still dispatched,
        // but no further frame is drawn.
        if (!running) return false;
        if (!feedScript(m_dumps)) return false;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt =
            static_cast<float>(static_cast<double>(now - m_prev) / static_cast<double>(SDL_GetPerformanceFrequency()));
        m_prev = now;
        // A pause of 3 s counts as 0.25 s of game time.
        if (dt > 0.25f) dt = 0.25f;  // after a stall, don't jump ahead
        bool last = m_opt.frames && m_frames + 1 >= *m_opt.frames;
        frame(dt, last, m_dumps);
#ifndef __EMSCRIPTEN__
        // A browser stops calling while the page is hidden; SDL_Delay would spin there.
        if (m_background) SDL_Delay(50);
#endif
        ++m_frames;
        return !(last || d->isEnding());
    }

    // Returns false in every case, so callers can end the run and report it in one statement. It
    // must come after teardown() where there is something to destroy, because resetting the guard
    // quits SDL.
    bool stop(int status) {
        m_status = status;
        m_running = false;
        m_sdl.reset();
        return false;
    }

    ApplicationDelegate& m_app;
    const RunOptions& m_opt;
    ScriptRunner m_script;
    Recorder& m_recorder;
    // Script screenshots still to be taken, oldest first.
    std::vector<std::string> m_captures;
    bool m_finalCaptured = false;
    // Set by a picture or dump that could not be written; read when the run ends.
    bool m_failed = false;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::vector<std::string> m_dumps;
    uint64_t m_frames = 0;
    // Performance counter at the previous windowed frame; headless frames use the fixed step
    // instead.
    Uint64 m_prev = 0;
    bool m_background = false;
    bool m_mouseDown = false;
    bool m_running = false;
    int m_status = 0;
    std::optional<SdlGuard> m_sdl;  // last: quits SDL after everything else
};

}  // namespace

// Members are destroyed in reverse order, so the loop goes before the options and the recorder it
// refers to. Keep it declared after them.
struct Runner::Impl {
    Impl(ApplicationDelegate& a, RunOptions o) : app(a), options(std::move(o)) {}
    ApplicationDelegate& app;
    RunOptions options;
    Recorder recorder;
    std::unique_ptr<Loop> loop;
    int status = 0;
};

Runner::Runner(ApplicationDelegate& app, RunOptions options)
    : m_impl(std::make_unique<Impl>(app, std::move(options))) {}

Runner::~Runner() {
    // A run cut short (a page closed) still shuts SDL and the audio down.
    if (m_impl->loop) m_impl->loop->cancel();
}

// Failures before the Loop exists (a script or record file that cannot be used) give status 2;
// those from the Loop give 1. The script is read and parsed in full up front, so a mistake in it
// shows before any window opens.
bool Runner::start() {
    Impl& r = *m_impl;
    const RunOptions& options = r.options;
    log::setMinLevel(options.quiet ? LogLevel::Warning : LogLevel::Info);
    std::vector<ScriptCommand> commands;
    if (!options.scriptFile.empty()) {
        std::ifstream in(options.scriptFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "error: cannot read script %s\n", options.scriptFile.c_str());
            r.status = 2;
            return false;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ScriptParseResult parsed = parseScript(text);
        if (!parsed.ok()) {
            std::fprintf(stderr, "error: %s: %s\n", options.scriptFile.c_str(), parsed.error.c_str());
            r.status = 2;
            return false;
        }
        commands = std::move(parsed.commands);
    }
    // Fixed before the launch, so the application sees this time from its first line on. Without
    // --time the clock starts at the present moment and from then on moves only with the step.
    if (options.headless) {
        if (options.startTime) Clock::setFixed(*options.startTime);
        else Clock::setFixed(Clock::now());
    }
    // Opening empties the file, so it waits until the script has parsed: a bad script leaves an
    // earlier recording alone. It still comes before the launch, so events from there are
    // recorded.
    if (!options.recordFile.empty() && !r.recorder.open(options.recordFile)) {
        r.status = 2;
        return false;
    }
    r.loop = std::make_unique<Loop>(r.app, options, std::move(commands), r.recorder);
    if (r.loop->start()) return true;
    r.status = r.loop->status();
    return false;
}

// Returns false without a Loop too, so calling it after a failed start() does no harm. The status
// is copied over when the run ends; until then status() gives 0.
bool Runner::frame() {
    Impl& r = *m_impl;
    if (!r.loop || !r.loop->running()) return false;
    if (r.loop->step()) return true;
    r.status = r.loop->status();
    return false;
}

int Runner::status() const { return m_impl->status; }

// The Runner works on its own copy of the options.
int runApplication(ApplicationDelegate& app, const RunOptions& options) {
    Runner runner(app, options);
    if (!runner.start()) return runner.status();
    while (runner.frame()) {
    }
    return runner.status();
}

}  // namespace eng
