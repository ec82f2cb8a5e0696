/*
 * Plays a series of races on screen: the player backs a runner, all of them run, the place is
 * judged, and the game either deals another race or pays. RaceGame holds the rules, the finish
 * times and the places; this layer turns them into action sequences and labels. Control passes
 * along a chain of one-shot timers, from backRunner to startRace, judgeRace and afterJudge, then
 * to nextRace or gameOver. Penguins are picked anew for each race, while a backed kangaroo is kept
 * to the end.
 */
#include "bonus/BonusRaceGameLayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/Recorder.h"
#include "base/Log.h"
#include "bonus/Kangaroo.h"
#include "bonus/PenguinNode.h"
#include "bonus/models/PrizeCounter.h"
#include "data/DataCenter.h"
#include "frame/SoundEffectControl.h"
#include "layout/LayoutReader.h"
#include "nodes/LabelBMFont.h"
#include "nodes/Sprite.h"
#include "scene/Actions.h"
#include "scene/Director.h"

namespace {
SoundEffectControl& sound() { return *SoundEffectControl::SharedSoundEffectControl(); }
constexpr float kSec = 0.001f;  // model times are in ms
constexpr const char* kFont = "gold_font_42pt.fnt";
constexpr const char* kSilver = "silver_font_42pt.fnt";
constexpr const char* kCaption = "screen_caption_font.fnt";

std::string coins(int64_t v) { return DataCenter::groupDigits(std::to_string(v), false); }

// Names for the recorded events; None leaves the switch and shares the final return.
const char* outcomeName(RaceGame::Outcome o) {
    switch (o) {
        case RaceGame::Outcome::NextRace:
            return "next";
        case RaceGame::Outcome::Won:
            return "won";
        case RaceGame::Outcome::Lost:
            return "lost";
        case RaceGame::Outcome::None:
            break;
    }
    return "none";
}
}  // namespace

BonusRaceGameLayer::BonusRaceGameLayer(const Look& look, const BonusContext& services)
    : BonusGameLayer({look.theme, look.gameClass, look.music}, services), m_look(look), m_game(look.kind, 0) {}

bool BonusRaceGameLayer::init() {
    if (!BonusGameLayer::init()) return false;
    // The window size comes first because the grid, the finish spots and the finish line are all
    // measured from it.
    m_win = eng::Director::getInstance()->getWinSize();
    // The constructor made the model with 0 lines; it is replaced here, before anything is dealt,
    // by one for the real line count.
    m_game = RaceGame(m_look.kind, m_lines);
    if (m_look.kind == RaceGame::Kind::Kangaroo) {
        // Each kangaroo's course is the distance drawn on screen. In a window 1024 wide the line
        // is at 764, so runner 0, starting at 150, has 614 to go and runner 1, starting at 170,
        // has 594.
        std::vector<double> courses;
        for (int i = 0; i < RaceGame::runnerCount(m_look.kind); ++i)
            courses.push_back(finishLineX() - kangarooStart(i).x);
        m_game.setCourses(courses);
    }
    // The order matters: showValues and updateLabels write to labels made by buildBoard, and
    // placeRunners reads the runners that dealRace has dealt.
    buildBoard();
    m_game.dealRace();
    placeRunners();
    showValues();
    updateLabels();
    eng::log::info("%s bonus game: bet %lld, %d lines, race 1 dealt", m_look.theme, static_cast<long long>(m_bet),
                   m_lines);
    report("bonus_dealt");
    m_pickOpen = true;
    return true;
}

// Lanes count from 0 and lie 150 apart around the middle, so lane 0 is 375 left of it and lane 5
// is 375 right. Row 0 is at y 155 and row 1 at 247.
eng::Vec2 BonusRaceGameLayer::gridPoint(int row, int lane) const {
    return eng::Vec2(m_win.width / 2 + (static_cast<float>(lane) - 2.5f) * 150.0f, 140.0f + row * 92.0f + 15.0f);
}

// Places count from 1, hence the extra subtraction: place 1 stands in the same column as lane 0.
eng::Vec2 BonusRaceGameLayer::finishSpot(int place) const {
    return eng::Vec2(m_win.width / 2 + (static_cast<float>(place - 1) - 2.5f) * 150.0f, 565.0f);
}

