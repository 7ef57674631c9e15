// The game's heaviest screens drawn by the software renderer into the 640 x 960 headless frame:
// level 5's close-up and the busiest mini-game frame. Each screen is reached by playing its
// headless script from the launch up to the screenshot that shows it; then that frame, unchanged,
// is drawn again and again (the scene graph's visit, the renderer's sorting and SDL's drawing),
// and beside it, as the limit, the same pictures copied unscaled with plain SDL calls to where
// the renderer puts them (their top-left corner on the output, their own pixel size, the same
// colour, opacity and blend; skeleton meshes as the same triangles). Times are the thread's own
// CPU time per frame (the machine is shared: waiting for a core is not drawing).
//
// Counters: engine_ms and plain_sdl_ms per frame, engine_nothing_kept_ms (the frame drawn with no
// picture kept from the frame before), ratio (engine / plain), quads and triangle
// lists on the screen, and the renderer's paths for one frame (copies, turned or mirrored
// copies, geometry, fills).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/GameApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScript.h"
#include "tests/support/ThreadClock.h"

namespace {

using namespace engine;
using testkit::threadSeconds;

// The script's lines up to (not including) `screenshot NAME`.
std::string scriptUpTo(const std::string& path, const std::string& shot) {
    std::ifstream in(path);
    std::string line, kept;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb, name;
        words >> verb >> name;
        if (verb == "screenshot" && name == shot) return kept;
        kept += line + "\n";
    }
    return {};
}

// Keeps every quad and triangle list the frame plays, in drawing order.
class FrameRecorder : public Renderer {
public:
    std::vector<QuadCommand> quads;
    std::vector<TrianglesCommand> triangles;
    std::vector<bool> isQuad;  // drawing order across both lists

protected:
    void drawQuad(const QuadCommand& quad) override {
        quads.push_back(quad);
        isQuad.push_back(true);
    }
    void drawTriangles(const TrianglesCommand& t) override {
        triangles.push_back(t);
        isQuad.push_back(false);
    }
};

void visitScreen(Renderer& renderer) {
    Director* director = Director::getInstance();
    if (Scene* scene = director->getRunningScene()) scene->visit(&renderer, AffineTransform::IDENTITY, 0);
    if (Node* overlay = director->getNotificationNode()) overlay->visit(&renderer, AffineTransform::IDENTITY, 0);
}

SDL_BlendMode blendModeFor(const BlendFunc& f) {
    if (f.src == 1 && f.dst == 0) return SDL_BLENDMODE_NONE;
    if (f.dst == 1) return SDL_BLENDMODE_ADD;
    return SDL_BLENDMODE_BLEND;
}

// The recorded frame drawn with plain SDL calls: each quad's texture rectangle copied at its
// own size to the top-left of where the quad lands.
class PlainFrame {
public:
    PlainFrame(const FrameRecorder& frame, const SdlRenderer::Mapping& mapping)
        : frame_(frame), mapping_(mapping) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~PlainFrame() {
        for (auto& [texture, sdl] : textures_) SDL_DestroyTexture(sdl);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        size_t q = 0, t = 0;
        for (bool quad : frame_.isQuad) {
            if (quad) drawQuad(frame_.quads[q++]);
            else drawTriangles(frame_.triangles[t++]);
        }
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_FPoint toPixels(const Vec2& p) const {
        return {p.x * mapping_.scaleX + mapping_.offsetX, (mapping_.designHeight - p.y) * mapping_.scaleY + mapping_.offsetY};
    }
    SDL_Texture* textureFor(Texture2D* texture) {
        auto it = textures_.find(texture);
        if (it != textures_.end()) return it->second;
        SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture->getPixelsWide(), texture->getPixelsHigh());
        if (sdl) SDL_UpdateTexture(sdl, nullptr, texture->getPixels(), texture->getPixelsWide() * 4);
        return textures_[texture] = sdl;
    }
    void drawQuad(const QuadCommand& quad) {
        float left = 1e9f, top = 1e9f;
        for (const Vec2& corner : quad.corners) {
            const SDL_FPoint p = toPixels(corner);
            left = std::min(left, p.x);
            top = std::min(top, p.y);
        }
        const Color4B& c = quad.colors[0];
        if (!quad.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, blendModeFor(quad.blend));
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            const SDL_FPoint far = toPixels(quad.corners[1]), near = toPixels(quad.corners[2]);
            const SDL_FRect rect{left, top, std::fabs(far.x - near.x), std::fabs(far.y - near.y)};
            SDL_RenderFillRectF(renderer_, &rect);
            return;
        }
        SDL_Texture* sdl = textureFor(quad.texture);
        if (!sdl) return;
        const Rect& r = quad.textureRect;
        const float w = std::min(r.size.width, float(quad.texture->getPixelsWide()));
        const float h = std::min(r.size.height, float(quad.texture->getPixelsHigh()));
        const SDL_Rect src{int(r.origin.x), int(r.origin.y), int(w), int(h)};
        const SDL_FRect dst{left, top, w, h};
        SDL_SetTextureBlendMode(sdl, blendModeFor(quad.blend));
        SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(sdl, c.a);
        SDL_RenderCopyF(renderer_, sdl, &src, &dst);
    }
    void drawTriangles(const TrianglesCommand& t) {
        SDL_Texture* sdl = t.texture ? textureFor(t.texture) : nullptr;
        const float tw = t.texture ? float(t.texture->getPixelsWide()) : 1.f;
        const float th = t.texture ? float(t.texture->getPixelsHigh()) : 1.f;
        std::vector<SDL_Vertex> v(t.positions.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const Color4B c = i < t.colors.size() ? t.colors[i] : Color4B::WHITE;
            const Vec2 uv = i < t.texCoords.size() ? t.texCoords[i] : Vec2();
            v[i] = SDL_Vertex{toPixels(t.positions[i]), SDL_Color{c.r, c.g, c.b, c.a}, {uv.x / tw, uv.y / th}};
        }
        std::vector<int> indices(t.indices.begin(), t.indices.end());
        if (sdl) SDL_SetTextureBlendMode(sdl, blendModeFor(t.blend));
        SDL_RenderGeometry(renderer_, sdl, v.data(), int(v.size()), indices.data(), int(indices.size()));
    }

    const FrameRecorder& frame_;
    SdlRenderer::Mapping mapping_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<Texture2D*, SDL_Texture*> textures_;
};

