// The lobby page's background picture; the scene scrolls it behind the map
// at the map's pace (parallax).
#pragma once
#include "scene/Layer.h"

class MainMenuSceneBg : public eng::Layer {
public:
    static MainMenuSceneBg* create() { return eng::createAutoreleased<MainMenuSceneBg>(); }
    const char* getClassName() const override { return "MainMenuSceneBg"; }
};
