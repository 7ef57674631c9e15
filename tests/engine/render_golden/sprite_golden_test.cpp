// Sprites drawn by the software renderer: transforms with anchors, opacity and tint, z order,
// colour layers, repeat-wrapped textures. Each scene is checked for where things land, then
// against a golden picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include "GoldenImage.h"
#include "SceneRenderFixture.h"
#include "engine/core/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "tools/manifest/ProjectManifest.h"

using namespace engine;

namespace {

// The output box (top-left origin, inclusive) of pixels that differ from `background`.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Box changedBox(const std::vector<uint8_t>& px, int w, int h, uint32_t background) {
    Box b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (SceneRenderFixture::pixel(px, w, x, y) != background) {
                b.x0 = std::min(b.x0, x); b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x); b.y1 = std::max(b.y1, y);
            }
    return b;
}

constexpr uint32_t kBlack = 0x000000ff;

} // namespace

class SpriteGolden : public SceneRenderFixture {};

// One sprite alone on black: its drawn box follows the node transform (anchor, scale, turn,
// mirror). Design units are half a pixel here (640 x 960 into 320 x 480).
TEST_F(SpriteGolden, SpriteLandsWhereItsTransformSays) {
    const auto box = assets::designSize("demo/sprite_box.png");  // 160 x 100 units
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        // expected box in design units: left, bottom, width, height
        float left, bottom, w, h;
    };
    const float W = float(box.width), H = float(box.height);
    const Case cases[] = {
        {"anchor centre", {0.5f, 0.5f}, 1, 1, 0, 300 - W / 2, 400 - H / 2, W, H},
        {"anchor lower left, scaled 2", {0, 0}, 2, 2, 0, 300, 400, 2 * W, 2 * H},
        {"anchor upper right", {1, 1}, 1, 1, 0, 300 - W, 400 - H, W, H},
        {"mirrored about its left edge", {0, 0}, -1, 1, 0, 300 - W, 400, W, H},
        {"upside down about its bottom", {0, 0}, 1, -1, 0, 300, 400 - H, W, H},
        {"turned 90 clockwise about its lower left", {0, 0}, 1, 1, 90, 300, 400 - W, H, W},
        {"zero scale draws nothing", {0.5f, 0.5f}, 0, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        Sprite* s = Sprite::create("demo/sprite_box.png");
        ASSERT_NE(s, nullptr);
        s->setAnchorPoint(c.anchor);
        s->setPosition(300, 400);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        scene->addChild(s);
        const auto px = frame();
        const Box b = changedBox(px, width, height, kBlack);
        if (c.w == 0) {
            EXPECT_EQ(b.x1, -1);
            continue;
        }
        // Output pixels: x = units / 2, y = (960 - units) / 2.
        EXPECT_NEAR(b.x0, c.left / 2, 1);
        EXPECT_NEAR(b.x1 + 1, (c.left + c.w) / 2, 1);
        EXPECT_NEAR(b.y1 + 1, (960 - c.bottom) / 2, 1);
        EXPECT_NEAR(b.y0, (960 - c.bottom - c.h) / 2, 1);
    }
}

TEST_F(SpriteGolden, RotatedScaledMirroredSprites) {
    Sprite* bg = Sprite::create("demo/background.png");
    ASSERT_NE(bg, nullptr);
    bg->setAnchorPoint(Vec2(0, 0));
    scene->addChild(bg);
    struct Placed {
        const char* file;
        Vec2 at, anchor;
        float scaleX, scaleY, rotation;
    };
    const Placed placed[] = {
        {"demo/sprite_box.png", {160, 800}, {0.5f, 0.5f}, 1, 1, 30},
        {"demo/sprite_box.png", {480, 800}, {0, 0}, -1, 1, 0},
        {"demo/sprite_tall.png", {160, 520}, {0.5f, 0}, 1.5f, 0.75f, -45},
        {"demo/sprite_star.png", {480, 520}, {1, 1}, 0.6f, 0.6f, 0},
        {"demo/sprite_ball.png", {160, 220}, {0.5f, 0.5f}, 2, 1, 60},
        {"demo/sprite_box.png", {480, 220}, {0.25f, 0.75f}, -1.2f, -0.8f, 20},
    };
    for (const Placed& p : placed) {
        Sprite* s = Sprite::create(p.file);
        ASSERT_NE(s, nullptr);
        s->setPosition(p.at);
        s->setAnchorPoint(p.anchor);
        s->setScale(p.scaleX, p.scaleY);
        s->setRotation(p.rotation);
        scene->addChild(s);
        // A small marker on each anchor point.
        LayerColor* mark = LayerColor::create(Color4B(255, 255, 255, 255), 8, 8);
        mark->setPosition(p.at - Vec2(4, 4));
        scene->addChild(mark, 5);
    }
    Sprite* flipped = Sprite::create("demo/sprite_tall.png");
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    flipped->setPosition(600, 100);
    scene->addChild(flipped);
    EXPECT_TRUE(matchesGolden("sprites_transformed", frame(), width, height));
}

