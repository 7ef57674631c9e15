// Frames and atlas regions packed turned a quarter draw exactly like the same picture packed
// upright: sheets in formats 2 and 3, trimmed and untrimmed, under node transforms, into a
// render texture, and as skeleton regions. Every sheet is made by the test itself.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "SceneRenderFixture.h"
#include "TurnedSheet.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"

using namespace engine;

namespace {

const TestPicture kUntrimmed = TestPicture::make(14, 9, TrimBox{0, 0, 14, 9});
// Trimmed unevenly on every side, so a wrong offset or a swapped size shows.
const TestPicture kTrimmed = TestPicture::make(20, 15, TrimBox{3, 2, 13, 9});

class TurnedFrameTest : public SceneRenderFixture {
protected:
    void SetUp() override {
        SceneRenderFixture::SetUp();
        FileUtils::getInstance()->setResourceRoot(dir.path());
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        FileUtils::getInstance()->setResourceRoot("");
        FileUtils::getInstance()->setWritablePath("");
        SceneRenderFixture::TearDown();
    }

    // A sheet of `picture` in `format`, loaded into the frame cache under a name of its own.
    void loadSheet(const std::string& base, const TestPicture& picture, int format,
                   RectOrder order = RectOrder::Packed) {
        ASSERT_TRUE(writeTurnedSheet(dir.path() + base, picture, format, order));
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist"));
    }

    // A sprite of the named frame with its untrimmed box's top-left on output pixel (x, y),
    // sampled nearest so texels land on pixels exactly.
    Sprite* place(const std::string& frameName, const TestPicture& picture, int x, int y) {
        Sprite* s = Sprite::createWithSpriteFrameName(frameName);
        if (!s) return nullptr;
        s->getTexture()->setAliasTexParameters();
        s->setAnchorPoint(Vec2(0, 0));
        // Two units an output pixel; y up from the bottom of 480 pixels.
        s->setPosition(float(2 * x), float(960 - 2 * (y + picture.height)));
        return s;
    }

    TempDir dir;
};

// Pixels of the picture's box at (x, y) of `px` (an output of `w` pixels a row) that differ
// from the picture drawn over black.
int differingFromPicture(const std::vector<uint8_t>& px, int w, const TestPicture& picture, int x, int y) {
    int differing = 0;
    for (int j = 0; j < picture.height; ++j)
        for (int i = 0; i < picture.width; ++i)
            if (SceneRenderFixture::pixel(px, w, x + i, y + j) != picture.overBlack(i, j)) ++differing;
    return differing;
}

// Pixels where two outputs differ by more than `channel` in some channel.
int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int channel) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[i + c]) - int(b[i + c])));
        if (d > channel) ++differing;
    }
    return differing;
}

// Two drawings of a test picture sampled nearest, where resampling along other axes may pick a
// neighbouring texel: how many pixels show texels more than one step apart (a mirror, a turn
// or a shift shows here), and how many are covered in one drawing only (edges).
struct TexelAgreement {
    int farApart = 0;
    int coveredInOne = 0;
    int covered = 0;
};
TexelAgreement compareTexels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    TexelAgreement out;
    if (a.size() != b.size()) return {1 << 30, 0, 0};
    // The texel a pixel shows, from its colour (see TestPicture::make); false for black.
    auto texel = [](const uint8_t* c, int& x, int& y) {
        if (!(c[0] | c[1] | c[2])) return false;
        x = (c[0] - 30) / 13;
        y = (c[1] - 30) / 17;
        return true;
    };
    for (size_t i = 0; i < a.size(); i += 4) {
        int ax = 0, ay = 0, bx = 0, by = 0;
        const bool inA = texel(&a[i], ax, ay), inB = texel(&b[i], bx, by);
        if (inA && inB) {
            ++out.covered;
            if (std::abs(ax - bx) > 1 || std::abs(ay - by) > 1) ++out.farApart;
        } else if (inA || inB) {
            ++out.coveredInOne;
        }
    }
    return out;
}

// Exactly alike (each channel within `channel`), or alike but for resampling: no texel more
// than a step from its counterpart and edges that differ by a tenth of the picture at most.
void expectDrawnAlike(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool exact, int channel) {
    if (exact) {
        EXPECT_EQ(differingPixels(a, b, channel), 0);
        return;
    }
    const TexelAgreement agree = compareTexels(a, b);
    EXPECT_EQ(agree.farApart, 0);
    EXPECT_LE(agree.coveredInOne, agree.covered / 10);
}

