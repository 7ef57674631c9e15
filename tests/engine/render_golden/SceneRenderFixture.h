// A director with a software renderer of a chosen pixel size, a fresh scene, and a way to draw
// one frame and read it back. Pictures come from the generated resource tree.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

class SceneRenderFixture : public ::testing::Test {
public:
    // Straight RGBA at output pixel (x, y), origin top-left.
    static uint32_t pixel(const std::vector<uint8_t>& px, int w, int x, int y) {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return uint32_t(px[i]) << 24 | uint32_t(px[i + 1]) << 16 | uint32_t(px[i + 2]) << 8 | px[i + 3];
    }

protected:
    // Design 640 x 960 drawn into 320 x 480 pixels at content scale 0.5: the demo pictures (half
    // their design size in pixels) land one texel to one pixel.
    void SetUp() override { setUpView(640, 960, 320, 480, 0.5f); }

    void setUpView(float designW, float designH, int pixelsW, int pixelsH, float contentScale) {
        engine::Director* d = engine::Director::getInstance();
        d->reset();
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(float(pixelsW), float(pixelsH));
        view->setDesignResolutionSize(designW, designH, engine::ResolutionPolicy::SHOW_ALL);
        d->setOpenGLView(view);
        d->setContentScaleFactor(contentScale);
        renderer = std::make_unique<engine::SoftwareRenderer>(pixelsW, pixelsH);
        ASSERT_TRUE(renderer->isReady());
        d->setRenderer(renderer.get());
        scene = engine::Scene::create();
        d->runWithScene(scene);
        width = pixelsW;
        height = pixelsH;
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        renderer.reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::current().clear();
    }

    // Runs one frame (draw included) and returns the output.
    std::vector<uint8_t> frame() {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return renderer->readPixels();
    }

    std::unique_ptr<engine::SoftwareRenderer> renderer;
    engine::Scene* scene = nullptr;
    int width = 0;
    int height = 0;
};
