// Turns a data file into its list of lines.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Array;
}

class FileLoadUtil {
public:
    static FileLoadUtil* shareFileLoadUtil();

    // The file's lines as an autoreleased array of string objects; empty
    // (with an error logged) when the file cannot be read.
    eng::Array* getDataLines(const std::string& name) const;
    // Plain form; nullopt when the file cannot be found or read.
    std::optional<std::vector<std::string>> readLines(const std::string& name) const;
    // Lines in order without their "\n" or "\r\n" end (a UTF-8 byte order
    // mark is dropped). Blank lines stay, as empty strings.
    static std::vector<std::string> splitLines(const std::string& content);
};