// Each track is 95 lower and starts 20 further right than the one before: runner 2 starts at (190,
// 315).
eng::Vec2 BonusRaceGameLayer::kangarooStart(int i) const {
    return eng::Vec2(150.0f + 20.0f * static_cast<float>(i), 505.0f - 95.0f * static_cast<float>(i));
}

float BonusRaceGameLayer::finishLineX() const { return m_win.width - 260.0f; }

// Gives a default point for an index out of range or a runner whose node could not be made.
eng::Vec2 BonusRaceGameLayer::runnerPosition(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_runners.size() || !m_runners[static_cast<size_t>(i)]) return {};
    return m_runners[static_cast<size_t>(i)]->getPosition();
}

bool BonusRaceGameLayer::onAssignMember(eng::Ref*, const std::string& memberName, eng::Node* node) {
    ENG_LAYOUT_MEMBER("total_win", eng::LabelBMFont, m_total);
    ENG_LAYOUT_MEMBER("bet_num", eng::LabelBMFont, m_betLabel);
    ENG_LAYOUT_MEMBER("guide", eng::LabelBMFont, m_guide);
    ENG_LAYOUT_MEMBER("words4game", eng::LabelBMFont, m_words);
    return false;
}

void BonusRaceGameLayer::buildBoard() {
    // Returns null when the font gives no label, so users of these labels test the pointer before
    // touching it.
    auto label = [this](const std::string& text, const char* font, eng::Vec2 pos, float scale, int z = 5) {
        eng::LabelBMFont* l = eng::LabelBMFont::create(text, font);
        if (!l) return l;
        l->setPosition(pos);
        l->setScale(scale);
        addChild(l, z);
        return l;
    };
    const bool penguin = m_look.kind == RaceGame::Kind::Penguin;
    // The layout delivers its labels through onAssignMember; the other branch makes the same four
    // members by hand, so later code need not know which board is up.
    if (eng::Node* root = readLayout(m_look.layout)) {
        addChild(root, 0);
    } else {
        // Without its layout the race still runs on a plain board.
        eng::log::error("%s bonus game: no layout \"%s\"; a plain board is drawn", m_look.theme, m_look.layout);
        if (eng::Sprite* bg = eng::Sprite::create(m_look.background)) {
            bg->setPosition(eng::Vec2(m_win.width / 2, m_win.height / 2));
            addChild(bg, 0);
        }
        label(m_look.title, kFont, eng::Vec2(m_win.width / 2, 730), 0.9f);
        m_guide = label(penguin ? "PICK A PENGUIN FOR THIS RACE" : "PICK THE KANGAROO THAT RUNS FOR YOU", kCaption,
                        eng::Vec2(m_win.width / 2, 690), 1.0f);
        label("TOTAL", kCaption, eng::Vec2(130, 90), 1.0f);
        m_total = label("0", kFont, eng::Vec2(130, 50), 0.8f);
        label("BET", kCaption, eng::Vec2(m_win.width - 130, 90), 1.0f);
        m_betLabel = label("0", kSilver, eng::Vec2(m_win.width - 130, 50), 0.8f);
        m_words = label("", kFont, eng::Vec2(m_win.width / 2, 384), 1.2f, 50);
    }
    if (m_words) m_words->setZOrder(50);
    const int n = RaceGame::runnerCount(m_look.kind);
    for (int p = 1; p <= n; ++p) {
        // Penguin places are labelled above their finish spots. Kangaroo places are listed down
        // the right edge, level with the tracks: the value beside a track belongs to a place, not
        // to the kangaroo running there.
        const eng::Vec2 at =
            penguin ? finishSpot(p) + eng::Vec2(0, 52) : eng::Vec2(m_win.width - 110, kangarooStart(p - 1).y);
        if (penguin) {
            if (eng::Sprite* pad = eng::Sprite::create("race_finish_pad.png")) {
                pad->setPosition(finishSpot(p));
                addChild(pad, 2);
            }
        }
        label(std::to_string(p) + (p == 1   ? "ST"
                                   : p == 2 ? "ND"
                                   : p == 3 ? "RD"
                                            : "TH"),
              kCaption, at + eng::Vec2(0, 28), 0.9f);
        // A null label is pushed too, which keeps index p - 1 equal to place p for showValues.
        m_valueLabels.push_back(label("0", kFont, at - eng::Vec2(0, 6), 0.6f));
    }
    // The four races, lit as they are won.
    for (int k = 0; k < RaceGame::kRaces; ++k) {
        if (eng::Sprite* mark = eng::Sprite::create("race_marker.png")) {
            mark->setPosition(eng::Vec2(70.0f + 60.0f * static_cast<float>(k), 725.0f));
            mark->setOpacity(110);
            addChild(mark, 4);
            m_raceMarks.push_back(mark);
        }
    }
    if (!penguin) {
        if (eng::Sprite* line = eng::Sprite::create("race_finish_line.png")) {
            line->setPosition(eng::Vec2(finishLineX() + 40, 315));
            addChild(line, 2);
        }
    }
}

