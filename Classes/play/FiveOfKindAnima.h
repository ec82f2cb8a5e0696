// Five of a kind: "FiveOfKind.ccbi" with "five_of_kind.mp3"; hands back
// when its timeline has played (at once when it has none).
#pragma once
#include "play/WinOverlay.h"

class GameMainLayer;

class FiveOfKindAnima : public WinOverlay {
public:
    static constexpr const char* kLoaderName = "FiveOfKind";
    static constexpr const char* kLayout = "FiveOfKind.ccbi";
    static constexpr const char* kSound = "five_of_kind.mp3";

    static FiveOfKindAnima* create(GameMainLayer* owner);
    static FiveOfKindAnima* create();
    const char* getClassName() const override { return "FiveOfKindAnima"; }
    void onNodeLoaded(eng::Node* node, eng::NodeLoader*) override;
};
