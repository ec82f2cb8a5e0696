/*
 * Plays a card game in which a tap turns one card and the model decides what it means. tapPiece()
 * shuts input and flips the card; trunOver() opens it in the model and posts a notification, which
 * getCoinType() answers by reopening input, ending the game or gathering the cards. A further deal
 * then runs through cardMove(), addCoin(), shuffleCard(), dealCard() and dealOver(). Cards are
 * found by tag, kFirstTag plus their index in the model.
 */
#include "bonus/CardDealLayer.h"

#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "bonus/BonusCardNode.h"
#include "frame/SoundEffectControl.h"
#include "nodes/LabelBMFont.h"
#include "scene/Actions.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
}  // namespace

CardDealLayer::CardDealLayer(const Look& look, CardDealGame::Kind kind, const BonusContext& services)
    : BonusTapGameLayer(look, services), m_game(kind) {}

bool CardDealLayer::build() {
    if (static_cast<int>(positions().size()) < CardDealGame::kCards) {
        eng::log::error("%s bonus game: \"coin_parent\" marks %zu card slots, not %d", look().theme, positions().size(),
                        CardDealGame::kCards);
        // A false result makes init() close the game without a prize.
        return false;
    }
    m_game.start();
    addCoin();
    return true;
}

BonusCardNode* CardDealLayer::card(int i) const {
    // Gives null when no card carries the tag, as after cardMove() has cleared the tags, so
    // callers test the result.
    return pieceParent() ? dynamic_cast<BonusCardNode*>(pieceParent()->getChildByTag(kFirstTag + i)) : nullptr;
}

void CardDealLayer::onEnter() {
    BonusTapGameLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, kNotification, [this](eng::Ref* o) {
        // trunOver() posts the card itself, so its type is read from it here; an object that is no
        // card is ignored.
        if (auto* c = dynamic_cast<BonusCardNode*>(o)) getCoinType(c->type());
    });
}

void CardDealLayer::cardSound() { sound().playEffectMusic("sound_zeus_bonus_game_card.mp3"); }

void CardDealLayer::addCoin() {
    const CardDealGame::Tables& t = CardDealGame::tables(m_game.kind());
    const int deal = m_game.dealNumber();
    for (int i = 0; i < CardDealGame::kCards; ++i) {
        BonusCardNode* c = makeCard();
        const int type = m_game.cards()[static_cast<size_t>(i)];
        // The type doubles as the index into the value table, so it has to lie within that table.
        c->setType(type, t.value[static_cast<size_t>(type)]);
        c->setTag(kFirstTag + i);
        // The first deal lies in its own slots at once; later deals start as one stack, which
        // shuffleCard() and dealCard() spread out.
        c->setPosition(slot(deal == 0 ? i : kStackSlot));
        pieceParent()->addChild(c, 100);
    }
    record("bonus_dealt", {{"deal", deal}, {"cards", m_game.cards()}});
    eng::log::info("%s bonus game: deal %d laid out", look().theme, deal + 1);
    if (deal == 0) {
        openInput();
        return;
    }
    // From here input stays shut through the whole animation, until dealOver() opens it.
    closeInput();
    m_dealing = true;
    shuffleCard();
}

bool CardDealLayer::tapPiece(eng::Vec2 point) {
    for (int i = 0; i < CardDealGame::kCards; ++i) {
        BonusCardNode* c = card(i);
        // checkPoint() has to come last because a hit disables the card; asked earlier, it would
        // use up a card that the other tests then refuse.
        if (!c || c->isFaceUp() || m_game.isOpen(i) || !c->checkPoint(point)) continue;
        closeInput();
        // The turning card is drawn above its neighbours until trunOver() puts it back to 100.
        c->setZOrder(9999);
        cardSound();
        c->flip([this, i] { trunOver(i); });
        return true;
    }
    return false;
}

void CardDealLayer::trunOver(int i) {
    BonusCardNode* c = card(i);
    // Read before open(), which may move the model on to the next deal, so the record names the
    // deal this card belonged to.
    const int deal = m_game.dealNumber();
    const CardDealGame::Open o = m_game.open(i);
    if (!c || o.status == CardDealGame::Status::Ignored) return;
    c->setZOrder(100);
    record("bonus_pick", {{"deal", deal},
                          {"card", i + 1},
                          {"card_type", o.type},
                          {"value", o.value},
                          {"ended", o.status == CardDealGame::Status::Ended}});
    eng::log::info("%s bonus game: deal %d card %d is type %d (%d)", look().theme, deal + 1, i + 1, o.type, o.value);
    auto post = [c] { eng::NotificationCenter::getInstance()->postNotification(kNotification, c); };
    // For these two types the notification is handed to pulse() as its callback; other cards post
    // at once.
    if (o.type == CardDealGame::kBomb || o.type == CardDealGame::kNextDeal) {
        sound().playEffectMusic("sound_select_jar.mp3");
        c->pulse(post);
    } else {
        post();
    }
}

