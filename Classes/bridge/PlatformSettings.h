// The platform's settings that are not code: the ad unit identifiers the
// Java part asks for. They live in "platform.json" (assets/data), which
// holds placeholders of ten question marks; a release build's copy holds
// the real ones. A missing or broken file, or a value that is not a short
// printable text, is logged and leaves the placeholder.
//
// load() runs on the main thread at start-up; the getters may be called
// from any thread (the Java part asks from its own).
#pragma once
#include <mutex>
#include <string>

class PlatformSettings {
public:
    static constexpr const char* kFileName = "platform.json";
    static constexpr const char* kPlaceholder = "??????????";
    static constexpr size_t kMaxIdLength = 200;

    static PlatformSettings& shared();

    // Reads kFileName through the file search order; false when it could not
    // be used (then every value is the placeholder).
    bool load();
    // Takes the settings from text (tests, load()).
    bool loadFromText(const std::string& text, const std::string& source);

    std::string admobBannerId() const;
    std::string admobInterId() const;

private:
    mutable std::mutex m_mutex;
    std::string m_banner = kPlaceholder;
    std::string m_inter = kPlaceholder;
};