int opaquePixels(const std::vector<uint8_t>& px) {
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) n += (px[i] | px[i + 1] | px[i + 2]) != 0;
    return n;
}

TEST_F(TurnedFrameTest, EverySheetLayoutDrawsThePictureItself) {
    const struct {
        const char* what;
        const TestPicture& picture;
        int format;
        RectOrder order;
    } cases[] = {
        {"format 2, untrimmed", kUntrimmed, 2, RectOrder::Packed},
        {"format 2, trimmed", kTrimmed, 2, RectOrder::Packed},
        {"format 3, untrimmed, textureRect in packed order", kUntrimmed, 3, RectOrder::Packed},
        {"format 3, trimmed, textureRect in packed order", kTrimmed, 3, RectOrder::Packed},
        {"format 3, trimmed, textureRect in upright order", kTrimmed, 3, RectOrder::Upright},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string base = "sheet" + std::to_string(n++);
        loadSheet(base, c.picture, c.format, c.order);
        for (const char* name : {"upright.png", "turned.png"}) {
            SCOPED_TRACE(name);
            SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->getRect().size, Size(float(c.picture.trim.width), float(c.picture.trim.height)));
            scene->removeAllChildren();
            Sprite* s = place(name, c.picture, 10, 20);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getContentSize(), Size(float(c.picture.width), float(c.picture.height)) * 2);
            scene->addChild(s);
            const auto px = frame();
            EXPECT_EQ(differingFromPicture(px, width, c.picture, 10, 20), 0);
            // Nothing outside the picture's box.
            EXPECT_EQ(opaquePixels(px), c.picture.trim.width * c.picture.trim.height);
        }
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
}

