// Opens the bonus game of the current machine's theme: the built games, or
// the stand-in for a theme whose game is still to come. The hand-over of
// the prize is cleared as a game opens, so an earlier prize is never paid
// again.
#pragma once
#include <string>

namespace eng {
class Scene;
}
struct BonusContext;

class BonusLauncher {
public:
    // The scene of `theme`'s bonus game; nullptr (logged) for a theme with
    // no row in the catalogue.
    static eng::Scene* sceneFor(const std::string& theme, const BonusContext& services);
    // Pushes the current theme's game over the running scene; false (logged,
    // nothing pushed, no prize) when the theme has none.
    static bool setCurrLevelBonusGame(const BonusContext& services);
};
