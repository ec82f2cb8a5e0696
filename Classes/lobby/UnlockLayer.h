// Opens a big level early for diamonds. Shown over the lobby for the level
// button pressed last: it names the level the machine opens at and its
// price; OK (Return) pays, raises the player to that level and rebuilds
// the lobby, or opens the store's diamond page when the diamonds do not
// reach; close (Escape) takes it away.
#pragma once
#include "lobby/LobbyDialogLayer.h"

class UnlockLayer : public LobbyDialogLayer {
public:
    static constexpr const char* kLayout = "UnlockCharacterLayer.ccbi";
    static constexpr const char* kLoaderName = "unlock_layer";
    // The classic lobby's one early opening.
    static constexpr long kClassicTargetLevel = 20;
    static constexpr long kClassicPrice = 200;

    static UnlockLayer* create(eng::Ref* owner);
    static UnlockLayer* create() { return eng::createAutoreleased<UnlockLayer>(); }
    const char* getClassName() const override { return "UnlockLayer"; }

    long getTargetLevel() const { return m_targetLevel; }
    long getPrice() const { return m_price; }
    // The OK button.
    void unlockLevel();

protected:
    void onReturn() override { unlockLevel(); }
    void onEscape() override;
    bool assignMember(const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector resolveSelector(const std::string& selectorName) override;
    void finishLoad() override;
    std::string plainTitle() const override { return "Unlock now"; }
    std::vector<std::string> plainLines() const override;
    std::vector<PlainButton> plainButtons() override;

private:
    void okButton(eng::Ref*) { unlockLevel(); }
    void closeButton(eng::Ref* sender = nullptr);

    eng::Node* m_level1 = nullptr;
    eng::Node* m_level2 = nullptr;
    eng::Node* m_gems = nullptr;
    long m_targetLevel = 0;
    long m_price = 0;
};
