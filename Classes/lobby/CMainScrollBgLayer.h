// The hall behind the classic lobby's machines; it does not scroll.
#pragma once
#include "scene/Layer.h"

class CMainScrollBgLayer : public eng::Layer {
public:
    static constexpr const char* kLayout = "GameScreenCommonScroll1.ccbi";
    static constexpr const char* kLoaderName = "game_screen_common";

    static CMainScrollBgLayer* create() { return eng::createAutoreleased<CMainScrollBgLayer>(); }
    const char* getClassName() const override { return "CMainScrollBgLayer"; }
};