// Replaces all runner nodes with new ones for the dealt race. Entry i of m_runners must stay
// runner i of the model, since taps, runs and judging use one index for both.
void BonusRaceGameLayer::placeRunners() {
    for (RaceRunnerNode* r : m_runners)
        if (r) r->removeFromParent();
    m_runners.clear();
    const std::vector<RaceGame::Runner>& rs = m_game.runners();
    for (size_t i = 0; i < rs.size(); ++i) {
        // The cast gives both branches of the conditional a common type; two different derived
        // pointers would not compile.
        RaceRunnerNode* node =
            m_look.kind == RaceGame::Kind::Penguin ? static_cast<RaceRunnerNode*>(new PenguinNode()) : new Kangaroo();
        // Kangaroos at half size, one to a track.
        if (!node->initWith(m_look.runnerPicture, m_look.kind == RaceGame::Kind::Penguin ? 1.0f : 0.5f)) {
            delete node;
            // A null holds the slot of a runner that failed to load, so those after it keep their
            // numbers; the race is still run and judged by the model.
            m_runners.push_back(nullptr);
            continue;
        }
        node->autorelease();
        node->setPosition(m_look.kind == RaceGame::Kind::Penguin ? gridPoint(0, rs[i].lane)
                                                                 : kangarooStart(static_cast<int>(i)));
        node->setTag(static_cast<int>(i));
        // Lower tracks have higher indices and so are drawn over the ones above them.
        addChild(node, 10 + (m_look.kind == RaceGame::Kind::Kangaroo ? static_cast<int>(i) : 0));
        m_runners.push_back(node);
        node->setScale(0.2f);
        node->runAction(eng::ScaleTo::create(0.3f, 1.0f));
    }
}

// Shows what each place pays in the current race, so it has to run again after every dealRace.
void BonusRaceGameLayer::showValues() {
    const int n = RaceGame::runnerCount(m_look.kind);
    for (int p = 1; p <= n && static_cast<size_t>(p - 1) < m_valueLabels.size(); ++p) {
        eng::LabelBMFont* l = m_valueLabels[static_cast<size_t>(p - 1)];
        if (!l) continue;
        l->setString(coins(RaceGame::placeValue(m_look.kind, m_game.race(), p, m_lines)));
        // Places that end the game show in silver.
        l->setFntFile(p > m_game.threshold() ? kSilver : kFont);
    }
    for (size_t k = 0; k < m_raceMarks.size(); ++k) {
        // Marks count from 0 and races from 1: during race 3, marks 0 and 1 count as run.
        const bool run = static_cast<int>(k) < m_game.race() - 1;
        auto* mark = static_cast<eng::Sprite*>(m_raceMarks[k]);
        // A penguin race once run is stamped; the races left stay gold.
        if (m_look.kind == RaceGame::Kind::Penguin)
            mark->setTexture(run ? "penguin_failed.png" : "race_marker.png");
        // The condition groups as (run or penguin): penguin marks are always fully opaque,
        // kangaroo marks only once their race is run.
        mark->setOpacity(run || m_look.kind == RaceGame::Kind::Penguin ? 255 : 110);
    }
}

