// Shared helpers for the platform tests: a scratch directory and log capture.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace platform_test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tamboro-platform-XXXXXX").string();
        m_path = ::mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Always ends in '/'.
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

inline void writeFile(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogCapture {
public:
    LogCapture() {
        eng::log::setSink([this](eng::LogLevel level, const std::string& msg) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.emplace_back(level, msg);
        });
    }
    ~LogCapture() { eng::log::setSink({}); }

    int count(eng::LogLevel level) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const auto& l : m_lines) n += l.first == level;
        return n;
    }
    // The first line of this level, "" if none.
    std::string first(eng::LogLevel level) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& l : m_lines)
            if (l.first == level) return l.second;
        return {};
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<eng::LogLevel, std::string>> m_lines;
};

}  // namespace platform_test