// With LQT_BENCH_PICTURES=DIR each screen's drawn frame is written as DIR/SHOT.png, to see that
// the bench draws the screen it names.
void keepPicture(SoftwareRenderer& renderer, const std::string& shot) {
    const char* dir = std::getenv("LQT_BENCH_PICTURES");
    if (!dir || !*dir) return;
    const std::vector<uint8_t> px = renderer.readPixels();
    Image picture;
    if (!px.empty() && picture.initWithRawData(px.data(), renderer.getOutputWidth(), renderer.getOutputHeight()))
        picture.saveToFile(std::string(dir) + "/" + shot + ".png");
}

// Plays `script` up to `screenshot SHOT` from a fresh store in which levels 1 to `levelsPassed`
// are passed and with the random source seeded with `seed` (as the script's own test sets it up,
// so that the frame is the one its screenshot shows whatever ran before), then draws that frame.
void drawScreen(benchmark::State& state, const std::string& script, const std::string& shot, int levelsPassed,
                uint64_t seed) {
    const std::string played = scriptUpTo(std::string(LQT_SOURCE_DIR) + "/" + script, shot);
    host::HeadlessScript commands;
    if (played.empty() || !commands.parse(played)) {
        state.SkipWithError(("no screenshot " + shot + " in " + script).c_str());
        return;
    }
    // A fresh store, as a headless run has.
    const std::string data = std::filesystem::temp_directory_path().string() + "/lqt_screen_bench_" + shot + "/";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    FileUtils::getInstance()->setWritablePath(data);
    UserDefault::getInstance()->reload();
    for (int level = 1; level <= levelsPassed; ++level)
        UserDefault::getInstance()->setBoolForKey(("LEVEL_" + std::to_string(level) + "_PASSED_1").c_str(), true);
    Random::instance().seed(seed);
    {
        GameApplication game;
        host::HeadlessHost headless(game, data + "out");
        if (!headless.launch() || headless.runner().run(commands) != 0) {
            state.SkipWithError("the script did not play");
            return;
        }
        SoftwareRenderer& renderer = headless.renderer();
        FrameRecorder frame;
        visitScreen(frame);
        frame.render();
        renderer.beginFrame();
        PlainFrame plain(frame, renderer.getMapping());

        double engineTime = 0, plainTime = 0;
        for (auto _ : state) {
            const double t0 = threadSeconds();
            renderer.resetStats();
            renderer.beginFrame();
            visitScreen(renderer);
            renderer.render();
            renderer.endFrame();
            SDL_RenderFlush(renderer.sdlRenderer());
            const double t1 = threadSeconds();
            plain.draw();
            const double t2 = threadSeconds();
            engineTime += t1 - t0;
            plainTime += t2 - t1;
            state.SetIterationTime(t1 - t0);
        }
        keepPicture(renderer, shot);
        // The same frame with nothing kept from the frame before, as when every picture on the
        // screen changes its size each frame: a frame that draws nothing lets the kept pictures go.
        const int restretched = 20;
        double restretchTime = 0;
        for (int i = 0; i < restretched; ++i) {
            renderer.beginFrame();
            renderer.endFrame();
            const double t0 = threadSeconds();
            renderer.beginFrame();
            visitScreen(renderer);
            renderer.render();
            renderer.endFrame();
            SDL_RenderFlush(renderer.sdlRenderer());
            restretchTime += threadSeconds() - t0;
        }
        const double n = double(state.iterations());
        const SdlRenderer::Stats& paths = renderer.getStats();
        state.counters["engine_ms"] = engineTime / n * 1000;
        state.counters["engine_nothing_kept_ms"] = restretchTime / restretched * 1000;
        state.counters["plain_sdl_ms"] = plainTime / n * 1000;
        state.counters["ratio"] = plainTime > 0 ? engineTime / plainTime : 0;
        state.counters["quads"] = double(frame.quads.size());
        state.counters["meshes"] = double(frame.triangles.size());
        state.counters["copies"] = paths.copies;
        state.counters["turned_copies"] = paths.rotatedCopies;
        state.counters["geometry"] = paths.geometry;
        state.counters["fills"] = paths.fills;
    }
    AutoreleasePool::current().clear();
    std::filesystem::remove_all(data);
}

} // namespace

// Level 5's close-up is the heaviest screen of the game. Of the mini-game frames measured (each
// game's round, the hub, the card grid, the find-the-difference grid) the break-out round (a wall
// of bricks, some of them turned) costs the engine most, and the jump game's climb (a tiled,
// scrolling backdrop and many platforms) next; the climb stays for its backdrop, the frame that
// costs most when nothing is kept from the frame before. Level 5's test leaves the random source
// at its start (5489); the others seed it.
BENCHMARK_CAPTURE(drawScreen, level5_close_up, std::string("tests/story/level5/level5_headless.txt"),
                  std::string("05_close_up"), 4, 5489)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawScreen, jump_climb, std::string("tests/minigames/games/jump/title_to_jump.txt"),
                  std::string("05_climb"), 0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawScreen, breakout_round, std::string("tests/minigames/games/breakout/title_to_breakout.txt"),
                  std::string("05_round"), 0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
