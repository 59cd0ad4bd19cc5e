/*
 * Measures, wraps and writes WAV data held in byte vectors. Both factory methods end in FromBytes,
 * which walks the chunks to find the length and then moves the untouched bytes into the clip, so
 * no samples are decoded here. EncodeMono16 goes the other way and builds a complete file that
 * FromBytes can take. Numbers are read and written byte by byte in little-endian order, whatever
 * the machine's own order.
 */
#include "engine/audio/WavClip.h"

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/assets/TextAssets.h"

namespace deepvein::engine {
namespace {

// Four bytes of "RIFF", a four-byte size and four bytes of "WAVE".
constexpr std::size_t kRiffHeader = 12;
// A four-byte tag and a four-byte body size, which does not count these eight bytes.
constexpr std::size_t kChunkHeader = 8;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The caller must make sure that four bytes exist at this offset; nothing is checked here.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool Tag(const std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == tag;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

// Walks the chunks in file order and returns at the first data chunk, so the format chunk must
// come before it. Other chunks are skipped by their size.
double WavClip::LengthSeconds(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kRiffHeader || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        throw AssetError("not a WAV file (no RIFF/WAVE header)");
    }
    std::uint32_t byteRate = 0;
    std::size_t at = kRiffHeader;
    while (at + kChunkHeader <= bytes.size()) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + kChunkHeader;
        if (Tag(bytes, at, "fmt ")) {
            // Checks the declared size and the bytes really present, since the reads below reach
            // into the first 16 bytes of the body.
            if (size < 16 || body + 16 > bytes.size()) {
                throw AssetError("WAV format chunk is cut short");
            }
            const std::uint16_t format = Read16(bytes, body);
            if (format != kFormatPcm && format != kFormatFloat && format != kFormatExtensible) {
                throw AssetError("WAV data is compressed (format " + std::to_string(format) +
                                 "); only PCM and float are played");
            }
            // The average bytes per second sit 8 bytes into the format body, after format, channel
            // count and sample rate.
            byteRate = Read32(bytes, body + 8);
        } else if (Tag(bytes, at, "data")) {
            // Also catches a format chunk that declares a rate of zero, which would make the
            // division below meaningless.
            if (byteRate == 0) {
                throw AssetError("WAV data comes before a usable format chunk");
            }
            // A writer that did not know the length leaves the size too large: trust the file.
            const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
            // For example, 88200 data bytes at 44100 bytes per second last 2 seconds.
            return static_cast<double>(available) / byteRate;
        }
        // A chunk at 12 with size 5 has its body at 20 and the next chunk at 26.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    throw AssetError("WAV file has no data chunk");
}

std::shared_ptr<const AudioClip> WavClip::FromBytes(std::string id,
                                                    std::vector<std::uint8_t> bytes) {
    double length = 0.0;
    try {
        // Must run before the bytes are moved into the clip; a failure is thrown again with the
        // clip's id in front.
        length = LengthSeconds(bytes);
    } catch (const AssetError& error) {
        throw AssetError("Clip \"" + id + "\": " + error.what());
    }
    auto clip = std::make_shared<AudioClip>();
    clip->id = std::move(id);
    clip->lengthSeconds = length;
    clip->wav = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return clip;
}

std::shared_ptr<const AudioClip> WavClip::FromAsset(const TextAssets& assets,
                                                    std::string_view name) {
    const std::string data = assets.Load(name);
    return FromBytes(std::string(name), std::vector<std::uint8_t>(data.begin(), data.end()));
}

std::vector<std::uint8_t> WavClip::EncodeMono16(const std::vector<std::int16_t>& samples,
                                                int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The size field leaves out its own tag and itself: 4 bytes of "WAVE", 24 of format chunk and
    // 8 of data header make 36. Three samples give 6 data bytes, a size of 42 and a file of 50
    // bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                           // bytes per frame
    Put16(out, 16);                                          // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const std::int16_t sample : samples) {
        // The cast keeps the two's complement bits, so -1 is written as FF FF.
        Put16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace deepvein::engine
