// The screen of an escape game (EscapeGame): a row of chests, then three
// stages of routes, the value they leave and the result. The model deals
// and decides; this layer shows it, stores the prize the moment it is fixed
// and leaves once. BonusSpartaGame (chests and doors) and VampireBonusGame
// (coffins and escape ways) are its looks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusContext.h"
#include "bonus/models/EscapeGame.h"
#include "layout/LayoutOwner.h"
#include "scene/Layer.h"

namespace eng {
class LabelBMFont;
class Scene;
class Sprite;
}  // namespace eng

class EscapePieceNode;

class BonusEscapeGameLayer : public eng::Layer, public eng::LayoutMemberAssigner {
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
    void onPressOK();

    const EscapeGame& game() const { return m_game; }
    int64_t bet() const { return m_bet; }
    int64_t totalPrize() const { return m_prize; }
    bool inputOpen() const { return m_inputOpen; }
    eng::Vec2 piecePosition(int i) const;
    const char* getClassName() const override { return m_look.gameClass; }

    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    // Return (or Space) starts, takes the middle piece while the input is open, and
    // closes the result.
    void keyPressed(eng::KeyCode key) override;
    void keyBackClicked() override {}

protected:
    BonusEscapeGameLayer(const Look& look, const BonusContext& services);
    bool init() override;
    static eng::Scene* wrap(BonusEscapeGameLayer* layer);

private:
    void addPieces(int count, bool chests, float scale);
    void removePieces();
    void chestsAway();
    void addRoutes();
    void routesAway();
    void gameOver();
    void showResult();
    void updateValue();
    static std::string percentText(int p);

    Look m_look;
    BonusContext m_s;
    EscapeGame m_game;
    std::vector<EscapePieceNode*> m_pieces;
    std::vector<int> m_shownRoutes;  // the percentages behind the routes on screen
    eng::Node* m_startPlate = nullptr;
    eng::LabelBMFont* m_value = nullptr;
    eng::LabelBMFont* m_guide = nullptr;
    eng::LabelBMFont* m_betLabel = nullptr;
    eng::Size m_win;
    int64_t m_bet = 0;
    int m_lines = 0;
    int64_t m_prize = 0;
    bool m_started = false;
    bool m_inputOpen = false;
    bool m_over = false;
    bool m_resultShown = false;
    bool m_left = false;
};
