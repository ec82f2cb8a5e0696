/*
 * Reads two ad unit identifiers from a JSON file and hands out copies of them under a lock. load()
 * finds the file and passes its text to loadFromText(), which checks each value separately and
 * then stores both together.
 */
#include "bridge/PlatformSettings.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {
// Accepts 1 to 200 bytes, each from 0x20 (space) to 0x7e (tilde), so control characters and
// non-ASCII UTF-8 are refused.
bool usableId(const std::string& s) {
    if (s.empty() || s.size() > PlatformSettings::kMaxIdLength) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}
}  // namespace

PlatformSettings& PlatformSettings::shared() {
    static PlatformSettings* settings = new PlatformSettings();
    return *settings;
}

bool PlatformSettings::load() {
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    const std::string path = fu.fullPathForFilename(kFileName);
    if (path.empty() || !fu.isFileExist(path)) {
        eng::log::error("%s not found; the ad unit identifiers are placeholders", kFileName);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_banner = m_inter = kPlaceholder;
        return false;
    }
    return loadFromText(fu.getStringFromFile(path), path);
}

bool PlatformSettings::loadFromText(const std::string& text, const std::string& source) {
    // Both start from the placeholder, so loading again with a value missing drops the earlier one
    // instead of keeping it.
    std::string banner = kPlaceholder, inter = kPlaceholder;
    bool ok = true;
    // The last argument turns a syntax error into a discarded value instead of an exception.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::log::error("%s is not a JSON object; the ad unit identifiers are placeholders", source.c_str());
        ok = false;
    } else {
        // A bad key affects only its own value: a usable banner with a missing inter stores the
        // real banner and one placeholder, and the result is false.
        auto take = [&](const char* key, std::string& out) {
            auto it = j.find(key);
            if (it == j.end()) {
                eng::log::error("%s: no \"%s\"; using the placeholder", source.c_str(), key);
                ok = false;
                return;
            }
            if (!it->is_string() || !usableId(it->get<std::string>())) {
                eng::log::error("%s: \"%s\" is not a short printable text; using the placeholder", source.c_str(), key);
                ok = false;
                return;
            }
            out = it->get<std::string>();
        };
        take("admob_banner_id", banner);
        take("admob_inter_id", inter);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_banner = banner;
    m_inter = inter;
    return ok;
}

std::string PlatformSettings::admobBannerId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_banner;
}

std::string PlatformSettings::admobInterId() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inter;
}
