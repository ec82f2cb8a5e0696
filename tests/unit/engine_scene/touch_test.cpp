/*
 * Feeds touches and keys straight into dispatchers, without a running scene, and compares the
 * callbacks that come out with expected lists. Touch handlers write to the shared g_log, while
 * keyboard delegates write to a list owned by the test. The touch part checks who is asked first,
 * who can stop a touch and who is owed its later events. The keyboard part checks that down, press
 * and up stay paired when delegates claim keys, come and go, or dispatch keys themselves.
 */
#include <memory>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Touch.h"

using namespace eng;

namespace {
std::vector<std::string> g_log;

// Logs its callbacks as "name:event". The claims flag becomes the answer to ccTouchBegan, which
// decides whether this handler gets the rest of that touch. The "std-" entries come from the
// callbacks used for standard delegates, so the log shows which route a touch took.
struct Handler : TouchDelegate {
    std::string name;
    bool claims;
    explicit Handler(std::string n, bool c = true) : name(std::move(n)), claims(c) {}
    bool ccTouchBegan(Touch*) override {
        g_log.push_back(name + ":began");
        return claims;
    }
    void ccTouchMoved(Touch*) override { g_log.push_back(name + ":moved"); }
    void ccTouchEnded(Touch*) override { g_log.push_back(name + ":ended"); }
    void ccTouchesBegan(const std::vector<Touch*>&) override { g_log.push_back(name + ":std-began"); }
    void ccTouchesEnded(const std::vector<Touch*>&) override { g_log.push_back(name + ":std-ended"); }
};
}  // namespace

// Each row registers handlers in the order given and sends one touch down and up. A touch is
// stopped only by a handler that both claims and swallows: in the second row the shield swallows
// but does not claim, so the menu still gets the touch and the shield gets no end. Targeted
// handlers come before standard ones, for the end as well as the start.
TEST(TouchDispatch, PriorityOrderSwallowingAndStandardHandlers) {
    struct Reg {
        const char* name;
        int priority;
        bool swallows;
        bool claims;
        // Chooses the kind of registration; for a standard one the swallows flag is not used.
        bool targeted;
    };
    struct Case {
        const char* what;
        std::vector<Reg> regs;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"lower priority first, swallow stops the rest",
         {{"menu", -128, true, true, true}, {"shield", -180, true, true, true}, {"std", 0, false, true, false}},
         {"shield:began", "shield:ended"}},
        {"a handler that does not claim lets it through",
         {{"menu", -128, true, true, true}, {"shield", -180, true, false, true}},
         {"shield:began", "menu:began", "menu:ended"}},
        {"equal priority: the later registration first",
         {{"first", 0, false, true, true}, {"second", 0, false, true, true}},
         {"second:began", "first:began", "second:ended", "first:ended"}},
        {"claimed but not swallowed reaches standard handlers",
         {{"t", 0, false, true, true}, {"std", 0, false, true, false}},
         {"t:began", "std:std-began", "t:ended", "std:std-ended"}},
    };
    for (const Case& c : cases) {
        TouchDispatcher td;
        // The dispatcher is given raw pointers, so the handlers are allocated one by one: their
        // addresses hold when the vector grows.
        std::vector<std::unique_ptr<Handler>> hs;
        for (const Reg& r : c.regs) {
            hs.push_back(std::make_unique<Handler>(r.name, r.claims));
            if (r.targeted) td.addTargetedDelegate(hs.back().get(), r.priority, r.swallows);
            else td.addStandardDelegate(hs.back().get(), r.priority);
        }
        g_log.clear();
        td.touchBegan(1, {10, 10});
        td.touchEnded(1, {10, 10});
        EXPECT_EQ(g_log, c.expected) << c.what;
    }
}

// Neither handler swallows, so both are asked at the start; the one that returns false is then
// left out of the move and the end.
TEST(TouchDispatch, OnlyClaimingHandlersGetMovesAndEnds) {
    TouchDispatcher td;
    Handler yes("yes"), no("no", false);
    td.addTargetedDelegate(&yes, 0, false);
    td.addTargetedDelegate(&no, 1, false);
    g_log.clear();
    td.touchBegan(7, {1, 1});
    td.touchMoved(7, {2, 2});
    td.touchEnded(7, {3, 3});
    EXPECT_EQ(g_log, (std::vector<std::string>{"yes:began", "no:began", "yes:moved", "yes:ended"}));
}

