// Shared helpers of the toolkit's tests: a harness at the game's content scale (so pictures
// have their manifest sizes), a scene with a layer to build on, and a touch recorder that stands
// for whatever lies beneath or above the node under test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "tools/manifest/ProjectManifest.h"

namespace uitest {

inline engine::testing::Harness::Options options(engine::Size design = {640, 960}) {
    engine::testing::Harness::Options o;
    o.frameSize = design;
    o.designSize = design;
    o.contentScaleFactor = 0.5f;
    return o;
}

inline engine::Size manifestSize(const char* path) {
    const assets::DesignSize s = assets::designSize(path);
    return engine::Size(static_cast<float>(s.width), static_cast<float>(s.height));
}

// A window-sized layer that claims every touch beginning inside `area` (world coordinates).
class TouchRecorder : public engine::Layer {
public:
    static TouchRecorder* create() { return engine::createWithInit<TouchRecorder>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        if (!area.containsPoint(touch->getLocation())) return false;
        ++began;
        return true;
    }
    void onTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }

    engine::Rect area{0, 0, 100000, 100000};
    int began = 0;
    int ended = 0;
};

// For as long as it lives, pictures are looked up in `emptyFolder` alone, so none can be loaded.
class NoPictures {
public:
    explicit NoPictures(const std::string& emptyFolder)
        : files(engine::FileUtils::getInstance()), root(files->getResourceRoot()), paths(files->getSearchPaths()) {
        files->setSearchPaths({});
        files->setResourceRoot(emptyFolder);
    }
    ~NoPictures() {
        files->setResourceRoot(root);
        files->setSearchPaths(paths);
    }
    NoPictures(const NoPictures&) = delete;
    NoPictures& operator=(const NoPictures&) = delete;

private:
    engine::FileUtils* files;
    const std::string root;
    const std::vector<std::string> paths;
};

// A running scene with one layer on it, ready for the node under test.
class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(engine::Size design = {640, 960}) : h(options(design)) {
        engine::AudioEngine::getInstance()->clearCalls();
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        h.runWithScene(scene);
        h.step();
    }

    size_t effectCount(const std::string& file) const {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getCalls())
            if (call.name == "playEffect" && call.file == file) ++n;
        return n;
    }
    size_t callCount(const std::string& name) const {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance()->getCalls())
            if (call.name == name) ++n;
        return n;
    }

    engine::testing::Harness h;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};

} // namespace uitest
