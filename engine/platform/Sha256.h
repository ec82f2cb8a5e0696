// SHA-256 of files and buffers, for checking downloaded packages against
// the manifest shipped with the game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class Sha256 {
public:
    Sha256();
    void update(const void* data, size_t size);
    // Lower-case hex digest; the object is spent afterwards.
    std::string hexDigest();

    static std::string ofString(const std::string& data);
    // "" when the file cannot be read; `size` gets its length.
    static std::string ofFile(const std::string& path, uint64_t* size = nullptr);

private:
    void block(const uint8_t* p);
    uint32_t m_h[8];
    uint8_t m_buf[64];
    size_t m_used = 0;
    uint64_t m_bits = 0;
};

}  // namespace eng