TEST(TouchDispatch, RegistrationChangesDuringDispatchAreSafe) {
    TouchDispatcher td;
    // Changes the registrations from inside a dispatch: it takes itself out while its own callback
    // is still running and adds another handler with a much earlier priority. Returning false
    // leaves the touch unclaimed.
    struct SelfRemover : Handler {
        TouchDispatcher* td;
        Handler* extra;
        SelfRemover(TouchDispatcher* t, Handler* e) : Handler("remover"), td(t), extra(e) {}
        bool ccTouchBegan(Touch* t) override {
            Handler::ccTouchBegan(t);
            td->removeDelegate(this);
            td->addTargetedDelegate(extra, -1000, true);
            return false;
        }
    };
    Handler extra("extra"), after("after");
    SelfRemover remover(&td, &extra);
    td.addTargetedDelegate(&after, 10, false);
    td.addTargetedDelegate(&remover, 0, false);
    g_log.clear();
    td.touchBegan(1, {0, 0});
    td.touchEnded(1, {0, 0});
    // The new handler waits for the next touch; the remover is gone after it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"remover:began", "after:began", "after:ended"}));
    g_log.clear();
    td.touchBegan(2, {0, 0});
    // Now it is asked first, and since it claims and swallows, "after" hears nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"extra:began"}));
}

TEST(KeyDispatch, KeyNamesOfScripts) {
    // The script name "escape" shares a key code with the back key.
    EXPECT_EQ(keyCodeFromName("escape"), KeyCode::Back);
    EXPECT_EQ(keyCodeFromName("space"), KeyCode::Space);
    EXPECT_EQ(keyCodeFromName("up"), KeyCode::Up);
    EXPECT_EQ(keyCodeFromName("a"), KeyCode::A);
    EXPECT_EQ(keyCodeFromName("t"), KeyCode::T);
    // Only the letters a screen uses have names.
    EXPECT_EQ(keyCodeFromName("b"), KeyCode::Unknown);
    EXPECT_EQ(keyCodeFromName("nonsense"), KeyCode::Unknown);
}

