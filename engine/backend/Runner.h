// Runs the application in an SDL2 window or headless (software renderer,
// fixed time step, no audio device). Returns the process exit status.
#pragma once
#include "backend/Application.h"
#include "backend/RunOptions.h"

namespace eng {

int runApplication(ApplicationDelegate& app, const RunOptions& options);

}  // namespace eng
