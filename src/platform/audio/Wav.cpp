/*
 * Turns clips into WAV bytes and back in memory, with thin file wrappers on top. The encoder
 * writes a fixed 44-byte header and then the samples, while the decoder walks the chunks and so
 * also accepts files with extra ones before the data. Numbers are put together byte by byte,
 * lowest first, whatever the machine's own byte order.
 */
#include "platform/audio/Wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v)), b.push_back(std::uint8_t(v >> 8));
}
// The top byte is widened to unsigned before its shift, as from 128 up it would reach the sign bit
// of an int.
std::uint32_t get32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}
} // namespace

std::vector<std::uint8_t> encodeWav(const SoundClip& clip) {
    const std::uint32_t data = std::uint32_t(clip.samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + data);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: two samples make data 4 and this field 40,
    // in a file of 48.
    put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, std::uint32_t(clip.sampleRate));
    // Bytes per second, two for each mono sample: 22050 Hz gives 44100.
    put32(b, std::uint32_t(clip.sampleRate) * 2);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data);
    for (std::int16_t s : clip.samples)
        put16(b, std::uint16_t(s));
    return b;
}

std::optional<SoundClip> decodeWav(const std::vector<std::uint8_t>& b, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        fail(error, "not a RIFF WAVE file");
        return std::nullopt;
    }
    SoundClip clip;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = get32(&b[at + 4]);
        const size_t body = at + 8;
        // Subtracting cannot wrap, because the loop condition keeps body within the buffer; body +
        // size could wrap where size_t has 32 bits.
        if (size > b.size() - body) {
            fail(error, "a chunk runs past the end of the file");
            return std::nullopt;
        }
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (size < 16 || get16(&b[body]) != 1 || get16(&b[body + 2]) != 1 || get16(&b[body + 14]) != 16) {
                fail(error, "expected 16-bit mono PCM");
                return std::nullopt;
            }
            clip.sampleRate = int(get32(&b[body + 4]));
            format = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!format) {
                fail(error, "the data comes before its format");
                return std::nullopt;
            }
            // An odd last byte is dropped.
            clip.samples.resize(size / 2);
            for (size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = std::int16_t(get16(&b[body + 2 * i]));
            return clip;
        }
        // Chunks are padded to an even length that their size does not count: a body at 20 with
        // size 3 puts the next header at 24.
        at = body + size + (size & 1);
    }
    fail(error, "no data chunk");
    return std::nullopt;
}

bool writeWav(const std::filesystem::path& path, const SoundClip& clip) {
    const auto bytes = encodeWav(clip);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::optional<SoundClip> readWav(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, "cannot open the file");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeWav(bytes, error);
}

} // namespace platform