namespace {
// Logs every keyboard callback as "name:what"; the press callbacks too.
struct Keys : KeyboardDelegate {
    std::string name;
    // Returned by keyClaimed. Tests change it between dispatches to act as a dialog that starts or
    // stops taking keys.
    bool claims = false;
    // Not owned; the list has to outlive the delegate.
    std::vector<std::string>* log;
    Keys(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void keyBackClicked() override { log->push_back(name + ":back"); }
    void keyPressed(KeyCode) override { log->push_back(name + ":pressed"); }
    void keyDown(KeyCode) override { log->push_back(name + ":down"); }
    void keyUp(KeyCode) override { log->push_back(name + ":up"); }
    bool keyClaimed(KeyCode) override { return claims; }
};

// A delegate written before keys had a down and an up.
struct PressOnly : KeyboardDelegate {
    std::vector<KeyCode> pressed;
    int backs = 0;
    // keyDown, keyUp and keyClaimed are left to the base class, so this type shows that a delegate
    // without them still gets its presses.
    void keyPressed(KeyCode k) override { pressed.push_back(k); }
    void keyBackClicked() override { ++backs; }
};
}  // namespace

TEST(KeyDispatch, AKeyGoesDownIsPressedAndComesUpAndOlderDelegatesStillGetThePress) {
    std::vector<std::string> log;
    KeyboardDispatcher kd;
    Keys a("a", &log);
    PressOnly old;
    kd.addDelegate(&a);
    kd.addDelegate(&old);

    // dispatchKey is a whole tap: down, press and up in one call. For Back the press arrives as
    // keyBackClicked in place of keyPressed, so the older delegate counts one back and stores only
    // Space.
    kd.dispatchKey(KeyCode::Space);
    kd.dispatchKey(KeyCode::Back);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:pressed", "a:up", "a:down", "a:back", "a:up"}));
    EXPECT_EQ(old.pressed, (std::vector<KeyCode>{KeyCode::Space}));
    EXPECT_EQ(old.backs, 1);

    // A hold: the press comes with the down, once, and the up later.
    log.clear();
    kd.dispatchKeyDown(KeyCode::Up);
    EXPECT_TRUE(kd.isKeyDown(KeyCode::Up));
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:pressed"}));
    kd.dispatchKeyUp(KeyCode::Up);
    EXPECT_FALSE(kd.isKeyDown(KeyCode::Up));
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:pressed", "a:up"}));
    // Space from the first tap and Up from the hold; the release added nothing.
    EXPECT_EQ(old.pressed.size(), 2u);

    // Up without a down (it went down before the window had the focus).
    log.clear();
    kd.dispatchKeyUp(KeyCode::Left);
    EXPECT_TRUE(log.empty());

    // Two keys that both read as Other: one down, a press each, one up
    // once both are released.
    kd.dispatchKeyDown(KeyCode::Other);
    kd.dispatchKeyDown(KeyCode::Other);
    kd.dispatchKeyUp(KeyCode::Other);
    // One of the two is still held. The dispatcher must remember how many downs it had for a code,
    // not just whether there was one.
    EXPECT_TRUE(kd.isKeyDown(KeyCode::Other));
    kd.dispatchKeyUp(KeyCode::Other);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:pressed", "a:pressed", "a:up"}));
}

TEST(KeyDispatch, TheUpGoesWhereTheDownWentEvenWhenClaimsOrDelegatesChangeMeanwhile) {
    std::vector<std::string> log;
    KeyboardDispatcher kd;
    Keys screen("screen", &log), dialog("dialog", &log);
    kd.addDelegate(&screen);
    kd.dispatchKeyDown(KeyCode::Space);
    // A dialog opens during the hold and claims keys: the screen still
    // gets its up, the dialog (which never saw the down) does not.
    dialog.claims = true;
    kd.addDelegate(&dialog);
    kd.dispatchKeyUp(KeyCode::Space);
    EXPECT_EQ(log, (std::vector<std::string>{"screen:down", "screen:pressed", "screen:up"}));

    log.clear();
    kd.dispatchKey(KeyCode::Enter);
    // Screen was added first, yet gets nothing: a claim by the dialog keeps the key from it.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:down", "dialog:pressed", "dialog:up"}));

    // A delegate that goes away during a hold is not told of the up: it may
    // be gone. Here it is destroyed for real, so a stale call would show.
    log.clear();
    // With the claim off, the next key reaches the three delegates in the order they were added.
    dialog.claims = false;
    auto gone = std::make_unique<Keys>("gone", &log);
    kd.addDelegate(gone.get());
    kd.dispatchKeyDown(KeyCode::Down);
    kd.removeDelegate(gone.get());
    gone.reset();
    kd.dispatchKeyUp(KeyCode::Down);
    // All three saw the down, but the up goes only to the two still registered.
    EXPECT_EQ(log, (std::vector<std::string>{"screen:down", "screen:pressed", "dialog:down", "dialog:pressed",
                                             "gone:down", "gone:pressed", "screen:up", "dialog:up"}));
}

TEST(KeyDispatch, HandlersMayRemoveDelegatesAndDispatchKeysThemselves) {
    std::vector<std::string> log;
    KeyboardDispatcher kd;
    // On its down, the first one removes the second (a screen closing a
    // dialog) and taps Enter (a nested dispatch).
    struct Closer : Keys {
        KeyboardDispatcher* kd = nullptr;
        KeyboardDelegate* victim = nullptr;
        using Keys::Keys;
        void keyDown(KeyCode k) override {
            Keys::keyDown(k);
            // keyDown also runs for the nested Enter. Without this check each Enter would dispatch
            // another one, without end.
            if (k != KeyCode::Space) return;
            kd->removeDelegate(victim);
            kd->dispatchKey(KeyCode::Enter);
        }
    };
    Closer closer("closer", &log);
    Keys victim("victim", &log);
    // Set after construction, because the inherited constructor takes just the name and the log.
    closer.kd = &kd;
    closer.victim = &victim;
    kd.addDelegate(&closer);
    kd.addDelegate(&victim);
    kd.dispatchKeyDown(KeyCode::Space);
    kd.dispatchKeyUp(KeyCode::Space);
    // The second to fourth entries are the nested Enter tap, which runs to its end inside the
    // Space down. Then Space continues with its press and, later, its up. The victim appears
    // nowhere, since it was removed before its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"closer:down", "closer:down", "closer:pressed", "closer:up",
                                             "closer:pressed", "closer:up"}));
    EXPECT_FALSE(kd.isKeyDown(KeyCode::Enter));
    EXPECT_FALSE(kd.isKeyDown(KeyCode::Space));
}
