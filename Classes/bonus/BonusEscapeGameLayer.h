// The screen of an escape game (EscapeGame): a row of chests, then three
// stages of routes, the value they leave and the result. The model deals
// and decides; this layer shows it, stores the prize the moment it is fixed
// and leaves once. BonusSpartaGame (chests and doors) and VampireBonusGame
// (coffins and escape ways) are its looks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameLayer.h"
#include "bonus/models/EscapeGame.h"

namespace eng {
class LabelBMFont;
class Sprite;
}  // namespace eng

class EscapePieceNode;

class BonusEscapeGameLayer : public BonusGameLayer {
public:
    struct Look {
        const char* theme;
        const char* gameClass;
        const char* layout;  // background, title and counters
        EscapeGame::Kind kind;
        const char* music;
        const char* background;
        const char* chestPicture;
        const char* routePicture;
        const char* title;
        bool valueTimesBet;  // the value label shows V x bet (else V)
    };
    static constexpr float kRevealOthersDelay = 0.8f;
    static constexpr float kChestsAwayDelay = 2.5f;
    static constexpr float kRoutesAwayDelay = 3.0f;
    static constexpr float kResultDelay = 1.2f;

    bool tapAt(const eng::Vec2& point);
    // Starts the game (the start plate); idempotent.
    bool start();
    bool takePiece(int index);

    const EscapeGame& game() const { return m_game; }
    int64_t totalPrize() const { return m_prize; }
    bool inputOpen() const { return m_inputOpen; }
    eng::Vec2 piecePosition(int i) const;
    // The chest or route at this place on screen; nullptr when there is none.
    const EscapePieceNode* piece(int i) const {
        return i >= 0 && static_cast<size_t>(i) < m_pieces.size() ? m_pieces[static_cast<size_t>(i)] : nullptr;
    }
    int pieceCount() const { return static_cast<int>(m_pieces.size()); }
    // The picture over the routes naming the stage (Vampire); nullptr before the first.
    const eng::Sprite* stageCaption() const { return m_caption; }
    // How many times stones have fallen since the start (Vampire).
    int stoneFalls() const { return m_stoneFalls; }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    // Return (or Space) starts, takes the middle piece while the input is open, and
    // closes the result.
    void keyPressed(eng::KeyCode key) override;

protected:
    BonusEscapeGameLayer(const Look& look, const BonusContext& services);
    bool init() override;

private:
    void addPieces(int count, bool chests, float scale);
    void removePieces();
    void chestsAway();
    void addRoutes();
    void routesAway();
    void gameOver();
    void updateValue();
    void showStageCaption(int stagesDone);
    // The castle shakes and stones fall as a stage's pieces go (Vampire).
    void dropStones();
    std::string routePicture(bool opened) const;
    void revealChest(EscapePieceNode* piece, int v, bool chosen);
    void revealRoute(EscapePieceNode* piece, int p, bool chosen);
    static std::string percentText(int p);

    Look m_look;
    EscapeGame m_game;
    std::vector<EscapePieceNode*> m_pieces;
    std::vector<int> m_shownRoutes;  // the percentages behind the routes on screen
    int m_routeStage = 0;            // the stage (1-3) whose routes are on screen
    eng::Node* m_startPlate = nullptr;
    eng::Sprite* m_caption = nullptr;
    int m_stoneFalls = 0;
    eng::LabelBMFont* m_value = nullptr;
    eng::LabelBMFont* m_guide = nullptr;
    eng::LabelBMFont* m_betLabel = nullptr;
    eng::LabelBMFont* m_stageNum = nullptr;
    eng::Size m_win;
    int64_t m_prize = 0;
    bool m_started = false;
    bool m_inputOpen = false;
};
