// Runs the application in an SDL2 window or headless (software renderer,
// fixed time step, no audio device), one frame per call: the desktop loops
// over frame(), a browser calls it from its animation frame.
#pragma once
#include <memory>

#include "backend/Application.h"
#include "backend/RunOptions.h"

namespace eng {

class Runner {
public:
    Runner(ApplicationDelegate& app, RunOptions options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Reads the script, opens the window (or the offscreen surface) and
    // launches the application; false when the run ended before its first
    // frame (status() says how).
    bool start();
    // Runs one frame: events, script, update, draw. False once the run has
    // ended, after its last frame; later calls do nothing.
    bool frame();
    // The process exit status once the run has ended.
    int status() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Starts a Runner and calls frame() until the run ends; the exit status.
int runApplication(ApplicationDelegate& app, const RunOptions& options);

}  // namespace eng
