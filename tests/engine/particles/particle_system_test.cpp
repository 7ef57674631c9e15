// Particle descriptions and the emitter node: defaults for what a file leaves out, refusal of
// broken files, both modes, inline pictures, and a finite burst that removes itself.
#include <gtest/gtest.h>

#include <limits>

#include "engine/testing/LogCapture.h"
#include "../platform/TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"

using engine::testing::LogCapture;

using namespace engine;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Random::instance().seed(7);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        step();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::current().clear();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    }
    Scene* scene = nullptr;
    TempDir dir;
};

} // namespace

TEST_F(ParticleTest, MissingKeysTakeDefaults) {
    const std::string file = dir.write("fx/sparse.plist", plist("<key>speed</key><real>50</real>\n"));
    auto config = ParticleSystemConfig::fromFile(file);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->maxParticles, 100);
    EXPECT_FLOAT_EQ(config->duration, -1);
    EXPECT_FLOAT_EQ(config->lifespan, 1);
    EXPECT_FLOAT_EQ(config->emissionRate, 100);  // max particles over lifespan
    EXPECT_FLOAT_EQ(config->startSize, 32);
    EXPECT_FLOAT_EQ(config->finishSize, 32);
    EXPECT_EQ(config->startColor, Color4F(1, 1, 1, 1));
    EXPECT_EQ(config->finishColor, config->startColor);
    EXPECT_EQ(config->blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(config->mode, ParticleSystemConfig::Mode::GRAVITY);
    EXPECT_FLOAT_EQ(config->speed, 50);
    EXPECT_EQ(config->folder, dir.path() + "fx/");

    // Such a file still makes a system that emits, with the built-in dot as its picture.
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), ParticleSystemQuad::defaultTexture());
    scene->addChild(system);
    step(10);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleTest, BrokenOrMissingFileGivesNullAndALogLine) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"missing", "fx/none.plist"},
        {"not xml", dir.write("fx/garbage.plist", "this is { not a plist")},
        {"cut short", dir.write("fx/cut.plist", plist("<key>speed</key><real>5").substr(0, 60))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(ParticleSystemQuad::create(c.file), nullptr);
        EXPECT_GE(log.count(), 1u);
    }
}

TEST_F(ParticleTest, WholeNumbersOutOfRangeAreHeldNotConverted) {
    // Counts, modes and blend factors are whole numbers; a file may hold any real in their place.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        ValueMap map;
        int maxParticles;
        ParticleSystemConfig::Mode mode;
        BlendFunc blend;
    };
    using Mode = ParticleSystemConfig::Mode;
    const Case cases[] = {
        {"huge", {{"maxParticles", Value(1e30)}, {"emitterType", Value(42949672961.0)},
                  {"blendFuncSource", Value(1e20)}, {"blendFuncDestination", Value(-1)}},
         ParticleSystemConfig::kMaxParticles, Mode::GRAVITY, BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"not numbers", {{"maxParticles", Value(nan)}, {"emitterType", Value(nan)},
                         {"blendFuncSource", Value(inf)}, {"blendFuncDestination", Value(nan)}},
         0, Mode::GRAVITY, BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"negative", {{"maxParticles", Value(-inf)}, {"emitterType", Value(-1e12)},
                      {"blendFuncSource", Value(-0.5)}, {"blendFuncDestination", Value("1")}},
         0, Mode::GRAVITY, BlendFunc{0x0302, 1}},
        {"fractions truncate", {{"maxParticles", Value(20.9)}, {"emitterType", Value(1.5)},
                                {"blendFuncSource", Value(1.9)}, {"blendFuncDestination", Value(771.2)}},
         20, Mode::RADIUS, BlendFunc{1, 0x0303}},
        {"at the bound", {{"maxParticles", Value(ParticleSystemConfig::kMaxParticles)}}, ParticleSystemConfig::kMaxParticles,
         Mode::GRAVITY, BlendFunc::ALPHA_NON_PREMULTIPLIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ParticleSystemConfig config = ParticleSystemConfig::fromValueMap(c.map, "");
        EXPECT_EQ(config.maxParticles, c.maxParticles);
        EXPECT_EQ(config.mode, c.mode);
        EXPECT_EQ(config.blend, c.blend);
    }
    // A count past the bound still makes an emitter, which emits no more than the bound.
    ParticleSystemQuad* system = ParticleSystemQuad::create(
        ValueMap{{"maxParticles", Value(1e12)}, {"emissionRate", Value(1e12)}, {"particleLifespan", Value(10)}}, "");
    ASSERT_NE(system, nullptr);
    scene->addChild(system);
    step(2);
    EXPECT_EQ(system->getParticleCount(), size_t(ParticleSystemConfig::kMaxParticles));
}

