// The persistent copy of the player's six values, each mirrored by one key
// of the engine's key-value store. Seeds itself from the settings file the
// first time an installation starts, but never over a store that cannot be
// written (read-only, newer version) or could not be read: then it uses what
// the store holds. Stored numbers out of their range (level below 1,
// negative counts, beyond int) are logged with the value read and clamped.
#pragma once
#include <functional>
#include <string>

namespace eng {
class KeyValueStore;
}
class XMLParser;

struct UserDataConfig {
    std::string sCoinNum = "0";
    int iCurrentLevelNum = 0;
    long lHasExperValue = 0;
    long lDiamondNum = 0;
    int iTotalSpinNum = 0;
    int iStarNum = 0;
};

namespace user_keys {
constexpr const char* kCoinNum = "coinNum";
constexpr const char* kCurrLevelNum = "currLevelNum";
constexpr const char* kExperValue = "experValue";
constexpr const char* kDiamondNum = "diamondNum";
constexpr const char* kTotalSpinNum = "totalSpinNum";
constexpr const char* kStarNum = "starNum";
constexpr const char* kSeeded = "use_ccuserdefault_xml";
// Coins owed for level-ups not yet paid out; written in the same commit as
// the new level so that a kill in between cannot lose them.
constexpr const char* kPendingLevelReward = "pending_level_reward";
}  // namespace user_keys

class UserDataCenter {
public:
    // Starting values of a new installation; `valid` is false when no
    // settings file could be read (then the seeding is retried next start).
    struct SeedValues {
        UserDataConfig values;
        bool valid = false;
    };
    using SeedSource = std::function<SeedValues()>;
    // The starting values a settings file reader holds.
    static SeedValues seedValuesFrom(const XMLParser& xml);

    static UserDataCenter* ShareUserDataCenter();
    // store null: the shared store. seed empty: the shared settings file.
    explicit UserDataCenter(eng::KeyValueStore* store = nullptr, SeedSource seed = {});
    UserDataCenter(const UserDataCenter&) = delete;
    UserDataCenter& operator=(const UserDataCenter&) = delete;

    const UserDataConfig& record() const { return m_UserDataConfig; }
    const std::string& getCoinNum() const { return m_UserDataConfig.sCoinNum; }
    int getCurrLevelNum() const { return m_UserDataConfig.iCurrentLevelNum; }
    long getExperVal() const { return m_UserDataConfig.lHasExperValue; }
    long getDiamond() const { return m_UserDataConfig.lDiamondNum; }
    int getTotalSpinNum() const { return m_UserDataConfig.iTotalSpinNum; }
    int getStarNum() const { return m_UserDataConfig.iStarNum; }

    // Each setter stores, writes its key and flushes. A coin amount that is
    // not a digit string and a level below 1 are logged and corrected.
    void setCoinNum(const std::string& s);
    void setCurrLevelIdx(int n);
    void setCurrLevelExperVal(long n);
    void setDiamondNum(long n);
    void setTotalSpinNum(int n);
    void setStarNum(int n);

    // Several values in one commit.
    void setSpinResult(const std::string& coin, long exper, int spins);
    void setAll(const UserDataConfig& values);
    // An early opening of a machine: the new level, its experience and the
    // diamonds left, in one commit.
    void setLevelUnlock(int level, long exper, long diamonds);
    // A level-up: the whole record (new level, remaining experience and the
    // balance and spins of that moment) plus `reward` added to the coins
    // owed, in one commit.
    void setLevelUp(const UserDataConfig& values, const std::string& reward);
    const std::string& getPendingLevelReward() const { return m_pendingReward; }
    // Stores the balance that now includes the owed coins and clears them,
    // in one commit.
    void payPendingLevelReward(const std::string& balanceWithReward);

    eng::KeyValueStore& store() const;

private:
    void load();
    void seed();
    static UserDataConfig sanitized(UserDataConfig v, const char* source);
    void writeAll();

    eng::KeyValueStore* m_store;
    SeedSource m_seed;
    UserDataConfig m_UserDataConfig;
    std::string m_pendingReward = "0";
};
