// Recipes: the named generators a description line layers together.
#pragma once
#include <string>
#include <vector>

#include "Description.h"
#include "Dsp.h"

namespace sfx {

bool knownRecipe(const std::string& name);
std::vector<std::string> recipeNames();

// Renders one layer; unknown keys and bad values are reported through the
// layer's params.
Buffer renderRecipe(const std::string& recipe, Params& p, Rng& rng);

}  // namespace sfx