// The same sprite drawn once from the upright frame and once from the turned one, under
// transforms that take each drawing path: the two outputs agree.
TEST_F(TurnedFrameTest, TurnedAndUprightAgreeUnderNodeTransforms) {
    loadSheet("sheet", kTrimmed, 2);
    // Quarter turns and mirrors draw exactly alike. At other angles and under shear the
    // software renderer resamples the stored rectangle along its own axes, so a pixel may show
    // the neighbouring texel.
    const struct {
        const char* what;
        float scaleX, scaleY, rotation;
        bool flipX, flipY, linear;
        Vec2 parentScale;  // a stretched, turned parent shears its child
        bool exact;
    } cases[] = {
        {"scaled 3, linear filtering", 3, 3, 0, false, false, true, {1, 1}, true},
        {"turned 90", 1, 1, 90, false, false, false, {1, 1}, true},
        {"turned -90, scaled 2", 2, 2, -90, false, false, false, {1, 1}, true},
        {"turned 180", 1, 1, 180, false, false, false, {1, 1}, true},
        {"flipped x", 1, 1, 0, true, false, false, {1, 1}, true},
        {"flipped y", 1, 1, 0, false, true, false, {1, 1}, true},
        {"flipped both, turned 90", 1, 1, 90, true, true, false, {1, 1}, true},
        {"mirrored by a negative scale", -2, 1, 0, false, false, false, {1, 1}, true},
        {"mirrored, turned 90", -1, 2, 90, false, false, false, {1, 1}, true},
        {"turned 30, scaled 4", 4, 4, 30, false, false, false, {1, 1}, false},
        {"sheared by its parent, flipped", 4, 4, 35, true, false, false, {2, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> drawn[2];
        for (int turned = 0; turned < 2; ++turned) {
            scene->removeAllChildren();
            Node* parent = Node::create();
            parent->setPosition(320, 480);
            parent->setRotation(c.parentScale.x != 1 ? 10 : 0);
            parent->setScale(c.parentScale.x, c.parentScale.y);
            Sprite* s = Sprite::createWithSpriteFrameName(turned ? "turned.png" : "upright.png");
            ASSERT_NE(s, nullptr);
            if (c.linear) s->getTexture()->setAntiAliasTexParameters(); else s->getTexture()->setAliasTexParameters();
            s->setScale(c.scaleX, c.scaleY);
            s->setRotation(c.rotation);
            s->setFlippedX(c.flipX);
            s->setFlippedY(c.flipY);
            parent->addChild(s);
            scene->addChild(parent);
            drawn[turned] = frame();
        }
        EXPECT_GT(opaquePixels(drawn[0]), kTrimmed.trim.width * kTrimmed.trim.height / 2);
        expectDrawnAlike(drawn[0], drawn[1], c.exact, c.linear ? 2 : 0);
    }
}

// A flipped sprite shows the mirror image of the whole picture: a trimmed frame's part moves
// to the mirrored place in its untrimmed box.
TEST_F(TurnedFrameTest, FlippedTrimmedFramesShowTheMirroredPicture) {
    loadSheet("sheet", kTrimmed, 2);
    const TestPicture& p = kTrimmed;
    for (const char* name : {"upright.png", "turned.png"}) {
        for (int flips = 1; flips < 4; ++flips) {
            const bool fx = flips & 1, fy = flips & 2;
            SCOPED_TRACE(std::string(name) + (fx ? " flipped x" : "") + (fy ? " flipped y" : ""));
            scene->removeAllChildren();
            Sprite* s = place(name, p, 10, 20);
            ASSERT_NE(s, nullptr);
            s->setFlippedX(fx);
            s->setFlippedY(fy);
            scene->addChild(s);
            const auto px = frame();
            int differing = 0;
            for (int j = 0; j < p.height; ++j)
                for (int i = 0; i < p.width; ++i)
                    if (pixel(px, width, 10 + i, 20 + j) != p.overBlack(fx ? p.width - 1 - i : i, fy ? p.height - 1 - j : j))
                        ++differing;
            EXPECT_EQ(differing, 0);
        }
    }
}

// A bar progress timer over a trimmed frame, upright or turned, uncovers the same part of the
// picture as it would over the untrimmed picture.
TEST_F(TurnedFrameTest, ProgressBarOverTrimmedAndTurnedFrames) {
    loadSheet("sheet", kTrimmed, 3);
    const TestPicture& p = kTrimmed;  // 20 x 15: these fractions fall on whole pixels
    const struct {
        const char* what;
        Vec2 midpoint, rate;
        float percent;
        bool flipX;
        int x0, y0, x1, y1;  // the uncovered pixels, lower-left origin, ends excluded
    } cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, 40, false, 0, 0, 8, 15},
        {"right to left, flipped", {1, 0.5f}, {1, 0}, 40, true, 12, 0, 20, 15},
        {"bottom up", {0.5f, 0}, {0, 1}, 60, false, 0, 0, 20, 9},
        {"from the centre out", {0.5f, 0.5f}, {1, 1}, 60, false, 4, 3, 16, 12},
    };
    for (const char* name : {"upright.png", "turned.png"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            scene->removeAllChildren();
            Sprite* s = Sprite::createWithSpriteFrameName(name);
            ASSERT_NE(s, nullptr);
            s->getTexture()->setAliasTexParameters();
            s->setFlippedX(c.flipX);
            ProgressTimer* bar = ProgressTimer::create(s);
            ASSERT_NE(bar, nullptr);
            bar->setType(ProgressTimer::Type::BAR);
            bar->setMidpoint(c.midpoint);
            bar->setBarChangeRate(c.rate);
            bar->setPercentage(c.percent);
            bar->setAnchorPoint(Vec2(0, 0));
            bar->setPosition(20, float(960 - 2 * (20 + p.height)));
            scene->addChild(bar);
            const auto px = frame();
            int differing = 0;
            for (int j = 0; j < p.height; ++j)
                for (int i = 0; i < p.width; ++i) {
                    const int up = p.height - 1 - j;  // the pixel's row counted from the bottom
                    const bool shown = i >= c.x0 && i < c.x1 && up >= c.y0 && up < c.y1;
                    const uint32_t want = shown ? p.overBlack(c.flipX ? p.width - 1 - i : i, j) : 0x000000ffu;
                    if (pixel(px, width, 10 + i, 20 + j) != want) ++differing;
                }
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST_F(TurnedFrameTest, RenderTextureDrawsTurnedFramesUpright) {
    loadSheet("sheet", kTrimmed, 3);
    Sprite* s = place("turned.png", kTrimmed, 10, 20);
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    frame();
    RenderTexture* rt = RenderTexture::create(640, 960);
    ASSERT_NE(rt, nullptr);
    RefGuard hold(rt);
    rt->beginWithClear(0, 0, 0, 1);
    rt->visitNode(s);
    rt->end();
    bool saved = false;
    ASSERT_TRUE(rt->saveToFile("turned.png", true, [&](RenderTexture*, const std::string& path) { saved = !path.empty(); }));
    frame();
    ASSERT_TRUE(saved);
    Texture2D* picture = rt->getTexture();
    ASSERT_EQ(picture->getPixelsWide(), width);
    const std::vector<uint8_t> px(picture->getPixels(), picture->getPixels() + size_t(width) * size_t(height) * 4);
    EXPECT_EQ(differingFromPicture(px, width, kTrimmed, 10, 20), 0);
    EXPECT_EQ(opaquePixels(px), kTrimmed.trim.width * kTrimmed.trim.height);
}

// A skeleton showing one region: drawn from the region marked `rotate: true` it looks the same
// as drawn from the upright one, and both are the picture itself.
TEST_F(TurnedFrameTest, SkeletonRegionMarkedTurnedDrawsLikeTheUprightOne) {
    ASSERT_TRUE(writeTurnedAtlas(dir.path() + "atlas", kTrimmed));
    const struct {
        const char* what;
        float scaleX, rotation;
        bool exact;
    } cases[] = {
        {"upright", 1, 0, true},
        {"mirrored", -1, 0, true},
        {"turned 90", 1, 90, true},
        {"mirrored, turned -90", -1, -90, true},
        {"turned 25, scaled 3", 3, 25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> drawn[2];
        for (int turned = 0; turned < 2; ++turned) {
            const std::string json = dir.path() + (turned ? "turned.json" : "upright.json");
            // One slot showing the region, centred on the root; load scale 2 makes one texel
            // one output pixel.
            std::ofstream(json) << R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"pic"}],)"
                                << R"("skins":[{"name":"default","attachments":{"s":{"pic":{"path":")"
                                << (turned ? "turned" : "upright") << R"(","width":)" << kTrimmed.width
                                << R"(,"height":)" << kTrimmed.height << "}}}}]}";
            scene->removeAllChildren();
            auto* skeleton = engine::spine::SkeletonAnimation::createWithFile(json, dir.path() + "atlas.atlas", 2);
            ASSERT_NE(skeleton, nullptr);
            // The picture's box has its top-left on output pixel (150, 200) when upright.
            skeleton->setPosition(2 * (150 + kTrimmed.width / 2.f), 960 - 2 * (200 + kTrimmed.height / 2.f));
            skeleton->setScaleX(c.scaleX);
            skeleton->setRotation(c.rotation);
            scene->addChild(skeleton);
            drawn[turned] = frame();
            if (c.scaleX == 1 && c.rotation == 0) {
                EXPECT_EQ(differingFromPicture(drawn[turned], width, kTrimmed, 150, 200), 0) << (turned ? "turned" : "upright");
            }
        }
        EXPECT_GT(opaquePixels(drawn[0]), kTrimmed.trim.width * kTrimmed.trim.height / 2);
        expectDrawnAlike(drawn[0], drawn[1], c.exact, 0);
    }
}

