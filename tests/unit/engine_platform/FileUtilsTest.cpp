/*
 * Checks how file names become paths on disk, and how files are read, written, renamed and
 * removed, using real files in a scratch directory. Lookup goes through the writable directory
 * once that is asked for, then override folders, then search paths, and tries the literal name in
 * all of them before any extension alias. Hits are cached and misses are not, so several tests
 * change files between lookups. Where copies share a name, their contents tell which one was
 * found.
 */
#include "platform/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "PlatformTestSupport.h"

using eng::FileUtils;
using eng::LogLevel;
using platform_test::LogCapture;
using platform_test::readFile;
using platform_test::TempDir;
using platform_test::writeFile;

namespace {

// Two search paths A and B under a scratch root; the singleton's state is
// restored afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedPaths = fu().getSearchPaths();
        // Keeps writes to the writable directory inside the scratch root rather than the user's
        // own data directory.
        fu().setWritablePath(tmp / "writable");
        fu().setSearchPaths({tmp / "A", tmp / "B"});
    }
    void TearDown() override {
        // Also undoes putWritablePathFirst, so neither setting reaches the next test.
        fu().clearOverridePaths();
        fu().setSearchPaths(m_savedPaths);
        // An empty path brings back the default that is derived from the environment.
        fu().setWritablePath("");
    }
    static FileUtils& fu() { return FileUtils::getInstance(); }

    TempDir tmp;
    std::vector<std::string> m_savedPaths;
};

