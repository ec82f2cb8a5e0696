// The classic model parser and its consistency report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "data/CsvUtil.h"

// libFuzzer calls this once, before any input, so the empty sink covers every run that follows.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CsvUtil csv;
    csv.clearModeInfo();
    // The explicit size keeps zero bytes inside the input; a bare char pointer would stop at the
    // first one.
    csv.modelInfoParseText(std::string(reinterpret_cast<const char*>(data), size));
    csv.printModelInfo();
    const CsvModelInfo copy = csv.getModelInfo();
    (void)copy;
    return 0;
}
