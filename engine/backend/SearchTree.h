#pragma once
#include <string>

namespace eng {

// Adds `dir` and every folder below it (sorted, depth first) to the file
// search paths, so assets are found by name wherever they are filed.
// Returns the number of folders added; logs and returns 0 if dir is missing.
int addSearchTree(const std::string& dir);

}  // namespace eng