struct ResolveCase {
    const char* name;
    const char* expected;  // relative to the scratch root; "" = not found
};

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsThenAliases) {
    for (const char* f : {"A/common.txt", "B/common.txt", "B/onlyB.txt", "B/sub/deep.txt", "B/spin.wav",
                          "B/theme.ogg", "A/Loading.layout.json", "B/both.mp3", "A/both.wav", "A/music.ogg",
                          "B/music.wav", "A/icon.svg", "B/reels.sheet.json", "abs/real.txt", "abs/tune.wav"})
        writeFile(tmp / f, f);
    // A directory with a file's name, to show that lookup passes over it.
    std::filesystem::create_directories(tmp / "A/folder.txt");

    // This folder is on no search path, so its files can be reached only by absolute path.
    const std::string abs = tmp / "abs/";
    const ResolveCase cases[] = {
        {"common.txt", "A/common.txt"},      // earlier path shadows later
        {"onlyB.txt", "B/onlyB.txt"},
        {"sub/deep.txt", "B/sub/deep.txt"},
        {"spin.mp3", "B/spin.wav"},          // alias
        {"theme.mp3", "B/theme.ogg"},        // second alternative
        {"Loading.ccbi", "A/Loading.layout.json"},
        {"reels.plist", "B/reels.sheet.json"},
        {"icon.png", "A/icon.svg"},
        {"both.mp3", "B/both.mp3"},          // the literal name in any path beats an alias
        {"music.mp3", "B/music.wav"},        // alternatives in order, each across all paths
        {"folder.txt", ""},                  // directories are not files
        {"nothing.mp3", ""},
        {"spin.wav.bak", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty expectation must stay empty; joined to the scratch root it would no longer mean
        // "not found".
        std::string expected = *c.expected ? tmp / c.expected : "";
        EXPECT_EQ(fu().fullPathForFilename(c.name), expected);
        EXPECT_EQ(fu().isFileExist(c.name), !expected.empty());
    }
    // Absolute names bypass the search paths but still go through the aliases: tune.mp3 finds
    // tune.wav beside it.
    EXPECT_EQ(fu().fullPathForFilename(abs + "real.txt"), abs + "real.txt");
    EXPECT_EQ(fu().fullPathForFilename(abs + "tune.mp3"), abs + "tune.wav");
    EXPECT_EQ(fu().fullPathForFilename(abs + "missing.txt"), "");
}

TEST_F(FileUtilsTest, RegisteredAliasReplacesTheDefaultList) {
    writeFile(tmp / "B/x.flac", "f");
    writeFile(tmp / "B/x.wav", "w");
    fu().addExtensionAlias(".snd", {".flac"});
    EXPECT_EQ(fu().fullPathForFilename("x.snd"), tmp / "B/x.flac");
    // Adding .snd leaves the .mp3 list alone, so x.flac is not considered here.
    EXPECT_EQ(fu().fullPathForFilename("x.mp3"), tmp / "B/x.wav");
    fu().addExtensionAlias(".mp3", {".flac", ".wav"});
    // Both files exist, so the order of the new list decides, and .flac now comes first.
    EXPECT_EQ(fu().fullPathForFilename("x.mp3"), tmp / "B/x.flac");
    // Aliases live in the singleton and TearDown does not reset them, so the .mp3 list is put back
    // by hand.
    fu().addExtensionAlias(".mp3", {".wav", ".ogg"});
}

TEST_F(FileUtilsTest, CacheFollowsPathChangesAndFileChanges) {
    writeFile(tmp / "B/level.json", "packaged");
    EXPECT_EQ(fu().fullPathForFilename("level.json"), tmp / "B/level.json");

    // A file appearing outside this class is seen after a purge or a path change.
    writeFile(tmp / "A/level.json", "downloaded");
    // The new file in A would win a fresh lookup, but the cached path in B still exists and is
    // returned.
    EXPECT_EQ(fu().fullPathForFilename("level.json"), tmp / "B/level.json");
    fu().purgeCachedEntries();
    EXPECT_EQ(fu().fullPathForFilename("level.json"), tmp / "A/level.json");
    fu().setSearchPaths({tmp / "B", tmp / "A"});
    EXPECT_EQ(fu().fullPathForFilename("level.json"), tmp / "B/level.json");
    // With true the path goes to the front, even though A is already in the list behind B.
    fu().addSearchPath(tmp / "A", true);
    EXPECT_EQ(fu().fullPathForFilename("level.json"), tmp / "A/level.json");

    // Removal and writes through this class drop stale entries.
    ASSERT_TRUE(fu().removeFile(tmp / "A/level.json"));
    EXPECT_EQ(fu().fullPathForFilename("level.json"), tmp / "B/level.json");
    ASSERT_TRUE(fu().writeStringToFile("again", tmp / "A/level.json"));
    EXPECT_EQ(fu().fullPathForFilename("level.json"), tmp / "A/level.json");

    // A miss is not remembered: a later download is found at once.
    EXPECT_EQ(fu().fullPathForFilename("late.json"), "");
    writeFile(tmp / "B/late.json", "x");
    EXPECT_EQ(fu().fullPathForFilename("late.json"), tmp / "B/late.json");
    // A cached hit deleted behind our back falls through to the next match.
    writeFile(tmp / "A/late.json", "y");
    // The lookup above cached the copy in B, so without a purge the new file in A would not be
    // seen.
    fu().purgeCachedEntries();
    EXPECT_EQ(fu().fullPathForFilename("late.json"), tmp / "A/late.json");
    std::filesystem::remove(tmp / "A/late.json");
    // A cached path is returned only while its file still exists; otherwise the search runs again
    // and reaches B.
    EXPECT_EQ(fu().fullPathForFilename("late.json"), tmp / "B/late.json");
}

TEST_F(FileUtilsTest, WritableDirectoryShadowsPackagedMachineFiles) {
    writeFile(tmp / "B/Cvs_Config_Wolf.csv", "packaged");
    EXPECT_EQ(fu().getStringFromFile("Cvs_Config_Wolf.csv"), "packaged");
    // getWritablePath ends in a slash, so a file name can be appended directly.
    ASSERT_TRUE(fu().writeStringToFile("downloaded", fu().getWritablePath() + "Cvs_Config_Wolf.csv"));
    EXPECT_EQ(fu().getStringFromFile("Cvs_Config_Wolf.csv"), "packaged") << "not searched until asked for";
    fu().putWritablePathFirst();
    EXPECT_EQ(fu().getStringFromFile("Cvs_Config_Wolf.csv"), "downloaded");
    // A designer's folder comes after it and before the packaged files.
    writeFile(tmp / "design/Cvs_Config_Wolf.csv", "designed");
    writeFile(tmp / "design/Cvs_Config_Cat.csv", "designed");
    writeFile(tmp / "B/Cvs_Config_Cat.csv", "packaged");
    fu().addOverridePath(tmp / "design");
    EXPECT_EQ(fu().getStringFromFile("Cvs_Config_Wolf.csv"), "downloaded");
    // Cat has no downloaded copy, so the designer's folder is the first to have it.
    EXPECT_EQ(fu().getStringFromFile("Cvs_Config_Cat.csv"), "designed");
    fu().clearOverridePaths();
    // Both the design folder and the writable directory leave the search, although their files are
    // still on disk.
    EXPECT_EQ(fu().getStringFromFile("Cvs_Config_Wolf.csv"), "packaged");
}

TEST_F(FileUtilsTest, WritableDirectoryIsSearchedFirstAndOnceWhateverTheCallOrder) {
    // Trailing slashes are written out because getSearchOrder reports directories in that form and
    // the lists are compared exactly.
    const std::string w = tmp / "writable/";
    const std::string a = tmp / "A/", b = tmp / "B/", c = tmp / "C/";
    struct Case {
        const char* what;
        std::function<void()> calls;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"called twice", [&] { fu().putWritablePathFirst(); fu().putWritablePathFirst(); }, {w, a, b}},
        {"already a search path",
         [&] {
             // The writable directory is already listed second here; it must move to the front and
             // not appear twice.
             fu().setSearchPaths({a, w, b});
             fu().putWritablePathFirst();
         },
         {w, a, b}},
        {"added as a search path afterwards, spelled differently",
         [&] {
             fu().putWritablePathFirst();
             // Paths are normalised before they are compared, so this spelling and the one below
             // count as the same directory.
             fu().addSearchPath(tmp / "writable/./", true);
             fu().addSearchPath(tmp / "writable");
         },
         {w, a, b}},
        {"moved afterwards",
         [&] {
             fu().putWritablePathFirst();
             // The front place belongs to whatever the writable path currently is, so the old
             // directory disappears from the order.
             fu().setWritablePath(c);
         },
         {c, a, b}},
        {"override folders after it, even when added first",
         [&] {
             fu().addOverridePath(c);
             fu().putWritablePathFirst();
             // Already first as the writable directory, so it is not listed again. The next call
             // moves nothing visible either: A appears once, after C and before B.
             fu().addOverridePath(w);
             fu().addOverridePath(a);
         },
         {w, c, a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from the same state. Overrides and the writable directory's front place
        // would otherwise carry over from the case before.
        fu().clearOverridePaths();
        fu().setWritablePath(w);
        fu().setSearchPaths({a, b});
        k.calls();
        EXPECT_EQ(fu().getSearchOrder(), k.order);
    }
}

TEST_F(FileUtilsTest, PrepareWritablePathTellsWhyADirectoryIsUnusable) {
    writeFile(tmp / "plain", "a file");
    struct Case {
        std::string dir;
        const char* why;  // "" = usable
    };
    const Case cases[] = {
        {tmp / "fresh/nested", ""},
        {tmp / "plain", "is not a directory"},
        {tmp / "plain/sub", "cannot be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        fu().setWritablePath(c.dir);
        // Returns the reason as text, and an empty string when the directory can be used.
        std::string why = fu().prepareWritablePath();
        if (*c.why == '\0') {
            EXPECT_EQ(why, "");
            // The nested directory did not exist before, so missing parents are created as well.
            EXPECT_TRUE(fu().isDirectoryExist(c.dir));
            int entries = 0;
            for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(c.dir)) ++entries;
            EXPECT_EQ(entries, 0) << "the probe file is gone";
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    // The file standing in the way is left as it was.
    EXPECT_EQ(readFile(tmp / "plain"), "a file");
}

TEST_F(FileUtilsTest, ReadsAndWritesBinaryContent) {
    // The length is given because the data holds zero bytes; without it the string would stop
    // after "a".
    std::string data("a\0b\r\n\xff\x00z", 8);
    const std::string path = tmp / "A/blob.bin";
    ASSERT_TRUE(fu().createDirectories(tmp / "A"));
    ASSERT_TRUE(fu().writeStringToFile(data, path));
    EXPECT_EQ(fu().getFileData("blob.bin"), data);
    ASSERT_TRUE(fu().writeStringToFile("", path));
    // An empty file gives an empty string, while a missing one gives nullopt. getStringFromFile
    // returns "" for a missing file, so only getFileData tells the two apart.
    EXPECT_EQ(fu().getFileData("blob.bin"), std::string());

    EXPECT_EQ(fu().getFileData("missing.bin"), std::nullopt);
    EXPECT_EQ(fu().getStringFromFile("missing.bin"), "");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporaryFiles) {
    const std::string dir = tmp / "save/";
    ASSERT_TRUE(fu().createDirectories(dir + "nested/deeper"));
    EXPECT_TRUE(fu().isDirectoryExist(dir + "nested/deeper"));
    ASSERT_TRUE(fu().writeStringToFile("old", dir + "state.json"));
    ASSERT_TRUE(fu().writeStringToFile("new content", dir + "state.json"));
    EXPECT_EQ(readFile(dir + "state.json"), "new content");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    // A temporary file left by either write would make this three or more.
    EXPECT_EQ(entries, 2);  // state.json and nested/
}

TEST_F(FileUtilsTest, FailedWritesAndRemovalsReportFalse) {
    LogCapture logs;
    // Writing does not create missing parent directories; callers use createDirectories first.
    EXPECT_FALSE(fu().writeStringToFile("x", tmp / "no/such/dir/file.txt"));
    EXPECT_NE(logs.first(LogLevel::Error).find("no/such/dir/file.txt"), std::string::npos);
    // A path ending in a slash names a directory, not a file to write.
    EXPECT_FALSE(fu().writeStringToFile("x", tmp / "A/"));
    EXPECT_FALSE(fu().removeFile(tmp / "absent.txt"));
    writeFile(tmp / "plain", "file");
    EXPECT_FALSE(fu().createDirectories(tmp / "plain/sub"));
}

TEST_F(FileUtilsTest, RenamesAndListsFiles) {
    const std::string dir = tmp / "list/";
    ASSERT_TRUE(fu().createDirectories(dir + "sub"));
    writeFile(dir + "a.txt", "a");
    writeFile(dir + "b.txt", "b");
    ASSERT_TRUE(fu().renameFile(dir + "b.txt", dir + "c.txt"));
    EXPECT_EQ(readFile(dir + "c.txt"), "b");
    auto names = fu().listFiles(dir);
    // Directory listings come in no fixed order, so sort before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "c.txt"})) << "directories are not listed";

    LogCapture logs;
    // The earlier rename already moved b.txt away, so the source no longer exists.
    EXPECT_FALSE(fu().renameFile(dir + "b.txt", dir + "d.txt"));
    EXPECT_NE(logs.first(LogLevel::Error).find("b.txt"), std::string::npos);
    // A directory that does not exist gives an empty list.
    EXPECT_TRUE(fu().listFiles(tmp / "absent/").empty());
}

// Sets or clears an environment variable for one scope.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : m_name(name) {
        // Copied before the variable changes, because setenv or unsetenv may invalidate the
        // pointer.
        if (const char* old = ::getenv(name)) m_old = old;
        m_had = ::getenv(name) != nullptr;
        // A null value unsets the variable, which differs from setting it to an empty string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvOverride() { m_had ? ::setenv(m_name, m_old.c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

TEST_F(FileUtilsTest, WritablePathDefaultsAndOverride) {
    {
        // The variable has to be set before the empty path is applied, as the default is worked
        // out from the environment.
        EnvOverride xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
        fu().setWritablePath("");
        EXPECT_EQ(fu().getWritablePath(), tmp / "xdg/slot-tamboro/");
        EXPECT_TRUE(fu().isDirectoryExist(tmp / "xdg/slot-tamboro"));
    }
    // Unset, empty and relative values are all ignored, and the default falls back to a directory
    // under HOME.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        SCOPED_TRACE(xdgValue ? xdgValue : "(unset)");
        // Both overrides end with each pass, so every value is tried against the original
        // environment.
        EnvOverride xdg("XDG_DATA_HOME", xdgValue);
        EnvOverride home("HOME", (tmp / "home").c_str());
        fu().setWritablePath("");
        EXPECT_EQ(fu().getWritablePath(), tmp / "home/.local/share/slot-tamboro/");
        EXPECT_TRUE(fu().isDirectoryExist(tmp / "home/.local/share/slot-tamboro"));
    }
    fu().setWritablePath(tmp / "data-dir");
    // An explicit directory is used as given, with no application folder appended, only the
    // closing slash.
    EXPECT_EQ(fu().getWritablePath(), tmp / "data-dir/");
    EXPECT_TRUE(fu().isDirectoryExist(tmp / "data-dir"));
}

}  // namespace
