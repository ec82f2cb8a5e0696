// Shared helpers for the platform tests: a scratch directory and log capture.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace platform_test {

using test_support::LogCapture;
using test_support::TempDir;

inline void writeFile(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace platform_test