TEST_F(SpriteGolden, OpacityAndTint) {
    LayerColor* grey = LayerColor::create(Color4B(128, 128, 128, 255));
    scene->addChild(grey);
    Sprite* half = Sprite::create("demo/sprite_box.png");
    half->setPosition(200, 700);
    half->setOpacity(128);
    scene->addChild(half);
    Sprite* red = Sprite::create("demo/sprite_box.png");
    red->setPosition(440, 700);
    red->setColor(Color3B(255, 0, 0));
    scene->addChild(red);
    Sprite* both = Sprite::create("demo/sprite_star.png");
    both->setPosition(320, 400);
    both->setColor(Color3B(0, 0, 255));
    both->setOpacity(64);
    scene->addChild(both);
    const auto px = frame();

    // The box's fill (#76b041) at half opacity over grey, and tinted red on its own.
    const uint32_t atHalf = pixel(px, width, 100, 130);
    EXPECT_NEAR(int(atHalf >> 24), (0x76 + 128) / 2, 3);
    EXPECT_NEAR(int((atHalf >> 16) & 0xff), (0xb0 + 128) / 2, 3);
    const uint32_t tinted = pixel(px, width, 220, 130);
    EXPECT_NEAR(int(tinted >> 24), 0x76, 3);
    EXPECT_EQ(int((tinted >> 16) & 0xff), 0);
    EXPECT_EQ(int((tinted >> 8) & 0xff), 0);
    EXPECT_TRUE(matchesGolden("opacity_tint", px, width, height));
}

TEST_F(SpriteGolden, LocalAndGlobalZOrder) {
    // Three overlapping boxes: z 2 over z 1 over z -1 (below its parent), and one with a raised
    // global z drawn over all though added first with the lowest local z.
    Sprite* parent = Sprite::create("demo/sprite_box.png");
    parent->setPosition(320, 480);
    parent->setScale(2);
    scene->addChild(parent, 0);
    LayerColor* under = LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
    under->setPosition(-40, -40);
    parent->addChild(under, -1);
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255), 200, 200);
    blue->setPosition(100, 300);
    scene->addChild(blue, 2);
    LayerColor* yellow = LayerColor::create(Color4B(255, 255, 0, 255), 200, 200);
    yellow->setPosition(160, 360);
    scene->addChild(yellow, 1);
    LayerColor* top = LayerColor::create(Color4B(255, 255, 255, 255), 120, 120);
    top->setPosition(200, 400);
    top->setGlobalZOrder(10);
    scene->addChild(top, -5);
    const auto px = frame();
    auto at = [&](float x, float y) { return pixel(px, width, int(x / 2), int((960 - y) / 2)); };
    EXPECT_EQ(at(250, 450), 0xffffffffu);    // global z wins
    EXPECT_EQ(at(150, 350), 0x0000ffffu);    // blue (z 2) over yellow (z 1)
    EXPECT_EQ(at(340, 540), 0xffff00ffu);    // yellow over the sprite (z 0)
    EXPECT_EQ(at(600, 100), 0x000000ffu);    // outside everything
    EXPECT_EQ(at(100, 650), 0xff0000ffu);    // the red child shows where its parent is not
    EXPECT_EQ(at(440, 540), 0x76b041ffu);    // and is hidden under its parent
    EXPECT_TRUE(matchesGolden("z_order", px, width, height));
}

TEST_F(SpriteGolden, ColourLayerMidFade) {
    Sprite* bg = Sprite::create("demo/background.png");
    bg->setAnchorPoint(Vec2(0, 0));
    scene->addChild(bg);
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 255));
    dim->setOpacity(102);  // 40 % of the way through a fade to black
    scene->addChild(dim);
    LayerColor* band = LayerColor::create(Color4B(255, 128, 0, 200), 640, 200);
    band->setPosition(0, 380);
    scene->addChild(band);
    const auto px = frame();
    // Background blue #3a6ea5 darkened by 102/255.
    const uint32_t c = pixel(px, width, 10, 10);
    EXPECT_NEAR(int(c >> 24), int(0x3a * (255 - 102) / 255.f), 3);
    EXPECT_NEAR(int((c >> 8) & 0xff), int(0xa5 * (255 - 102) / 255.f), 3);
    EXPECT_TRUE(matchesGolden("layer_mid_fade", px, width, height));
}

