/*
 * Walks an asset folder and registers it and the subfolders found with FileUtils, root first.
 */
#include "backend/SearchTree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

int addSearchTree(const std::string& dir, SearchTier tier) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        log::error("asset folder %s not found", dir.c_str());
        return 0;
    }
    std::vector<std::string> dirs{dir};
    // With error codes nothing is thrown for a failed step; the walk stops there and the folders
    // found so far are still added.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec)) dirs.push_back(it->path().string());
    }
    // Directory iteration has no defined order, so sorting keeps the search order repeatable.
    std::sort(dirs.begin() + 1, dirs.end());
    FileUtils& files = FileUtils::getInstance();
    for (auto& d : dirs) {
        if (tier == SearchTier::Override)
            files.addOverridePath(d);
        else
            files.addSearchPath(d);
    }
    return static_cast<int>(dirs.size());
}

}  // namespace eng
