// The rating prompt after a big win's overlay closes: offered once from
// level 5 (the play screen stores that it was), nothing below, the pacing
// afterwards.
#include "PlayScreenTestSupport.h"
#include "frame/AppRaterLayerNew.h"
#include "play/BigAndMegaLayer.h"

using namespace play_test;

namespace {
// Initialising this constant registers the environment before main runs; GoogleTest takes
// ownership of the object and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

class RatingPrompt : public PlayScreenTest {};

TEST_F(RatingPrompt, TheFirstBigWinFromLevelFiveOffersItOnce) {
    struct Case {
        long level;
        bool offeredBefore;
        bool shown;
    };
    // Either side of the threshold, then level 6 twice: a player already past level 5 still gets
    // the offer, unless the stored flag says it was made.
    const Case cases[] = {{4, false, false}, {5, false, true}, {6, false, true}, {6, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.offeredBefore ? ", offered before" : ""));
        // Written for each case, because a round that shows the prompt leaves the flag true and
        // the level 6 case after it needs false.
        services().store().setBoolForKey(AppRaterLayerNew::kOfferedKey, c.offeredBefore);
        open("Zeus");
        data().setCurrLevelIdx(c.level);
        // Built directly, so no spin has to produce a big win.
        BigAndMegaLayer* win = BigAndMegaLayer::create(play, EFFECT_BIGWIN);
        ASSERT_NE(win, nullptr);
        play->addChild(win, 100);
        win->buttonClose();
        frames(2);
        AppRaterLayerNew* rater = findKind<AppRaterLayerNew>(running());
        EXPECT_EQ(rater != nullptr, c.shown);
        if (rater) {
            EXPECT_EQ(rater->getZOrder(), AppRaterLayerNew::kZOrder);
        }
        // At level 4 the flag stays false, which keeps the offer open for later.
        EXPECT_EQ(services().store().getBoolForKey(AppRaterLayerNew::kOfferedKey), c.offeredBefore || c.shown);
        closeScreens();
    }
}

}  // namespace
