// A decoded picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows from
// the top, no padding between rows. Decoding and PNG encoding go through SDL2_image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    Image() = default;

    // A resource name or an absolute path; PNG or JPEG. False (and a log line) when the file
    // is missing or does not decode.
    bool initWithImageFile(const std::string& path);
    // Encoded PNG or JPEG bytes. Other formats, and pictures whose header claims more than
    // kMaxSide pixels a side or kMaxPixels in all, are refused before any decoding.
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxPixels = 8192 * 8192;
    bool initWithImageData(const uint8_t* data, size_t size);
    bool initWithImageData(const std::vector<uint8_t>& data) { return initWithImageData(data.data(), data.size()); }
    // Raw RGBA rows, top first (width * height * 4 bytes).
    bool initWithRawData(const uint8_t* rgba, int width, int height);

    // Writes an RGBA PNG (whole file, atomically). False when encoding or writing fails; the
    // reason goes to `reason` when one is given (the caller reports it), else to the log.
    bool saveToFile(const std::string& fullPath, std::string* reason = nullptr) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    const std::string& getFilePath() const { return filePath_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string filePath_;
};

} // namespace engine
