/*
 * Runs the barrel boards from tap to payout, with the rules in m_game and the barrels as child
 * nodes tagged by their board index. A tap closes input and opens one barrel; when its animation
 * ends, the barrel posts its notification and getCoinType passes the index to the model. The
 * answer leads to another pick, to the next board through pokerFadeOut and addCoin, or to the
 * prize. Input stays closed from the tap until the model asks for another pick or a new board is
 * laid out, so barrels open one at a time.
 */
#include "bonus/EuropeBonusGame.h"

#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/EuropePoker.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

const BonusTapGameLayer::Look& EuropeBonusGame::look() {
    static const Look l = {"Europe", "EuropeBonusGame", "EuropeBonusGame.ccbi", "sound_bonus_eurepo_bgm.mp3",
                           "position_layer"};
    return l;
}

eng::Scene* EuropeBonusGame::scene(const BonusContext& services) { return wrap(new EuropeBonusGame(services)); }

bool EuropeBonusGame::build() {
    // addCoin indexes positions() by column without a bounds check, so a layout with too few marks
    // is refused here.
    if (static_cast<int>(positions().size()) < PairsBoardGame::kColumns) {
        eng::log::error("Europe bonus game: \"position_layer\" marks %zu columns, not %d", positions().size(),
                        PairsBoardGame::kColumns);
        return false;
    }
    m_game.start();
    addCoin();
    return true;
}

EuropePoker* EuropeBonusGame::barrel(int i) const {
    // Null when the barrel has been removed or not yet laid out, so callers check the result.
    return pieceParent() ? dynamic_cast<EuropePoker*>(pieceParent()->getChildByTag(kFirstTag + i)) : nullptr;
}

void EuropeBonusGame::onEnter() {
    BonusTapGameLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, EuropePoker::kNotification, [this](eng::Ref* o) {
        if (auto* b = dynamic_cast<EuropePoker*>(o)) getCoinType(b);
    });
}

void EuropeBonusGame::addCoin() {
    const int board = m_game.board();
    const int rows = PairsBoardGame::rows(board);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < PairsBoardGame::kColumns; ++j) {
            const int k = PairsBoardGame::kColumns * i + j;
            EuropePoker* b = EuropePoker::create(k, m_game.layout()[static_cast<size_t>(k)]);
            const float h = b->sprite()->getContentSize().height;
            // Row spacing and scale both shrink with the row count, which keeps the gaps in
            // proportion. For a barrel 120 high, 3 rows give steps of 160 at scale 1, and 5 rows
            // give steps of 96 at scale 0.6.
            b->setPosition(positions()[static_cast<size_t>(j)] + eng::Vec2(0, i * h * 4.0f / rows));
            b->setScale(3.0f / rows);
            b->setTag(kFirstTag + k);
            pieceParent()->addChild(b, 100);
        }
    record("bonus_dealt", {{"board", board}, {"values", m_game.layout()}});
    eng::log::info("Europe bonus game: board %d laid out", board + 1);
    openInput();
}

bool EuropeBonusGame::tapPiece(eng::Vec2 point) {
    for (int i = 0; i < PairsBoardGame::barrels(m_game.board()); ++i) {
        EuropePoker* b = barrel(i);
        if (!b || b->isOpened() || !b->checkPoint(point)) continue;
        sound().playEffectMusic("sound_eurepo_select.mp3");
        closeInput();
        b->open();
        after("thump", 1.0f, [] { sound().playEffectMusic("sound_vat_bomb.mp3"); });
        return true;
    }
    return false;
}

void EuropeBonusGame::getCoinType(EuropePoker* b) {
    if (isOver()) return;
    coinBurst(b, b->getScaleX(), 1.5f * b->getScaleY(), 30);
    // Read before open(), which can move the model on to the next board; the records and the loop
    // below still concern the board just played.
    const int board = m_game.board();
    const PairsBoardGame::Open o = m_game.open(b->index());
    if (o.status == PairsBoardGame::Status::Ignored) return;
    record("bonus_pick", {{"board", board},
                          {"barrel", b->index() + 1},
                          {"value", o.value},
                          {"ended", o.status == PairsBoardGame::Status::Ended}});
    eng::log::info("Europe bonus game: board %d barrel %d holds %d", board + 1, b->index() + 1, o.value);
    if (o.status == PairsBoardGame::Status::Continue) {
        openInput();
        return;
    }
    // Both halves of the pair are found by value among the opened barrels, the one just tapped
    // included.
    for (int i = 0; i < PairsBoardGame::barrels(board); ++i) {
        EuropePoker* other = barrel(i);
        if (other && other->isOpened() && other->value() == o.value) other->over();
    }
    if (o.status == PairsBoardGame::Status::NextBoard) {
        after("fade", kClearDelay, [this] { pokerFadeOut(); });
        return;
    }
    const int64_t total = m_game.prize(lineCount(), bet());
    setLabel(m_winNum, o.value);
    setLabel(m_totalNum, total);
    record("bonus_over", {{"pair", o.value}, {"prize", total}});
    eng::log::info("Europe bonus game over: pair of %d x %d lines x bet %lld = %lld", o.value, lineCount(),
                   static_cast<long long>(bet()), static_cast<long long>(total));
    finish(total, kPayDelay);
    after("fanfare", kPayDelay, [] { sound().playEffectMusic("sound_penguin_lastwin.mp3"); });
}

void EuropeBonusGame::pokerFadeOut() {
    // The loop walks a copy of the child list, so a barrel leaving its parent cannot upset the
    // iteration.
    for (eng::Node* n : std::vector<eng::Node*>(pieceParent()->getChildren())) {
        auto* b = dynamic_cast<EuropePoker*>(n);
        if (b && !b->isOpened()) b->fadeOut();
    }
    // Opened barrels do not fade, so they go here, after the 0.5 second fade of the others. The
    // parent must be empty before addCoin runs at 1.0, because the new barrels reuse the same
    // tags.
    after("clear", 0.667f, [this] { pieceParent()->removeAllChildren(); });
    after("next", 1.0f, [this] { addCoin(); });
}
