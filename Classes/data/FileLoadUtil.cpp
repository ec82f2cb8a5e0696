/*
 * Reads a whole data file through eng::FileUtils and cuts it into lines. readLines reports an
 * unreadable file as nullopt, which keeps it apart from an empty one. getDataLines builds on it,
 * logs that failure and wraps the lines as engine strings.
 */
#include "data/FileLoadUtil.h"

#include "base/Log.h"
#include "base/Value.h"
#include "platform/FileUtils.h"

FileLoadUtil* FileLoadUtil::shareFileLoadUtil() {
    static FileLoadUtil* instance = new FileLoadUtil();
    return instance;
}

std::vector<std::string> FileLoadUtil::splitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t pos = 0;
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        size_t len = end - pos;
        if (len > 0 && content[pos + len - 1] == '\r') --len;
        lines.push_back(content.substr(pos, len));
        // Steps past the "\n", so a final line end adds no empty line: "a\r\nb\n" gives "a" and
        // "b".
        pos = end + 1;
    }
    return lines;
}

std::optional<std::vector<std::string>> FileLoadUtil::readLines(const std::string& name) const {
    auto data = eng::FileUtils::getInstance().getFileData(name);
    if (!data) return std::nullopt;
    return splitLines(*data);
}

eng::Array* FileLoadUtil::getDataLines(const std::string& name) const {
    eng::Array* array = eng::Array::create();
    auto lines = readLines(name);
    if (!lines) {
        eng::log::error("cannot read data file %s", name.c_str());
        return array;
    }
    for (auto& line : *lines) array->addObject(eng::String::create(std::move(line)));
    return array;
}
