/*
 * Scans a RIFF WAVE image chunk by chunk for its fmt chunk and bounds that chunk's channel count
 * and sample rate. word reads little-endian integers at a byte offset.
 */
#include "shell/platform/WavHeader.h"

#include <cstdint>

// The loop starts from the last byte, so the bytes 01 02 read as 0x0201.
static uint32_t word(const std::string& b, size_t pos, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; i--) {
        v = (v << 8) | static_cast<unsigned char>(b[pos + static_cast<size_t>(i)]);
    }
    return v;
}

bool WavHeader::check(const std::string& bytes, std::string& why)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return true;
    }
    // Chunks: four-byte id, size, data padded to an even length.
    size_t pos = 12;
    // Each pass needs a whole 8-byte chunk header at pos.
    while (bytes.size() >= 8 && pos <= bytes.size() - 8) {
        const uint32_t size = word(bytes, pos + 4, 4);
        if (bytes.compare(pos, 4, "fmt ") == 0) {
            // The channel count sits 2 bytes into the fmt body and the rate 4 bytes in, so 16 body
            // bytes must be present; a 1-channel, 44100 Hz chunk passes.
            if (size < 16 || bytes.size() - (pos + 8) < 16) {
                why = "WAVE format chunk too short";
                return false;
            }
            const uint32_t channels = word(bytes, pos + 10, 2);
            const uint32_t rate = word(bytes, pos + 12, 4);
            if (channels == 0 || channels > kMaxChannels) {
                why = "WAVE header with " + std::to_string(channels) + " channels";
                return false;
            }
            if (rate < kMinRate || rate > kMaxRate) {
                why = "WAVE header with a sample rate of " + std::to_string(rate) + " Hz";
                return false;
            }
            return true;
        }
        // Odd sizes take one pad byte, so a 5-byte chunk moves pos on by 14.
        pos += 8 + static_cast<size_t>(size) + (size & 1);
    }
    why = "WAVE without a format chunk";
    return false;
}
