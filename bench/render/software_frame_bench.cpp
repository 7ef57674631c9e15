// A software-rendered 640 x 960 frame (full-screen background and 60 sprites, turned and
// scaled) through the scene graph and the renderer, against the same quads drawn with plain
// SDL calls on the same kind of target in the same run. "ratio" is engine time / plain time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const char* kPictures[] = {"demo/sprite_star.png", "demo/sprite_ball.png", "demo/sprite_box.png",
                           "demo/sprite_tall.png"};

struct Placed {
    Sprite* sprite;
    Vec2 at;
    float scale, rotation;
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

SDL_Texture* upload(SDL_Renderer* r, Texture2D* t) {
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->getPixelsWide(),
                                         t->getPixelsHigh());
    SDL_UpdateTexture(tex, nullptr, t->getPixels(), t->getPixelsWide() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

} // namespace

static void BM_SoftwareFrameVsPlainSdl(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::create("bench");
    view->setFrameSize(640, 960);
    director->setOpenGLView(view);
    director->setContentScaleFactor(0.5f);
    SoftwareRenderer renderer(640, 960);
    director->setRenderer(&renderer);

    Scene* scene = Scene::create();
    Sprite* bg = Sprite::create("demo/background.png");
    if (!bg) {
        state.SkipWithError("no demo pictures (build the resources target)");
        return;
    }
    bg->setAnchorPoint(Vec2(0, 0));
    scene->addChild(bg);
    std::vector<Placed> placed;
    for (int i = 0; i < 60; ++i) {
        Placed p{Sprite::create(kPictures[i % 4]), Vec2(40.f + float(i % 8) * 80.f, 60.f + float(i / 8) * 115.f),
                 0.6f + 0.1f * float(i % 7), i % 3 == 0 ? 0.f : float(i * 37 % 360)};
        p.sprite->setPosition(p.at);
        p.sprite->setScale(p.scale);
        p.sprite->setRotation(p.rotation);
        scene->addChild(p.sprite);
        placed.push_back(p);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);

    // The plain version: the same quads as destination rectangles and angles, straight to SDL.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plain = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* bgTex = upload(plain, bg->getTexture());
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_FRect> rects;
    for (const Placed& p : placed) {
        textures.push_back(upload(plain, p.sprite->getTexture()));
        const Size s = p.sprite->getContentSize() * p.scale;
        rects.push_back(SDL_FRect{p.at.x - s.width / 2, 960 - p.at.y - s.height / 2, s.width, s.height});
    }

    double engineTime = 0, plainTime = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        director->mainLoop(1.0f / 60);
        SDL_RenderFlush(renderer.sdlRenderer());
        const auto t1 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(plain, 0, 0, 0, 255);
        SDL_RenderClear(plain);
        SDL_RenderCopyF(plain, bgTex, nullptr, nullptr);
        for (size_t i = 0; i < placed.size(); ++i)
            SDL_RenderCopyExF(plain, textures[i], nullptr, &rects[i], placed[i].rotation, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(plain);
        const auto t2 = std::chrono::steady_clock::now();
        engineTime += seconds(t1 - t0);
        plainTime += seconds(t2 - t1);
    }
    const double n = double(state.iterations());
    state.counters["engine_ms"] = engineTime / n * 1000;
    state.counters["plain_sdl_ms"] = plainTime / n * 1000;
    state.counters["ratio"] = plainTime > 0 ? engineTime / plainTime : 0;

    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyTexture(bgTex);
    SDL_DestroyRenderer(plain);
    SDL_FreeSurface(surface);
    director->reset();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::current().clear();
}
BENCHMARK(BM_SoftwareFrameVsPlainSdl)->Unit(benchmark::kMillisecond);