// The total shown is in multiples of the bet; the bet itself is applied in gameOver.
void BonusRaceGameLayer::updateLabels() {
    if (m_total) m_total->setString(coins(m_game.total()));
    if (m_betLabel) {
        m_betLabel->setString(coins(m_bet));
        m_betLabel->setScale(0.8f * PrizeCounter::scaleFor(m_bet));
    }
}

// The touch is claimed even when it hits no runner.
bool BonusRaceGameLayer::ccTouchBegan(eng::Touch* touch) {
    tapAt(touch->getLocation());
    return true;
}

void BonusRaceGameLayer::keyPressed(eng::KeyCode key) {
    if (key != eng::KeyCode::Enter && key != eng::KeyCode::Space) return;
    if (m_resultShown) {
        onPressOK();
        return;
    }
    // The keyboard backs the middle runner: with six runners that is index 3, the fourth.
    if (m_pickOpen) backRunner(RaceGame::runnerCount(m_look.kind) / 2);
}

// Runners are tried in index order, so where two overlap the lower index is taken.
bool BonusRaceGameLayer::tapAt(const eng::Vec2& point) {
    if (!m_pickOpen) return false;
    for (size_t i = 0; i < m_runners.size(); ++i)
        if (m_runners[i] && m_runners[i]->hits(point)) return backRunner(static_cast<int>(i));
    return false;
}

bool BonusRaceGameLayer::backRunner(int runner) {
    // The model may refuse the runner; nothing has changed by then, and the pick stays open. Its
    // consent also comes before the index is used on m_runners.
    if (!m_pickOpen || !m_game.back(runner)) return false;
    // Closed at once, not when the race starts, so that a second tap during kStartDelay cannot
    // back another runner.
    m_pickOpen = false;
    if (m_guide) m_guide->setVisible(false);
    if (RaceRunnerNode* r = m_runners[static_cast<size_t>(runner)]) r->setBacked(true);
    sound().playEffectMusic("sound_slots_click.mp3");
    eng::log::info("%s bonus game: race %d, runner %d backed", m_look.theme, m_game.race(), runner + 1);
    if (eng::isRecording())
        eng::recordEvent("bonus_pick",
                         nlohmann::json{{"theme", m_look.theme}, {"race", m_game.race()}, {"runner", runner + 1}});
    scheduleOnce(
        "start", [this](float) { startRace(); }, kStartDelay);
    return true;
}

void BonusRaceGameLayer::startRace() {
    // The slowest finish time in the model sets when to judge, and runners without a node count
    // too.
    int last = 0;
    for (size_t i = 0; i < m_runners.size(); ++i) {
        if (m_look.kind == RaceGame::Kind::Penguin)
            runPenguin(static_cast<int>(i));
        else
            runKangaroo(static_cast<int>(i));
        last = std::max(last, m_game.runners()[i].finishMs);
    }
    // The penguin tail is as long as the final hop to the finish spot. For kangaroos, a slowest
    // finish of 5000 ms puts the judging at 5.0 + 0.6 + 0.2 = 5.8 seconds.
    const int tail = m_look.kind == RaceGame::Kind::Penguin ? RaceGame::kCrouchMs + RaceGame::kHopMs : 600;
    scheduleOnce(
        "judge", [this](float) { judgeRace(); }, static_cast<float>(last + tail) * kSec + 0.2f);
}

// Queues the whole race as one sequence: a crouch and a jump for each step, a pause where the
// model has one, then the hop to the finish.
void BonusRaceGameLayer::runPenguin(int i) {
    RaceRunnerNode* node = m_runners[static_cast<size_t>(i)];
    if (!node) return;
    const RaceGame::Runner& r = m_game.runners()[static_cast<size_t>(i)];
    const bool backed = i == m_game.backed();
    std::vector<eng::FiniteTimeAction*> seq;
    auto hop = [&](eng::Vec2 to) {
        seq.push_back(eng::DelayTime::create(RaceGame::kCrouchMs * kSec));
        // Only the backed penguin is heard, otherwise the jump sounds of the whole field would
        // overlap.
        if (backed) seq.push_back(eng::CallFunc::create([] { sound().playEffectMusic("sound_penguin_jump.mp3"); }));
        seq.push_back(eng::JumpTo::create(RaceGame::kHopMs * kSec, to, 26, 1));
    };
    for (size_t s = 0; s < r.steps.size(); ++s) {
        hop(gridPoint(r.steps[s].row, r.steps[s].lane));
        if (s < r.pauses.size() && r.pauses[s]) seq.push_back(eng::DelayTime::create(RaceGame::kPauseMs * kSec));
    }
    // The k-th to get there takes finish spot k.
    hop(finishSpot(r.place));
    node->runAction(eng::Sequence::create(seq));
}

