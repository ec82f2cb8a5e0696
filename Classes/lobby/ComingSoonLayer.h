// "Coming soon" at the end of the map (and for classic machines still to
// come): one button, and Return or Escape, close it.
#pragma once
#include "lobby/LobbyDialogLayer.h"

class ComingSoonLayer : public LobbyDialogLayer {
public:
    static constexpr const char* kLayout = "ComingSoonLayer.ccbi";
    static constexpr const char* kLoaderName = "coming_soon_layer";

    static ComingSoonLayer* create(eng::Ref* owner);
    static ComingSoonLayer* create() { return eng::createAutoreleased<ComingSoonLayer>(); }
    const char* getClassName() const override { return "ComingSoonLayer"; }

protected:
    void onReturn() override { button(nullptr); }
    void onEscape() override { button(nullptr); }
    eng::MenuSelector resolveSelector(const std::string& selectorName) override;
    std::string plainTitle() const override { return "Coming soon"; }
    std::vector<std::string> plainLines() const override { return {"New machines are on their way."}; }
    std::vector<PlainButton> plainButtons() override;

private:
    void button(eng::Ref*);
};