TEST_F(SpriteGolden, RepeatWrappedTextureTiles) {
    Sprite* s = Sprite::create("demo/sprite_star.png");
    ASSERT_NE(s, nullptr);
    Texture2D::TexParams repeat{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    s->getTexture()->setTexParameters(repeat);
    const auto star = assets::designSize("demo/sprite_star.png");
    // Three and a half pictures wide, two high, starting half a picture in.
    s->setTextureRect(Rect(float(star.width) / 2, 0, float(star.width) * 3.5f, float(star.height) * 2));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(20, 100);
    scene->addChild(s);
    const auto px = frame();
    const Box b = changedBox(px, width, height, kBlack);
    EXPECT_NEAR(b.x0, 10, 1);
    EXPECT_NEAR(b.x1 + 1, 10 + star.width * 3.5f / 2, 1);
    EXPECT_NEAR(b.y1 + 1, (960 - 100) / 2, 1);
    EXPECT_NEAR(b.y0, (960 - 100 - 2 * star.height) / 2, 1);
    // The picture repeats: one tile further right looks the same.
    const int tile = star.width / 2;
    for (int x = 12; x < 12 + tile; x += 7)
        EXPECT_EQ(pixel(px, width, x, 300), pixel(px, width, x + tile, 300)) << x;
    EXPECT_TRUE(matchesGolden("repeat_wrap", px, width, height));
}

TEST_F(SpriteGolden, AStripRepeatingFarBeyondTheOutputIsCutOnlyWhereItShows) {
    Sprite* s = Sprite::create("demo/sprite_star.png");
    ASSERT_NE(s, nullptr);
    Texture2D::TexParams repeat{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE};
    s->getTexture()->setTexParameters(repeat);
    const auto star = assets::designSize("demo/sprite_star.png");
    // A hundred thousand pictures wide, scrolled so that its middle is on screen.
    const float wide = float(star.width) * 100000;
    s->setTextureRect(Rect(0, 0, wide, float(star.height)));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(-wide / 2 + float(star.width) / 4, 100);
    scene->addChild(s);
    frame();  // textures settle
    renderer->resetStats();
    const auto px = frame();
    const unsigned tiles = renderer->getStats().copies;
    EXPECT_LE(tiles, 640 / star.width + 2) << "only the tiles that can show";
    const Box b = changedBox(px, width, height, kBlack);
    EXPECT_EQ(b.x0, 0);
    EXPECT_EQ(b.x1 + 1, width) << "the whole output width is covered";
    const int tile = star.width / 2;
    for (int x = 12; x < 12 + tile; x += 7)
        EXPECT_EQ(pixel(px, width, x, (960 - 100) / 2 - 4), pixel(px, width, x + tile, (960 - 100) / 2 - 4)) << x;
}

TEST_F(SpriteGolden, BlendFunctionsMapToTheirModes) {
    scene->addChild(LayerColor::create(Color4B(100, 100, 100, 255)));
    const struct {
        const char* what;
        BlendFunc blend;
        float x;
        int expectRed;  // red 0x76 at half opacity over grey 100
    } cases[] = {
        {"over", BlendFunc::ALPHA_NON_PREMULTIPLIED, 120, (100 + 0x76) / 2},
        {"additive", BlendFunc::ADDITIVE, 320, 100 + 0x76 / 2},
        {"no blending", BlendFunc::DISABLE, 520, 0x76},
    };
    for (const auto& c : cases) {
        LayerColor* patch = LayerColor::create(Color4B(0x76, 0xb0, 0x41, 128), 100, 100);
        patch->setPosition(c.x - 50, 430);
        patch->setBlendFunc(c.blend);
        scene->addChild(patch);
    }
    const auto px = frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(int(pixel(px, width, int(c.x / 2), 240) >> 24), c.expectRed, 2);
    }
}

