// Stands in for a dialog that comes later (the coin store, the download
// dialog, ...): a plain panel saying what would open, with what it was
// opened with, and a button to close it. Return and Escape close it too.
#pragma once
#include <string>

#include "lobby/LobbyDialogLayer.h"

class LobbyPlaceholder : public LobbyDialogLayer {
public:
    static LobbyPlaceholder* create(const std::string& what, int page);
    static LobbyPlaceholder* create() { return eng::createAutoreleased<LobbyPlaceholder>(); }
    const char* getClassName() const override { return "LobbyPlaceholder"; }

    const std::string& getWhat() const { return m_what; }
    int getPage() const { return m_page; }

protected:
    void onReturn() override { close(); }
    void onEscape() override { close(); }
    eng::MenuSelector resolveSelector(const std::string&) override { return {}; }
    std::string plainTitle() const override;
    std::vector<std::string> plainLines() const override;
    std::vector<PlainButton> plainButtons() override;

private:
    std::string m_what;
    int m_page = 0;
};
