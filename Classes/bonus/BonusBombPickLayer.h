// The screen of a bomb pick (BombPickGame): the theme's pieces stand where
// the layout's "piece_parent" markers are; a tap opens one, the value joins
// the sum, and the second empty piece ends the game. The model decides;
// this layer shows the reveals, stores the prize the moment it is fixed and
// leaves once. CatGameLayer, BonusWarGame, ShipGameLayer, PandaGameLayer and
// BonusArabGame are its five looks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/BonusGameLayer.h"
#include "bonus/BonusPiece.h"
#include "bonus/models/BombPickGame.h"

namespace eng {
class LabelBMFont;
}  // namespace eng

class BonusBombPickLayer : public BonusGameLayer {
public:
    struct Look {
        const char* theme;
        const char* gameClass;
        BombPickGame::Kind kind;
        const char* layout;
        const char* music;
        const char* pieceLayout;
        const char* secondPieceLayout;  // pieces from `secondFrom` on use this one (nullptr: none)
        int secondFrom;
        const char* rewardPicture;  // "%d" of the value; nullptr: the value shows as a number
        const char* emptyTimeline;  // "fail" or "fadeout"
        bool revealSounds;
        const char* downNotification;  // the piece posts it when its reveal is done; nullptr: a delay judges
        float judgeDelay;
        float overDelay;
        bool sumInCoins;     // the sum label shows sum x bet
        bool fullLabels;     // the end shows the sum, the bet and the prize
        bool waitTimelines;  // pieces 3-5 idle on "wait1", 6 on "wait2"
        bool keepsMusic;     // the music plays on after the game
        BonusPiece::Factory makePiece;
    };
    static constexpr int kFirstTag = 333;
    static constexpr float kDownDelay = 1.5f;

    // Tap on the piece at this 0-based place: false when it counts for nothing.
    bool pickPiece(int index);

    const BombPickGame& game() const { return m_game; }
    BombPickGame& gameForTests() { return m_game; }
    BonusPiece* piece(int index) const;
    int64_t totalPrize() const { return m_total; }
    bool isInputOpen() const { return m_inputOpen && !m_over; }

    void onEnter() override;
    bool ccTouchBegan(eng::Touch* touch) override;
    void keyPressed(eng::KeyCode key) override;
    bool onAssignMember(eng::Ref* target, const std::string& memberName, eng::Node* node) override;

protected:
    BonusBombPickLayer(const Look& look, const BonusContext& services);
    bool init() override;
    void leaving() override;

private:
    void buildPieces();
    void judge(int index);
    void gameOver();
    void report(const char* event) const;

    Look m_look;
    BombPickGame m_game;
    std::vector<BonusPiece*> m_pieces;
    eng::Node* m_root = nullptr;
    eng::Node* m_parent = nullptr;
    eng::LabelBMFont* m_sumNum = nullptr;
    eng::LabelBMFont* m_winNum = nullptr;
    eng::LabelBMFont* m_betNum = nullptr;
    eng::LabelBMFont* m_totalNum = nullptr;
    eng::LabelBMFont* m_getCoin = nullptr;
    int64_t m_total = 0;
    int m_pending = -1;  // the piece whose reveal is not judged yet
    bool m_inputOpen = false;
};