void BonusRaceGameLayer::runKangaroo(int i) {
    RaceRunnerNode* node = m_runners[static_cast<size_t>(i)];
    if (!node) return;
    const RaceGame::Runner& r = m_game.runners()[static_cast<size_t>(i)];
    const bool backed = i == m_game.backed();
    std::vector<eng::FiniteTimeAction*> seq;
    const float finish = finishLineX();
    // The position is tracked by hand because all leaps are queued before the first one moves the
    // node.
    float x = kangarooStart(i).x;
    for (const RaceGame::Leap& l : r.leaps) {
        seq.push_back(eng::DelayTime::create(RaceGame::kLeapLeadMs * kSec));
        if (backed) seq.push_back(eng::CallFunc::create([] { sound().playEffectMusic("sound_penguin_jump.mp3"); }));
        // No leap goes beyond 40 past finishLineX, which is where the line is drawn. One that is
        // cut short gets a matching share of its time, keeping its speed: with 40 left of a 100
        // leap, part is 0.4 and a 300 ms move takes 120 ms.
        const float to = std::min(finish + 40.0f, x + static_cast<float>(l.distance));
        const float part = to >= finish + 40.0f ? (to - x) / static_cast<float>(l.distance) : 1.0f;
        seq.push_back(eng::JumpBy::create(l.moveMs * kSec * part, eng::Vec2(to - x, 0), 60, 1));
        x = to;
        if (l.rest) seq.push_back(eng::DelayTime::create(RaceGame::kRestMs * kSec));
    }
    node->runAction(eng::Sequence::create(seq));
}

void BonusRaceGameLayer::judgeRace() {
    // Place, race and threshold are read before judge() changes the model, so the sound, log and
    // record below describe the race just run.
    const int place = m_game.backedPlace();
    const int race = m_game.race();
    const int threshold = m_game.threshold();
    for (size_t i = 0; i < m_runners.size(); ++i)
        if (m_runners[i]) {
            // Stops any movement still going on, so that the runners stand still while places are
            // shown. Every kangaroo shows its place, but among penguins only the backed one does.
            m_runners[i]->stopAllActions();
            if (m_look.kind == RaceGame::Kind::Kangaroo) m_runners[i]->showPlace(m_game.runners()[i].place);
        }
    if (RaceRunnerNode* b = m_runners[static_cast<size_t>(m_game.backed())]) b->showPlace(place);
    const RaceGame::Outcome o = m_game.judge();
    const int64_t value = RaceGame::placeValue(m_look.kind, race, place, m_lines);
    sound().playEffectMusic(place <= threshold ? "sound_penguin_win.mp3" : "sound_penguin_fail.mp3");
    if (m_look.kind == RaceGame::Kind::Penguin && place <= threshold) {
        // The pad of a penguin that goes on to the next race flashes.
        eng::LayoutReader reader;
        if (eng::Node* flash = reader.readNodeGraphFromFile("PenguinWin.ccbi")) {
            flash->setPosition(finishSpot(place));
            addChild(flash, 3);  // over the pad, under its penguin and labels
        } else {
            eng::log::error("%s bonus game: no \"PenguinWin.ccbi\"; the pad does not flash", m_look.theme);
        }
    }
    eng::log::info("%s bonus game: race %d, backed runner in place %d (needs %d): %lld, total %lld", m_look.theme, race,
                   place, threshold, static_cast<long long>(value), static_cast<long long>(m_game.total()));
    if (eng::isRecording()) {
        nlohmann::json order = nlohmann::json::array();
        // Runners are recorded from 1, as in the bonus_pick event.
        for (int r : m_game.order()) order.push_back(r + 1);
        eng::recordEvent("bonus_race", nlohmann::json{{"theme", m_look.theme},
                                                      {"race", race},
                                                      {"place", place},
                                                      {"value", value},
                                                      {"order", order},
                                                      {"outcome", outcomeName(o)},
                                                      {"total", m_game.total()}});
    }
    // Set now rather than in gameOver, so the game already counts as over during the kJudgeDelay
    // wait.
    if (m_game.ended()) m_over = true;
    scheduleOnce(
        "after", [this, o](float) { afterJudge(o); }, kJudgeDelay);
}