TEST_F(SpriteGolden, NotificationNodeDrawsAfterTheScene) {
    LayerColor* top = LayerColor::create(Color4B(255, 0, 255, 255), 200, 200);
    top->setGlobalZOrder(0);
    Node* overlay = Node::create();
    overlay->addChild(top);
    Director::getInstance()->setNotificationNode(overlay);
    LayerColor* scenePatch = LayerColor::create(Color4B(0, 255, 0, 255), 400, 400);
    scene->addChild(scenePatch, 100);
    const auto px = frame();
    EXPECT_EQ(pixel(px, width, 50, 430), 0xff00ffffu);   // the overlay wins where both are
    EXPECT_EQ(pixel(px, width, 150, 330), 0x00ff00ffu);  // the scene shows elsewhere
    Director::getInstance()->setNotificationNode(nullptr);
}

TEST_F(SpriteGolden, ScrollViewClipsItsContentToTheView) {
    ScrollView* view = ScrollView::create(Size(300, 200));
    ASSERT_NE(view, nullptr);
    view->setPosition(100, 300);
    view->setContentSize(Size(640, 960));
    LayerColor* content = LayerColor::create(Color4B(255, 0, 0, 255), 640, 960);
    view->getContainer()->addChild(content);
    view->setContentOffset(Vec2(-50, -100));
    scene->addChild(view);
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 40, 40);
    after->setPosition(0, 0);
    scene->addChild(after);  // drawn after the view: clipping must not leak onto it
    const auto px = frame();
    EXPECT_EQ(pixel(px, width, 5, 475), 0x0000ffffu);
    // Red only inside the view: 100..400 x 300..500 in units.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool red = pixel(px, width, x, y) == 0xff0000ffu;
            const bool inside = x >= 50 && x < 200 && y >= (960 - 500) / 2 && y < (960 - 300) / 2;
            if (red != inside) {
                ADD_FAILURE() << "pixel " << x << "," << y << (red ? " red outside" : " not red inside");
                return;
            }
        }
}

TEST_F(SpriteGolden, EachQuadTakesTheFastestExactPath) {
    const struct {
        const char* what;
        float scaleX, rotation;
        bool flipped;
        bool turnedFrame;
        unsigned SdlRenderer::Stats::*path;
    } cases[] = {
        {"upright: a plain copy", 1.5f, 0, false, false, &SdlRenderer::Stats::copies},
        {"turned: a rotated copy", 1, 33, false, false, &SdlRenderer::Stats::rotatedCopies},
        {"mirrored: a flipped copy", -1, 0, false, false, &SdlRenderer::Stats::rotatedCopies},
        {"flipped sprite: a flipped copy", 1, 0, true, false, &SdlRenderer::Stats::rotatedCopies},
        {"frame stored turned: a rotated copy", 1, 0, false, true, &SdlRenderer::Stats::rotatedCopies},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        Sprite* s = Sprite::create("demo/sprite_box.png");
        ASSERT_NE(s, nullptr);
        if (c.turnedFrame) {
            // The box's picture read as a frame stored turned in its sheet.
            s->setTextureRect(Rect(0, 0, 40, 60), true, Size(40, 60));
        }
        s->setPosition(320, 480);
        s->setScale(c.scaleX, 1);
        s->setRotation(c.rotation);
        s->setFlippedX(c.flipped);
        scene->addChild(s);
        frame();  // textures settle
        renderer->resetStats();
        frame();
        EXPECT_EQ(renderer->getStats().*(c.path), 1u);
        const auto& st = renderer->getStats();
        EXPECT_EQ(st.copies + st.rotatedCopies + st.geometry, 1u);
    }
    // A plain colour layer is one rectangle fill.
    scene->removeAllChildren();
    scene->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));
    frame();
    renderer->resetStats();
    frame();
    EXPECT_EQ(renderer->getStats().fills, 1u);
}

