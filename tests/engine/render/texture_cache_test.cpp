#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/render/PictureFixtures.h"

using engine::testing::LogCapture;

using engine::FileUtils;
using engine::Texture2D;
using engine::TextureCache;

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(dir.path());
        FileUtils::getInstance()->setSearchPaths({});
    }
    void TearDown() override {
        cache->removeAllTextures();
        FileUtils::getInstance()->setResourceRoot("");
        FileUtils::getInstance()->setSearchPaths({});
    }
    TempDir dir;
    TextureCache* cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, LoadsOncePerFullPath) {
    ASSERT_TRUE(writePatternPng(dir.path() + "ipad/common/jiantou 2.png", 6, 4));
    FileUtils::getInstance()->addSearchPath("ipad");
    Texture2D* texture = cache->addImage("common/jiantou 2.png");
    ASSERT_NE(texture, nullptr);
    const std::string full = dir.path() + "ipad/common/jiantou 2.png";
    EXPECT_EQ(texture->getPath(), full);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
    EXPECT_EQ(texture->getContentSizeInPixels(), engine::Size(6, 4));
    EXPECT_EQ(texture->getPixelRGBA(1, 1), 0x28'3C'C8'00u);  // (40, 60, 200, alpha 0)
    EXPECT_EQ(cache->addImage(full), texture);               // by full path: the same one
    EXPECT_EQ(cache->addImage("common/jiantou 2.png"), texture);
    EXPECT_EQ(cache->getTextureForKey("common/jiantou 2.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(full), texture);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrCorruptPictureGivesNullAndOneLogLine) {
    dir.write("broken.png", "\x89PNG\r\n\x1a\n not really");
    for (const char* name : {"missing.png", "broken.png"}) {
        LogCapture log;
        EXPECT_EQ(cache->addImage(name), nullptr) << name;
        EXPECT_EQ(log.count(), 1u) << name;
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // A failure is not remembered: the picture loads once it is there (a finished download).
    ASSERT_TRUE(writePatternPng(dir.path() + "missing.png", 2, 2));
    EXPECT_NE(cache->addImage("missing.png"), nullptr);
}

TEST_F(TextureCacheTest, RemovalReleasesTheCachesReference) {
    ASSERT_TRUE(writePatternPng(dir.path() + "a.png", 2, 2));
    ASSERT_TRUE(writePatternPng(dir.path() + "b.png", 2, 2));
    Texture2D* a = cache->addImage("a.png");
    Texture2D* b = cache->addImage("b.png");
    ASSERT_TRUE(a && b);
    a->retain();  // held by a sprite, say
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    cache->removeTexture(a);
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    Texture2D* reloaded = cache->addImage("a.png");
    EXPECT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, a);
    a->release();
}

TEST_F(TextureCacheTest, PictureMadeInMemoryIsCachedUnderItsKey) {
    engine::Image image;
    std::vector<uint8_t> px = patternPixels(3, 3);
    ASSERT_TRUE(image.initWithRawData(px.data(), 3, 3));
    Texture2D* texture = cache->addImage(&image, "render-target");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey("render-target"), texture);
    EXPECT_EQ(cache->addImage(nullptr, "render-target"), texture);
    EXPECT_EQ(texture->getPath(), "");
}

TEST(Texture2D, ParametersAndVersion) {
    EXPECT_EQ(GL_LINEAR, 0x2601);
    EXPECT_EQ(GL_REPEAT, 0x2901);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, 0x812F);
    Texture2D* texture = new Texture2D();
    std::vector<uint8_t> px = patternPixels(4, 2);
    EXPECT_FALSE(texture->initWithData(px.data(), 0, 2));
    ASSERT_TRUE(texture->initWithData(px.data(), 4, 2));
    EXPECT_EQ(std::vector<uint8_t>(texture->getPixels(), texture->getPixels() + px.size()), px);
    EXPECT_EQ(texture->getPixelRGBA(4, 0), 0u);  // outside
    const Texture2D::TexParams defaults = texture->getTexParameters();
    EXPECT_EQ(defaults.minFilter, GLuint(GL_LINEAR));
    EXPECT_EQ(defaults.wrapS, GLuint(GL_CLAMP_TO_EDGE));

    uint32_t version = texture->getVersion();
    Texture2D::TexParams tiled = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    texture->setTexParameters(tiled);
    EXPECT_EQ(texture->getTexParameters().wrapT, GLuint(GL_REPEAT));
    EXPECT_GT(texture->getVersion(), version);
    version = texture->getVersion();
    texture->setAliasTexParameters();
    EXPECT_EQ(texture->getTexParameters().magFilter, GLuint(GL_NEAREST));
    texture->setAntiAliasTexParameters();
    EXPECT_EQ(texture->getTexParameters().magFilter, GLuint(GL_LINEAR));
    EXPECT_EQ(texture->getTexParameters().wrapS, GLuint(GL_REPEAT));  // wrap untouched
    EXPECT_GT(texture->getVersion(), version);
    texture->release();
}

} // namespace
