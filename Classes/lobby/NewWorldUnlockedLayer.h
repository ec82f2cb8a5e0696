// "A new machine is open": the play screen shows it after the level-up
// that reaches a machine's start level. Its first button (tag 1, Return)
// saves the player's values and goes to the map page of the new level;
// the second (tag 2, Escape) closes it.
#pragma once
#include "lobby/LobbyDialogLayer.h"

class NewWorldUnlockedLayer : public LobbyDialogLayer {
public:
    static constexpr const char* kLayout = "NewWorldUnlock.ccbi";
    static constexpr const char* kLoaderName = "new_world_unlocked_layer";
    static constexpr int kTagGo = 1;
    static constexpr int kTagLater = 2;

    static NewWorldUnlockedLayer* create(eng::Ref* owner);
    static NewWorldUnlockedLayer* create() { return eng::createAutoreleased<NewWorldUnlockedLayer>(); }
    const char* getClassName() const override { return "NewWorldUnlockedLayer"; }

    void goToNewWorld();
    // The picture of the machine that the player's level opens, or of the
    // first machine when the level opens none.
    static std::string machinePicture();

protected:
    void onReturn() override { pressed(kTagGo); }
    void onEscape() override { pressed(kTagLater); }
    bool assignMember(const std::string& memberName, eng::Node* node) override;
    eng::MenuSelector resolveSelector(const std::string& selectorName) override;
    void finishLoad() override;
    std::string plainTitle() const override { return "New machine!"; }
    std::vector<std::string> plainLines() const override { return {"A new machine is open on the map."}; }
    std::vector<PlainButton> plainButtons() override;

private:
    void button(eng::Ref* sender);
    void pressed(int tag);

    eng::Node* m_machine = nullptr;
};