TEST_F(ParticleTest, ReadsBothModesAndTheirKeys) {
    auto burst = ParticleSystemConfig::fromFile("demo/particles/burst.plist");
    ASSERT_TRUE(burst.has_value());
    EXPECT_EQ(burst->mode, ParticleSystemConfig::Mode::GRAVITY);
    EXPECT_FLOAT_EQ(burst->gravity.y, -300);
    EXPECT_FLOAT_EQ(burst->duration, 0.25f);
    EXPECT_EQ(burst->blend, BlendFunc::ADDITIVE);
    EXPECT_FLOAT_EQ(burst->finishColor.a, 0);
    EXPECT_FLOAT_EQ(burst->rotationEnd, 180);
    auto ring = ParticleSystemConfig::fromFile("demo/particles/ring.plist");
    ASSERT_TRUE(ring.has_value());
    EXPECT_EQ(ring->mode, ParticleSystemConfig::Mode::RADIUS);
    EXPECT_FLOAT_EQ(ring->startRadius, 160);
    EXPECT_FLOAT_EQ(ring->endRadius, 20);
    EXPECT_FLOAT_EQ(ring->rotatePerSecond, 90);
}

TEST_F(ParticleTest, InlinePictureIsInflatedWhenTheNamedFileIsMissing) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create("demo/particles/burst.plist");
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_NE(burst->getTexture(), ParticleSystemQuad::defaultTexture());
    EXPECT_EQ(burst->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(burst->getTexture()->getPixelsHigh(), 16);
    // Centre opaque, corner clear: the dot drawn into the file.
    EXPECT_EQ(burst->getTexture()->getPixelRGBA(8, 8) & 0xff, 0xffu);
    EXPECT_EQ(burst->getTexture()->getPixelRGBA(0, 0) & 0xff, 0u);

    // A picture named by file is found through the search paths too.
    ParticleSystemQuad* ring = ParticleSystemQuad::create("demo/particles/ring.plist");
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(ring->getTexture()->getPath().find("small icon.png"), std::string::npos);

    LogCapture log;
    const std::string bad = dir.write("fx/bad.plist", plist("<key>textureImageData</key><string>@@@</string>\n"));
    ParticleSystemQuad* fallback = ParticleSystemQuad::create(bad);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getTexture(), ParticleSystemQuad::defaultTexture());
    EXPECT_GE(log.count(), 1u);
}

TEST_F(ParticleTest, FiniteBurstRemovesItselfOnceItsLastParticleDies) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create("demo/particles/burst.plist");
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(320, 400);
    scene->addChild(burst, 10);
    RefGuard hold(burst);
    const float lastDeath = burst->getDuration() + burst->config().lifespan + burst->config().lifespanVariance;
    int frames = 0;
    size_t most = 0;
    while (burst->getParent() && frames < 600) {
        step();
        ++frames;
        most = std::max(most, burst->getParticleCount());
        if (burst->getParent()) {
            EXPECT_TRUE(burst->isActive() || burst->getParticleCount() > 0) << "finished but still there";
        }
    }
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_FALSE(burst->isRunning());
    EXPECT_GT(most, 20u);
    EXPECT_LE(float(frames) / 60, lastDeath + 2.f / 60);
    EXPECT_GE(float(frames) / 60, burst->getDuration());
}

TEST_F(ParticleTest, StoppedEndlessEmitterAlsoRemovesItself) {
    ParticleSystemQuad* ring = ParticleSystemQuad::create("demo/particles/ring.plist");
    ASSERT_NE(ring, nullptr);
    ring->setAutoRemoveOnFinish(true);
    scene->addChild(ring);
    RefGuard hold(ring);
    step(120);
    ASSERT_NE(ring->getParent(), nullptr) << "an endless emitter never finishes by itself";
    ring->stopSystem();
    step(int(60 * 2.2f));
    EXPECT_EQ(ring->getParent(), nullptr);
}

TEST_F(ParticleTest, RadiusModeCirclesTheSource) {
    auto config = ParticleSystemConfig::fromFile("demo/particles/ring.plist");
    ASSERT_TRUE(config.has_value());
    config->startRadiusVariance = 0;
    config->endRadius = config->startRadius;  // a fixed radius
    ParticleSystemQuad* ring = ParticleSystemQuad::createWithConfig(*config);
    scene->addChild(ring);
    step(30);
    ASSERT_GT(ring->getParticleCount(), 0u);
    for (const auto& p : ring->getParticles())
        EXPECT_NEAR(std::hypot(p.pos.x, p.pos.y), config->startRadius, 0.01f);
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ParticleSystemConfig c;
    c.maxParticles = 10;
    c.emissionRate = 600;
    c.lifespan = 5;
    c.gravity = Vec2(0, -100);
    ParticleSystemQuad* s = ParticleSystemQuad::createWithConfig(c);
    scene->addChild(s);
    step(60);
    ASSERT_EQ(s->getParticleCount(), 10u);
    for (const auto& p : s->getParticles()) {
        EXPECT_LT(p.pos.y, -40);  // about g t^2 / 2 after most of a second
        EXPECT_NEAR(p.pos.x, 0, 0.001f);
    }
}