// The new total reaches the board only here, kJudgeDelay after the model counted it. Won and Lost
// both end in gameOver; only NextRace goes on.
void BonusRaceGameLayer::afterJudge(RaceGame::Outcome outcome) {
    updateLabels();
    if (outcome == RaceGame::Outcome::Won && m_words) m_words->setString("YOU WIN!!!");
    if (outcome != RaceGame::Outcome::NextRace) {
        gameOver();
        return;
    }
    if (m_words) m_words->setString("NEXT RACE");
    for (RaceRunnerNode* r : m_runners)
        if (r) r->runAction(eng::FadeOut::create(0.5f));
    scheduleOnce(
        "next", [this](float) { nextRace(); }, kNextDelay);
}

void BonusRaceGameLayer::nextRace() {
    if (m_words) m_words->setString("");
    // Dealt first, because the values, the runners and the report below all read the new race.
    m_game.dealRace();
    showValues();
    // Penguins get new nodes and a new pick, and the game then waits for the player.
    if (m_look.kind == RaceGame::Kind::Penguin) {
        placeRunners();
        if (m_guide) m_guide->setVisible(true);
        m_pickOpen = true;
        report("bonus_dealt");
        return;
    }
    // The same kangaroos go back to their starts; the one backed runs again.
    for (size_t i = 0; i < m_runners.size(); ++i) {
        RaceRunnerNode* r = m_runners[i];
        if (!r) continue;
        r->hidePlace();
        r->setPosition(kangarooStart(static_cast<int>(i)));
        r->setOpacity(255);
        // Brings back the kangaroos that afterJudge faded out.
        r->runAction(eng::FadeIn::create(0.5f));
        r->setBacked(static_cast<int>(i) == m_game.backed());
    }
    report("bonus_dealt");
    // Kangaroo races start by themselves; m_pickOpen stays false, so the first choice stands for
    // the whole game.
    scheduleOnce(
        "start", [this](float) { startRace(); }, 1.0f);
}

void BonusRaceGameLayer::gameOver() {
    m_over = true;
    m_pickOpen = false;
    // The total is multiplied by the bet: a total of 30 at a bet of 100 pays 3000. The prize is
    // fixed before the result timer starts, so it does not depend on the result layer being shown.
    m_prize = m_game.prize(m_bet);
    fixPrize(m_prize);
    eng::log::info("%s bonus game over: total %lld x bet %lld = %lld", m_look.theme,
                   static_cast<long long>(m_game.total()), static_cast<long long>(m_bet),
                   static_cast<long long>(m_prize));
    report("bonus_over");
    sound().playEffectMusic("sound_penguin_lastwin.mp3");
    scheduleOnce(
        "result", [this](float) { showResultLayer(m_prize); }, kResultDelay);
}

void BonusRaceGameLayer::report(const char* event, int, RaceGame::Outcome) const {
    if (!eng::isRecording()) return;
    nlohmann::json fields = {{"race", m_game.race()}};
    // Compared as a std::string, since == on two char pointers would compare addresses. A deal
    // reports the values at stake; any other event reports the standing of the game.
    if (std::string(event) == "bonus_dealt") {
        nlohmann::json values = nlohmann::json::array();
        for (int p = 1; p <= RaceGame::runnerCount(m_look.kind); ++p)
            values.push_back(RaceGame::placeValue(m_look.kind, m_game.race(), p, m_lines));
        fields["values"] = values;
        fields["threshold"] = m_game.threshold();
    } else {
        fields["total"] = m_game.total();
        fields["earned"] = m_game.earned();
        fields["prize"] = m_prize;
        fields["won"] = m_game.won();
    }
    record(event, fields);
}