// A mesh showing a whole region: drawn from the region marked `rotate: true` it shows the
// same picture as drawn from the upright one, also turned a quarter on the screen (the
// software renderer resamples triangles, so a pixel may show the neighbouring texel).
TEST_F(TurnedFrameTest, SkeletonMeshOnATurnedRegionDrawsLikeOnTheUprightOne) {
    ASSERT_TRUE(writeTurnedAtlas(dir.path() + "atlas", kUntrimmed));
    const float w = float(kUntrimmed.width), h = float(kUntrimmed.height);
    for (float rotation : {0.f, 90.f, 33.f}) {
        SCOPED_TRACE("turned " + std::to_string(int(rotation)));
        std::vector<uint8_t> drawn[2];
        for (int turned = 0; turned < 2; ++turned) {
            const std::string json = dir.path() + (turned ? "mesh_turned.json" : "mesh_upright.json");
            std::ostringstream vertices;
            vertices << -w / 2 << "," << -h / 2 << "," << w / 2 << "," << -h / 2 << "," << w / 2 << "," << h / 2
                     << "," << -w / 2 << "," << h / 2;
            std::ofstream(json) << R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"m"}],)"
                                << R"("skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","path":")"
                                << (turned ? "turned" : "upright")
                                << R"(","uvs":[0,1,1,1,1,0,0,0],"triangles":[0,1,2,2,3,0],"hull":4,"vertices":[)"
                                << vertices.str() << "]}}}}]}";
            scene->removeAllChildren();
            auto* skeleton = engine::spine::SkeletonAnimation::createWithFile(json, dir.path() + "atlas.atlas", 2);
            ASSERT_NE(skeleton, nullptr);
            skeleton->setPosition(320, 480);
            skeleton->setRotation(rotation);
            scene->addChild(skeleton);
            drawn[turned] = frame();
        }
        EXPECT_GT(opaquePixels(drawn[0]), kUntrimmed.width * kUntrimmed.height / 2);
        expectDrawnAlike(drawn[0], drawn[1], false, 0);
    }
}

} // namespace
