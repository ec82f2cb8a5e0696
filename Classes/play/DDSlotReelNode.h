// One column of the drop mode: its symbols fall out of the window, the new
// window falls in, and exploded symbols are replaced from the top while the
// survivors slide down. The list index of a sprite is its row (0 at the
// bottom); the column keeps the data centre's sprite grid pointing at its
// live sprites after every drop and refill.
#pragma once
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "play/ReelHost.h"
#include "play/SymbolSpriteUnit.h"
#include "scene/Node.h"

class SlotGameModeTwo;

class DDSlotReelNode : public eng::Node {
public:
    static constexpr int kExplodeTag = 321;
    static constexpr int kSmokeTag = 322;
    static constexpr int kExplodeZ = 100;
    static constexpr int kSmokeZ = 99;
    static constexpr float kLeaveWait = 0.1f;    // sprite k leaves 0.1 k s after the column starts
    static constexpr float kLeaveStep = 0.08f;   // and takes 0.08 (k + 1) s
    static constexpr float kFallWait = 0.2f;     // sprite k falls in 0.2 k s after the column
    static constexpr float kFallStep = 0.08f;    // taking 0.08 (rows - k) s
    static constexpr float kExplodeWait = 1.1f;  // the j-th exploding row goes 1.1 + 0.1 j s after the lines show
    static constexpr float kExplodeStep = 0.1f;
    static constexpr float kShrinkTime = 0.3f;
    static constexpr float kRefillRowWait = 0.1f;  // refilled row k waits 0.1 k s more
    static constexpr const char* kBombSound = "sound_slots_bomb.mp3";
    static constexpr const char* kLandSound = "reel_stop.mp3";

    static DDSlotReelNode* createInGame(SlotGameModeTwo* controller, eng::Vec2 origin, int column,
                                        const ReelServices& services);
    DDSlotReelNode(SlotGameModeTwo* controller, eng::Vec2 origin, int column, const ReelServices& services);
    ~DDSlotReelNode() override;
    bool init() override;
    const char* getClassName() const override { return "DDSlotReelNode"; }

    // The old symbols leave downwards; each one is reloaded above the window
    // with its cell of the new result.
    void moveSprites();
    void setSpriteFrameAndPos(int row);
    // The new result falls into place.
    void dropSprite();
    void symbolDropDown(int row);
    void playReelDownMusic(int row);
    // The rows (ascending) of this step's explosion.
    void removeSprite(const std::vector<int>& rows);
    void addExplode(SymbolSpriteUnit* sprite);
    void removeExplode();
    void repiarSprite(SymbolSpriteUnit* sprite);
    void fillSprite();
    void fillOver(int row);

    int getColumn() const { return m_column; }
    int getLowestRemovedRow() const { return m_lowestRemoved; }
    const std::vector<eng::RefPtr<SymbolSpriteUnit>>& getSprites() const { return m_sprites; }
    // Resting centre of a row in the column.
    eng::Vec2 restingCentre(int row) const;
    // Points the sprite grid at this column's sprites (none past the list).
    void registerSprites();
    // Forgets this column's sprites in the grid (leaving the machine).
    void unregisterSprites();

    void visit(eng::Renderer& r, const eng::DrawState& parent) override;

private:
    SymbolSpriteUnit* makeSprite(int kind);
    SymbolPicture cellPicture() const;
    float aboveWindow() const;

    SlotGameModeTwo* m_controller;
    eng::Vec2 m_origin;
    int m_column;
    ReelServices m_s;
    int m_rows = 3;
    float m_width = 0;
    float m_height = 0;
    float m_cell = 0;
    std::vector<eng::RefPtr<SymbolSpriteUnit>> m_sprites;
    int m_lowestRemoved = 0;
    size_t m_refilled = 0;  // new sprites of this step so far
};
