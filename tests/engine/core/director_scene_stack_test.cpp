#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Director;
using engine::Scene;

TEST(DirectorSceneStack, RunWithSceneEntersAtTheFrameBoundary) {
    Director* d = Director::getInstance();
    d->reset();
    Scene* s = Scene::create();
    d->runWithScene(s);
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getStackDepth(), 1u);
    d->mainLoop();
    EXPECT_EQ(d->getRunningScene(), s);
    EXPECT_TRUE(s->isRunning());
    d->reset();
}

} // namespace
