#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/render/PictureFixtures.h"

using engine::testing::LogCapture;

using engine::FileUtils;
using engine::Image;

namespace {

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance()->setResourceRoot(dir.path()); }
    void TearDown() override { FileUtils::getInstance()->setResourceRoot(""); }
    TempDir dir;
};

TEST_F(ImageTest, PngRoundTripKeepsStraightAlphaAndTopRowFirst) {
    ASSERT_TRUE(writePatternPng(dir.path() + "pattern.png", 5, 3));
    Image image;
    ASSERT_TRUE(image.initWithImageFile("pattern.png"));
    EXPECT_EQ(image.getWidth(), 5);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_EQ(image.getFilePath(), dir.path() + "pattern.png");
    std::vector<uint8_t> expected = patternPixels(5, 3);
    ASSERT_EQ(image.getDataLen(), expected.size());
    // Exact bytes: colour under half and zero alpha survives, so nothing was premultiplied,
    // and row 0 is the first row written.
    EXPECT_EQ(std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen()), expected);
}

TEST_F(ImageTest, JpegDecodesToOpaqueRgba) {
    ASSERT_TRUE(writeSolidJpeg(dir.path() + "ui_bg_2.jpg", 8, 4, 200, 40, 90));
    Image image;
    ASSERT_TRUE(image.initWithImageFile("ui_bg_2.jpg"));
    ASSERT_EQ(image.getWidth(), 8);
    ASSERT_EQ(image.getHeight(), 4);
    const uint8_t* p = image.getData() + (2 * 8 + 3) * 4;
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 40, 6);
    EXPECT_NEAR(p[2], 90, 6);
    EXPECT_EQ(p[3], 255);
}

TEST_F(ImageTest, PalettePngWithTransparencyExpandsToRgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(s, nullptr);
    SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, 0}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    static_cast<uint8_t*>(s->pixels)[0] = 0;
    static_cast<uint8_t*>(s->pixels)[1] = 1;
    ASSERT_EQ(IMG_SavePNG(s, (dir.path() + "palette.png").c_str()), 0);
    SDL_FreeSurface(s);
    Image image;
    ASSERT_TRUE(image.initWithImageFile("palette.png"));
    const uint8_t* p = image.getData();
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(p[7], 0);  // the second pixel is transparent

    // Cut anywhere before its closing chunk (a download that stopped short), it is refused, and
    // the decoder does not read the end of its buffer over and over (it once did, inside the
    // transparency chunk). The closing chunk is 12 bytes; without it every pixel is still there.
    const std::string bytes = TempDir::read(dir.path() + "palette.png");
    ASSERT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
    for (size_t n = 1; n < bytes.size() - 12; ++n) {
        Image cut;
        EXPECT_FALSE(cut.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), n)) << n;
    }
}

TEST_F(ImageTest, BadDataFailsWithOneLogLine) {
    ASSERT_TRUE(writePatternPng(dir.path() + "good.png", 4, 4));
    std::string good = TempDir::read(dir.path() + "good.png");
    std::string flipped = good;
    for (size_t i = 40; i < flipped.size(); i += 3) flipped[i] = char(~flipped[i]);
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"empty.png", ""},
        {"text.png", "this is not a picture"},
        {"header_only.png", good.substr(0, 8)},
        {"cut.png", good.substr(0, good.size() / 2)},
        {"scrambled.png", flipped},
    };
    for (const Case& c : cases) {
        dir.write(c.name, c.bytes);
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(c.name)) << c.name;
        EXPECT_EQ(log.count(), 1u) << c.name;
    }
    LogCapture log;
    Image image;
    EXPECT_FALSE(image.initWithImageFile("missing.png"));
    EXPECT_EQ(log.count(), 1u);
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
}

// A header claiming a huge picture would have the decoder set aside that much memory before
// the first pixel: such pictures, and formats other than PNG and JPEG, are refused unread.
TEST_F(ImageTest, OversizedClaimsAndOtherFormatsAreRefusedBeforeDecoding) {
    ASSERT_TRUE(writePatternPng(dir.path() + "wide.png", Image::kMaxSide, 1));
    ASSERT_TRUE(writeSolidJpeg(dir.path() + "solid.jpg", 8, 4, 10, 20, 30));
    const std::string png = TempDir::read(dir.path() + "wide.png");
    const std::string jpeg = TempDir::read(dir.path() + "solid.jpg");
    auto pngClaiming = [&](uint32_t w, uint32_t h) {
        std::string bytes = png;
        for (int i = 0; i < 4; ++i) {
            bytes[size_t(16 + i)] = char(w >> (24 - 8 * i));
            bytes[size_t(20 + i)] = char(h >> (24 - 8 * i));
        }
        return bytes;
    };
    auto jpegClaiming = [&](uint16_t w, uint16_t h) {
        std::string bytes = jpeg;
        size_t sof = bytes.find("\xFF\xC0");
        bytes[sof + 5] = char(h >> 8), bytes[sof + 6] = char(h);
        bytes[sof + 7] = char(w >> 8), bytes[sof + 8] = char(w);
        return bytes;
    };
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(SDL_SaveBMP(s, (dir.path() + "plain.bmp").c_str()), 0);
    SDL_FreeSurface(s);

    struct Case { const char* name; std::string bytes; const char* reason; };
    const Case cases[] = {
        {"one_too_wide.png", pngClaiming(Image::kMaxSide + 1, 1), "larger than"},
        {"huge.png", pngClaiming(60000, 60000), "60000 x 60000 pixels"},
        {"too_many_pixels.png", pngClaiming(9000, 9000), "larger than"},
        {"empty_claim.png", pngClaiming(0, 5), "larger than"},
        {"huge.jpg", jpegClaiming(20000, 20000), "20000 x 20000 pixels"},
        {"plain.bmp", TempDir::read(dir.path() + "plain.bmp"), "not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.name, c.bytes);
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(c.name));
        ASSERT_EQ(log.count(), 1u);
        EXPECT_EQ(log.count(c.reason), 1u) << log.texts()[0];
    }
    // The largest side allowed decodes.
    Image wide;
    ASSERT_TRUE(wide.initWithImageFile("wide.png"));
    EXPECT_EQ(wide.getWidth(), Image::kMaxSide);
}

TEST_F(ImageTest, SaveFailureIsReported) {
    LogCapture log;
    Image empty;
    EXPECT_FALSE(empty.saveToFile(dir.path() + "empty.png"));
    Image image;
    std::vector<uint8_t> px = patternPixels(2, 2);
    ASSERT_TRUE(image.initWithRawData(px.data(), 2, 2));
    EXPECT_FALSE(image.saveToFile(dir.path() + "no/such/folder/screen.png"));
    EXPECT_TRUE(image.saveToFile(dir.path() + "screen.png"));
    EXPECT_GE(log.count(), 2u);
}

TEST_F(ImageTest, RawDataIsValidated) {
    Image image;
    std::vector<uint8_t> px = patternPixels(2, 2);
    EXPECT_FALSE(image.initWithRawData(px.data(), 0, 2));
    EXPECT_FALSE(image.initWithRawData(px.data(), 2, -1));
    EXPECT_FALSE(image.initWithRawData(nullptr, 2, 2));
}

} // namespace
