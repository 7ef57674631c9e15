#include "RenderFuzzTargets.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Inflate.h"
#include "engine/scene/ParticleSystem.h"

namespace render_fuzz {

namespace {
// Parsers log every refusal; a fuzzer makes millions.
void quiet() {
    static bool done = [] {
        engine::setLogSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)done;
}
} // namespace

void fuzzBMFont(const uint8_t* data, size_t size) {
    quiet();
    auto font = engine::BMFontConfiguration::parse(std::string(reinterpret_cast<const char*>(data), size), "/f/x.fnt");
    if (!font) return;
    // Every accepted glyph must be usable for layout.
    for (uint32_t c = 0; c < 256; ++c)
        if (const auto* g = font->glyph(c)) {
            if (g->width < 0 || g->height < 0 || size_t(g->page) >= font->getPagePaths().size()) __builtin_trap();
            (void)font->kerning(c, c);
        }
}

void fuzzParticlePlist(const uint8_t* data, size_t size) {
    quiet();
    engine::ValueMap map =
        engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    engine::ParticleSystemConfig config = engine::ParticleSystemConfig::fromValueMap(map, "/f/");
    // Bounded so a huge count or rate only costs time, never memory.
    config.maxParticles = std::min(config.maxParticles, 500);
    auto* system = new engine::ParticleSystem();
    if (system->initWithConfig(config)) {
        for (int i = 0; i < 30; ++i) system->update(1.0f / 60);
    }
    system->release();
}

void fuzzInflate(const uint8_t* data, size_t size) {
    std::string out;
    engine::inflateData(std::string(reinterpret_cast<const char*>(data), size), out, 1u << 20);
    if (out.size() > (1u << 20)) __builtin_trap();
}

} // namespace render_fuzz