// On SDL's software renderer an upright scaled copy is drawn from the picture stretched once to
// its output size and kept: the pixels are SDL's own scaled copy's, byte for byte (a clip
// rectangle that cuts the copy leaves it to SDL), and the kept picture goes after a frame that
// does not draw it.
TEST_F(SpriteGolden, AScaledCopyFromTheKeptStretchedPictureHasSdlsOwnPixels) {
    Texture2D* texture = TextureCache::getInstance()->addImage("demo/sprite_box.png");
    ASSERT_NE(texture, nullptr);
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    const BlendFunc additive{0x0302, 1};  // source alpha, one
    const struct Case {
        const char* what;
        Rect src;        // texture pixels
        SDL_FRect dst;   // output pixels, top-left origin
        Color4B colour;
        BlendFunc blend;
        bool clipped;
        SDL_Rect clip;  // output pixels
        unsigned stretched;
    } cases[] = {
        {"scaled up between pixels", Rect(0, 0, tw, th), {90.5f, 40.25f, 120.75f, 75.5f}, Color4B::WHITE,
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, {}, 1},
        {"scaled down", Rect(0, 0, tw, th), {10, 300.5f, 50.5f, 31.25f}, Color4B::WHITE,
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, {}, 1},
        {"tinted, half transparent", Rect(0, 0, tw, th), {30.25f, 100, 150, 92.5f}, Color4B(200, 120, 40, 128),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, {}, 1},
        {"additive", Rect(0, 0, tw, th), {30.25f, 100, 150, 92.5f}, Color4B::WHITE, additive, false, {}, 1},
        {"part of the texture", Rect(10, 5, 40, 30), {200, 200, 100.5f, 60.75f}, Color4B::WHITE,
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, {}, 1},
        {"partly off the output", Rect(0, 0, tw, th), {-30.5f, 420.25f, 120, 90}, Color4B::WHITE,
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, {}, 1},
        {"inside a clip rectangle", Rect(0, 0, tw, th), {90.5f, 40.25f, 120.75f, 75.5f}, Color4B::WHITE,
         BlendFunc::ALPHA_NON_PREMULTIPLIED, true, {80, 30, 200, 100}, 1},
        {"cut by a clip rectangle: SDL's own", Rect(0, 0, tw, th), {90.5f, 40.25f, 120.75f, 75.5f},
         Color4B::WHITE, BlendFunc::ALPHA_NON_PREMULTIPLIED, true, {120, 60, 200, 100}, 0},
    };
    // SDL alone: the same copy on a fresh software renderer of the same output.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plain = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* tex = SDL_CreateTexture(plain, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, int(tw), int(th));
    SDL_UpdateTexture(tex, nullptr, texture->getPixels(), int(tw) * 4);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuadCommand quad;
        quad.texture = texture;
        quad.textureRect = c.src;
        const float left = c.dst.x, right = c.dst.x + c.dst.w;
        const float top = float(height) - c.dst.y, bottom = float(height) - c.dst.y - c.dst.h;
        quad.corners[0] = Vec2(left, bottom);
        quad.corners[1] = Vec2(right, bottom);
        quad.corners[2] = Vec2(left, top);
        quad.corners[3] = Vec2(right, top);
        for (auto& corner : quad.colors) corner = c.colour;
        quad.blend = c.blend;
        std::vector<uint8_t> drawn[2];
        for (auto& picture : drawn) {
            renderer->beginFrame();
            renderer->setMappingForDesignSize(float(width), float(height));
            if (c.clipped)
                renderer->pushClipRect(Rect(float(c.clip.x), float(height - c.clip.y - c.clip.h), float(c.clip.w),
                                            float(c.clip.h)));
            renderer->resetStats();
            renderer->drawQuadNow(quad);
            if (c.clipped) renderer->popClipRect();
            picture = renderer->readPixels();
            renderer->endFrame();
            EXPECT_EQ(renderer->getStats().copies, 1u);
            EXPECT_EQ(renderer->getStats().stretchedCopies, c.stretched);
        }
        SDL_SetRenderDrawColor(plain, 0, 0, 0, 255);
        SDL_RenderSetClipRect(plain, nullptr);
        SDL_RenderClear(plain);
        SDL_RenderSetClipRect(plain, c.clipped ? &c.clip : nullptr);
        SDL_SetTextureBlendMode(tex, c.blend.dst == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(tex, c.colour.a);
        const SDL_Rect src{int(c.src.origin.x), int(c.src.origin.y), int(c.src.size.width), int(c.src.size.height)};
        SDL_RenderCopyF(plain, tex, &src, &c.dst);
        std::vector<uint8_t> sdl(size_t(width) * size_t(height) * 4);
        ASSERT_EQ(SDL_RenderReadPixels(plain, nullptr, SDL_PIXELFORMAT_RGBA32, sdl.data(), width * 4), 0);
        EXPECT_TRUE(drawn[0] == sdl) << "the first frame makes the stretched picture";
        EXPECT_TRUE(drawn[1] == sdl) << "the second draws the kept one";
        EXPECT_EQ(renderer->keptStretchedPictures(), c.stretched);
    }
    renderer->beginFrame();
    renderer->endFrame();
    EXPECT_EQ(renderer->keptStretchedPictures(), 0u) << "a frame without the copy lets its picture go";
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(plain);
    SDL_FreeSurface(surface);
}
