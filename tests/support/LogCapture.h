// Collects what the engine logs while it is alive, so a test can check that
// a fault was reported (or that nothing was).
#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace test_support {

class LogCapture {
public:
    LogCapture() {
        eng::log::setSink([this](eng::LogLevel level, const std::string& msg) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.emplace_back(level, msg);
        });
    }
    ~LogCapture() { eng::log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t size() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines.size();
    }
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
    bool contains(const std::string& text) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& l : m_lines)
            if (l.second.find(text) != std::string::npos) return true;
        return false;
    }
    int errors() const { return count(eng::LogLevel::Error); }
    // The error lines, one per row.
    std::string errorText() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string out;
        for (const auto& l : m_lines)
            if (l.first == eng::LogLevel::Error) out += l.second + "\n";
        return out;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }
    // Every line, one per row: for failure messages.
    std::string all() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string out;
        for (const auto& l : m_lines) out += l.second + "\n";
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<eng::LogLevel, std::string>> m_lines;
};

}  // namespace test_support