void CardDealLayer::getCoinType(int type) {
    if (isOver()) return;
    setLabel(m_number, m_game.sum());
    // The plate follows the running sum, so the player sees what it pays.
    setLabel(m_winNum, m_game.sum());
    setLabel(m_totalNum, m_game.sum() * bet());
    if (type == CardDealGame::kBomb) {
        sound().playEffectMusic("sound_vat_bomb.mp3");
        // The final amount comes from paidSum(), which takes the line count into account, so the
        // labels switch from the running sum to what is paid.
        const int64_t paid = m_game.paidSum(lineCount());
        setLabel(m_number, paid);
        const int64_t total = m_game.prize(lineCount(), bet());
        setLabel(m_winNum, paid);
        setLabel(m_totalNum, total);
        record("bonus_over", {{"sum", m_game.sum()}, {"paid_sum", paid}, {"prize", total}});
        eng::log::info("%s bonus game over: %lld x bet %lld = %lld", look().theme, static_cast<long long>(paid),
                       static_cast<long long>(bet()), static_cast<long long>(total));
        finish(total, kEndDelay);
        return;
    }
    if (type == CardDealGame::kNextDeal) {
        // The model has laid out the next deal; the screen gathers the old one.
        for (int i = 0; i < CardDealGame::kCards; ++i) {
            BonusCardNode* c = card(i);
            // The callback is empty because the model already holds the next deal: running
            // trunOver() here would open cards of that one.
            if (c && c->isFaceUp()) c->flip([] {});
        }
        after("move", 0.5f, [this] { cardMove(); });
        return;
    }
    // An amount card leaves the deal in play, so the next card may be tapped.
    openInput();
}

void CardDealLayer::cardMove() {
    m_dealing = true;
    cardSound();
    for (int i = 0; i < CardDealGame::kCards; ++i) {
        BonusCardNode* c = card(i);
        if (!c) continue;
        c->setTag(-1);  // the old deal's cards make way for the new one at once
        c->runAction(eng::Sequence::create(eng::MoveTo::create(kMove, slot(kStackSlot)), eng::RemoveSelf::create()));
    }
    // The wait equals the cards' travel time, so the new deal appears as the old cards reach the
    // stack.
    after("deal", kMove, [this] { addCoin(); });
}

void CardDealLayer::shuffleCard() {
    BonusCardNode* a = card(5);
    BonusCardNode* b = card(4);
    if (!a || !b) return;
    // Builds six moves that alternate between two slots and end on the second: steps(3, 4) visits
    // 3, 4, 3, 4, 3, 4.
    auto steps = [this](int from, int to) {
        std::vector<eng::FiniteTimeAction*> v;
        for (int k = 0; k < 6; ++k) {
            v.push_back(eng::CallFunc::create([this] { cardSound(); }));
            v.push_back(eng::MoveTo::create(kShuffleStep, slot(k % 2 == 0 ? from : to)));
        }
        return v;
    };
    a->runAction(eng::Sequence::create(steps(3, 4)));
    std::vector<eng::FiniteTimeAction*> second = steps(5, 4);
    // Only the second card carries the follow-up, so dealCard() runs once, after that card's six
    // moves.
    second.push_back(eng::CallFunc::create([this] { dealCard(); }));
    b->runAction(eng::Sequence::create(second));
}

void CardDealLayer::dealCard() {
    // Each card leaves as the one before it arrives: card 0 at once, card 3 after 3 x kMove. Card
    // 5 follows at 4 x kMove, so dealOver() comes at 5 x kMove.
    for (int i = 0; i < 4; ++i) {
        if (BonusCardNode* c = card(i))
            c->runAction(eng::Sequence::create(eng::DelayTime::create(i * kMove),
                                               eng::CallFunc::create([this] { cardSound(); }),
                                               eng::MoveTo::create(kMove, slot(i))));
    }
    if (BonusCardNode* c = card(4)) c->setPosition(slot(kStackSlot));
    if (BonusCardNode* c = card(5))
        c->runAction(
            eng::Sequence::create(eng::DelayTime::create(4 * kMove), eng::CallFunc::create([this] { cardSound(); }),
                                  eng::MoveTo::create(kMove, slot(5)), eng::CallFunc::create([this] { dealOver(); })));
}

void CardDealLayer::dealOver() {
    m_dealing = false;
    // A game that has ended meanwhile keeps its input shut.
    if (!isOver()) openInput();
}
