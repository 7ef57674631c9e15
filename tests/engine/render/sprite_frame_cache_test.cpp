#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GeometryStrings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/render/PictureFixtures.h"

using engine::testing::LogCapture;

using namespace engine;

namespace {

std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" + frames + "</dict>" +
           (metadata.empty() ? "" : "<key>metadata</key><dict>" + metadata + "</dict>") +
           "</dict></plist>";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(dir.path());
        ASSERT_TRUE(writePatternPng(dir.path() + "sheets/sheet.png", 64, 32));
    }
    void TearDown() override {
        frames->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setResourceRoot("");
        AutoreleasePool::current().clear();
    }
    TempDir dir;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, ReadsEveryCommonFormat) {
    struct Case {
        const char* label;
        std::string frame;
        int format;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    const Case cases[] = {
        {"format 0",
         "<key>x</key><integer>2</integer><key>y</key><integer>3</integer>"
         "<key>width</key><integer>10</integer><key>height</key><integer>12</integer>"
         "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
         "<key>originalWidth</key><integer>-14</integer><key>originalHeight</key><integer>16</integer>",
         0, Rect(2, 3, 10, 12), false, Vec2(1, -1), Size(14, 16)},
        {"format 1",
         "<key>frame</key><string>{{4,5},{20,10}}</string><key>offset</key><string>{0,0}</string>"
         "<key>sourceColorRect</key><string>{{0,0},{20,10}}</string><key>sourceSize</key><string>{20,10}</string>",
         1, Rect(4, 5, 20, 10), false, Vec2(0, 0), Size(20, 10)},
        {"format 2 rotated",
         "<key>frame</key><string>{{30,1},{8,20}}</string><key>offset</key><string>{-1.5,2}</string>"
         "<key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{8,20}}</string>"
         "<key>sourceSize</key><string>{11,24}</string>",
         2, Rect(30, 1, 8, 20), true, Vec2(-1.5f, 2), Size(11, 24)},
        {"format 3",
         "<key>aliases</key><array/><key>spriteOffset</key><string>{1,1}</string>"
         "<key>spriteSize</key><string>{9,9}</string><key>spriteSourceSize</key><string>{11,11}</string>"
         "<key>textureRect</key><string>{{40,20},{9,9}}</string><key>textureRotated</key><true/>",
         3, Rect(40, 20, 9, 9), true, Vec2(1, 1), Size(11, 11)},
        {"format 3 rotated, textureRect in packed order: the size is spriteSize",
         "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{12,5}</string>"
         "<key>spriteSourceSize</key><string>{12,5}</string>"
         "<key>textureRect</key><string>{{40,20},{5,12}}</string><key>textureRotated</key><true/>",
         3, Rect(40, 20, 12, 5), true, Vec2(0, 0), Size(12, 5)},
        {"format 3 without spriteSize: the size is textureRect's",
         "<key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{7,6}</string>"
         "<key>textureRect</key><string>{{1,2},{7,6}}</string><key>textureRotated</key><false/>",
         3, Rect(1, 2, 7, 6), false, Vec2(0, 0), Size(7, 6)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        frames->removeSpriteFrames();
        std::string name = "sheets/f" + std::to_string(n++) + ".plist";
        dir.write(name, plist("<key>pic.png</key><dict>" + c.frame + "</dict>",
                              "<key>format</key><integer>" + std::to_string(c.format) +
                                  "</integer><key>textureFileName</key><string>sheet.png</string>"));
        ASSERT_TRUE(frames->addSpriteFramesWithFile(name));
        SpriteFrame* frame = frames->getSpriteFrameByName("pic.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect().origin, c.rect.origin);
        EXPECT_EQ(frame->getRect().size, c.rect.size);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(frame->getTexture()->getPath(), dir.path() + "sheets/sheet.png");  // beside the plist
    }
}

TEST_F(SpriteFrameCacheTest, TextureDefaultsToThePlistsNameAndAliasesResolve) {
    dir.write("sheets/sheet.plist",
              plist("<key>a.png</key><dict><key>aliases</key><array><string>alias.png</string></array>"
                    "<key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{4,4}</string>"
                    "<key>textureRect</key><string>{{0,0},{4,4}}</string><key>textureRotated</key><false/></dict>",
                    "<key>format</key><integer>3</integer>"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("sheets/sheet.plist"));
    SpriteFrame* a = frames->getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("alias.png"), a);
    EXPECT_EQ(a->getTexture(), TextureCache::getInstance()->getTextureForKey("sheets/sheet.png"));

    frames->removeSpriteFramesFromFile("sheets/sheet.plist");
    LogCapture log;
    EXPECT_EQ(frames->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("alias.png"), nullptr);
    EXPECT_EQ(log.count(), 2u);
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("sheets/sheet.plist"));
}

TEST_F(SpriteFrameCacheTest, SheetIsReadOnce) {
    std::string frame = "<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>"
                        "<key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string>";
    dir.write("sheets/sheet.plist", plist("<key>one.png</key><dict>" + frame + "</dict>",
                                          "<key>format</key><integer>2</integer>"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    SpriteFrame* first = frames->getSpriteFrameByName("one.png");
    // A changed file on disk is not read again: frames handed out stay the ones in use.
    dir.write("sheets/sheet.plist", plist("<key>two.png</key><dict>" + frame + "</dict>",
                                          "<key>format</key><integer>2</integer>"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    EXPECT_EQ(frames->getSpriteFrameByName("one.png"), first);
    EXPECT_EQ(frames->getSpriteFrameCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, BadSheetsFailWithALogLine) {
    dir.write("broken.plist", "<plist><dict>");
    dir.write("nopicture.plist", plist("", "<key>format</key><integer>2</integer>"
                                           "<key>textureFileName</key><string>gone.png</string>"));
    dir.write("future.plist", plist("", "<key>format</key><integer>9</integer>"
                                        "<key>textureFileName</key><string>sheets/sheet.png</string>"));
    dir.write("noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    for (const char* name : {"missing.plist", "broken.plist", "nopicture.plist", "future.plist", "noframes.plist"}) {
        LogCapture log;
        EXPECT_FALSE(frames->addSpriteFramesWithFile(name)) << name;
        EXPECT_EQ(log.count(), 1u) << name;
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(name)) << name;
    }
}

TEST_F(SpriteFrameCacheTest, UnreadableFrameIsSkippedOthersKept) {
    dir.write("sheets/sheet.plist",
              plist("<key>good.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                    "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string></dict>"
                    "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>",
                    "<key>format</key><integer>2</integer>"));
    // In format 3 an unreadable spriteSize spoils the frame as well.
    dir.write("sheets/three.plist",
              plist("<key>bad3.png</key><dict><key>spriteOffset</key><string>{0,0}</string>"
                    "<key>spriteSize</key><string>{4}</string><key>spriteSourceSize</key><string>{4,4}</string>"
                    "<key>textureRect</key><string>{{0,0},{4,4}}</string></dict>",
                    "<key>format</key><integer>3</integer><key>textureFileName</key><string>sheet.png</string>"));
    LogCapture log;
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/sheet.plist"));
    EXPECT_NE(frames->getSpriteFrameByName("good.png"), nullptr);
    EXPECT_EQ(log.count(), 1u);
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/three.plist"));
    EXPECT_EQ(log.count(), 2u);
    EXPECT_EQ(frames->getSpriteFrameCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, FramesMadeByHand) {
    SpriteFrame* frame = SpriteFrame::create("sheets/sheet.png", Rect(8, 0, 16, 16));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getOriginalSize(), Size(16, 16));  // untrimmed by default
    EXPECT_FALSE(frame->isRotated());
    Texture2D* texture = frame->getTexture();
    EXPECT_EQ(texture->getReferenceCount(), 2u);  // the cache and the frame
    frames->addSpriteFrame(frame, "hand.png");
    EXPECT_EQ(frames->getSpriteFrameByName("hand.png"), frame);
    SpriteFrame* copy = frame->clone();
    EXPECT_EQ(copy->getRect().origin, frame->getRect().origin);
    EXPECT_EQ(copy->getTexture(), texture);
    frames->removeSpriteFrameByName("hand.png");

    LogCapture log;
    EXPECT_EQ(SpriteFrame::create("nothing.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

TEST(GeometryStrings, ParsesBraceNotation) {
    Rect r;
    Vec2 p;
    Size s;
    EXPECT_TRUE(GeometryStrings::parseRect("{{1,2},{3,4}}", r));
    EXPECT_EQ(r.origin, Vec2(1, 2));
    EXPECT_EQ(r.size, Size(3, 4));
    EXPECT_TRUE(GeometryStrings::parseRect("{ { -1.5 , 2 } , { 3e1 , 4 } }", r));
    EXPECT_EQ(r.origin, Vec2(-1.5f, 2));
    EXPECT_EQ(r.size.width, 30);
    EXPECT_TRUE(GeometryStrings::parsePoint("{0.5,-7}", p));
    EXPECT_EQ(p, Vec2(0.5f, -7));
    EXPECT_TRUE(GeometryStrings::parseSize("{11,24}", s));
    EXPECT_EQ(s, Size(11, 24));
    for (const char* bad : {"", "{1,2", "{1,2}}", "{1,x}", "{{1,2},{3}}", "{1,2,3}", "1,2 extra", "{1 2}"}) {
        EXPECT_FALSE(GeometryStrings::parsePoint(bad, p) && GeometryStrings::parseSize(bad, s)) << bad;
        EXPECT_FALSE(GeometryStrings::parseRect(bad, r)) << bad;
    }
}

} // namespace
