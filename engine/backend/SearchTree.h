#pragma once
#include <string>

namespace eng {

// Where a tree goes in the file search order (see FileUtils): among the
// packaged assets, or before them so its files shadow packaged ones of the
// same name (a designer's or a test's assets).
enum class SearchTier { Packaged, Override };

// Adds `dir` and every folder below it (sorted, depth first) to the file
// search order, so assets are found by name wherever they are filed.
// Returns the number of folders added; logs and returns 0 if dir is missing.
int addSearchTree(const std::string& dir, SearchTier tier = SearchTier::Packaged);

}  // namespace eng
