// The game's entry points, called by the backend's run loop.
#pragma once

namespace eng {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Returns true once the first scene runs.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
