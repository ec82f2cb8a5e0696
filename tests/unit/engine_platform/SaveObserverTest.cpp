// The save observer is how a browser learns to copy the store to lasting
// storage: told once per flush that committed something, never for a flush
// that saved nothing (a failed one must not look saved).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/KeyValueStore.h"

using eng::KeyValueStore;
using platform_test::LogCapture;
using platform_test::SqliteFaultVfs;
using platform_test::TempDir;

namespace {
struct SaveObserverTest : ::testing::Test {
    TempDir dir;
    std::vector<std::string> saved;
    void SetUp() override {
        KeyValueStore::setSaveObserver([this](const std::string& path) { saved.push_back(path); });
    }
    void TearDown() override { KeyValueStore::setSaveObserver(nullptr); }
};
}  // namespace

TEST_F(SaveObserverTest, ToldOncePerCommittingFlushOnly) {
    const std::string path = dir / "store.sqlite";
    KeyValueStore s(path);
    s.flush();
    EXPECT_TRUE(saved.empty()) << "nothing written, nothing saved";
    s.setStringForKey("coinNum", "500");
    s.setIntegerForKey("level", 2);
    s.flush();
    ASSERT_EQ(saved, std::vector<std::string>{path});
    s.flush();
    EXPECT_EQ(saved.size(), 1u) << "a second flush had nothing new";
    s.deleteValueForKey("level");
    s.flush();
    EXPECT_EQ(saved.size(), 2u) << "a removal is a change to keep as well";
}

TEST_F(SaveObserverTest, FailedSaveIsNotReportedUntilItGoesThrough) {
    SqliteFaultVfs vfs;
    KeyValueStore::Options options;
    options.vfs = vfs.name();
    const std::string path = dir / "store.sqlite";
    KeyValueStore s(path, options);
    s.setStringForKey("coinNum", "500");
    s.flush();
    ASSERT_EQ(saved.size(), 1u);
    vfs.set(SqliteFaultVfs::kDiskFull);
    {
        LogCapture logs;
        s.setStringForKey("coinNum", "250");
        s.flush();
        EXPECT_GT(vfs.failures(), 0);
        EXPECT_EQ(saved.size(), 1u) << "the write is only in memory";
    }
    vfs.set(SqliteFaultVfs::kNone);
    s.flush();
    EXPECT_EQ(saved.size(), 2u) << "the kept write is saved by the next flush";
}
