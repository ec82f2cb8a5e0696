// Every sound name the game's code and layouts ask for is listed in
// assets/sounds/names.txt, so the generator makes it and the asset tests
// play it. A name written only in code would be silent on the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "SoundTestSupport.h"
#include "platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Quoted ".mp3" literals of a text, with the file they were found in.
void collect(const fs::path& file, std::map<std::string, std::string>& out) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const std::string tail = ".mp3\"";
    for (size_t at = text.find(tail); at != std::string::npos; at = text.find(tail, at + 1)) {
        size_t start = text.rfind('"', at);
        if (start == std::string::npos) continue;
        std::string name = text.substr(start + 1, at + 4 - start - 1);
        // ".mp3" alone is a suffix the code appends to a name it builds.
        if (name.empty() || name[0] == '.' || name.find_first_of(" \t\n/\\") != std::string::npos) continue;
        out.emplace(name, file.filename().string());
    }
}

std::map<std::string, std::string> namesInUse() {
    std::map<std::string, std::string> out;
    const fs::path assets(TAMBORO_ASSET_DIR);
    for (const fs::path& dir : {assets.parent_path() / "Classes", assets / "layouts"}) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".json")) collect(e.path(), out);
        }
    }
    return out;
}

TEST(SoundNamesInUse, EveryNameTheCodeAndLayoutsUseIsGeneratedAndResolves) {
    sound_test::StoreAndAssets env;
    std::set<std::string> listed;
    for (const auto& n : sound_test::soundNames()) listed.insert(n.name);
    ASSERT_FALSE(listed.empty()) << "assets/sounds/names.txt not found";

    const std::map<std::string, std::string> used = namesInUse();
    ASSERT_TRUE(used.count("sound_bigwin.mp3")) << "the source tree was not found next to " << TAMBORO_ASSET_DIR;
    for (const auto& [pattern, where] : used) {
        SCOPED_TRACE(pattern + " in " + where);
        std::string name = pattern;
        // A numbered family ("sound_last_win_%d.mp3") must at least have its first member.
        if (size_t p = name.find("%d"); p != std::string::npos) name.replace(p, 2, "1");
        if (name.find('%') != std::string::npos) continue;  // built from a theme name: not known here
        EXPECT_TRUE(listed.count(name)) << "not in assets/sounds/names.txt";
        EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename(name).empty()) << "does not resolve";
    }
}

}  // namespace
