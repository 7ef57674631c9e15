// Frame animation: which picture shows on which frame, loops, playing forever, keeping the
// last picture or restoring the original one, and animations built from picture files.
#include <filesystem>

#include "ActionTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class AnimateTest : public actions_test::ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        // Held by the test: frames drain the release pool.
        original_ = makeTexture(1);
        original_->retain();
        for (int i = 0; i < 4; ++i) {
            pictures_.push_back(makeTexture(2 + i));
            pictures_.back()->retain();
        }
        sprite_ = Sprite::createWithTexture(original_);
        root_->addChild(sprite_);
    }

    void TearDown() override {
        ActionsTest::TearDown();
        original_->release();
        for (Texture2D* t : pictures_) t->release();
    }

    // A small picture of its own size, so each frame is told apart by its texture.
    static Texture2D* makeTexture(int size) {
        std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 200);
        auto* texture = new Texture2D();
        texture->initWithData(rgba.data(), size, size);
        texture->autorelease();
        return texture;
    }
    Animation* animation(size_t frames, float delay, unsigned loops = 1, bool restore = false) {
        std::vector<SpriteFrame*> list;
        for (size_t i = 0; i < frames; ++i) {
            Texture2D* t = pictures_[i];
            list.push_back(SpriteFrame::createWithTexture(t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh()))));
        }
        Animation* a = Animation::createWithSpriteFrames(list, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // Which picture shows: 0..3 for the animation's, -1 for the original.
    int shown() const {
        for (size_t i = 0; i < pictures_.size(); ++i) {
            if (sprite_->getTexture() == pictures_[i]) return static_cast<int>(i);
        }
        return sprite_->getTexture() == original_ ? -1 : -2;
    }
    // Steps to each listed frame number and records the picture shown there.
    std::vector<int> shownAt(const std::vector<int>& frameNumbers) {
        std::vector<int> out;
        int at = 0;
        for (int f : frameNumbers) {
            frames(f - at);
            at = f;
            out.push_back(shown());
        }
        return out;
    }

    Texture2D* original_ = nullptr;
    std::vector<Texture2D*> pictures_;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, EachFrameShowsForItsDelayAndTheLastStays) {
    sprite_->runAction(Animate::create(animation(3, 0.1f)));
    // Frame 1 is the first step; a 0.1 s delay is 6 frames.
    EXPECT_EQ(shownAt({1, 6, 7, 12, 13, 18, 19, 30}), (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalPictureWhenAskedTo) {
    sprite_->runAction(Animate::create(animation(3, 0.1f, 1, true)));
    EXPECT_EQ(shownAt({1, 13, 18, 19}), (std::vector<int>{0, 2, 2, -1}));
}

TEST_F(AnimateTest, LoopsStartAgainFromTheFirstFrame) {
    auto* animate = Animate::create(animation(2, 0.1f, 2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite_->runAction(animate);
    EXPECT_EQ(shownAt({1, 7, 13, 19, 24, 25}), (std::vector<int>{0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, ForeverKeepsCycling) {
    sprite_->runAction(RepeatForever::create(Animate::create(animation(2, 0.1f))));
    std::vector<int> numbers, expected;
    for (int cycle = 0; cycle < 20; ++cycle) {
        numbers.insert(numbers.end(), {1 + 12 * cycle, 7 + 12 * cycle, 12 + 12 * cycle});
        expected.insert(expected.end(), {0, 1, 1});
    }
    EXPECT_EQ(shownAt(numbers), expected);
}

TEST_F(AnimateTest, OriginalPictureIsBackWhenTheStepAfterRuns) {
    // A jump with a four-frame animation at 0.05 s that returns to the first picture; the
    // landing callback comes 0.2 s (12 frames) after the start.
    int seenByLanding = -2;
    int landingFrame = 0;
    sprite_->runAction(Sequence::create(
        Spawn::create(JumpBy::create(0.2f, Vec2(124, 88), 132, 1), Animate::create(animation(4, 0.05f, 1, true)), nullptr),
        CallFunc::create([&] {
            seenByLanding = shown();
            landingFrame = static_cast<int>(frameNumber_);
        }),
        nullptr));
    frames(13);
    EXPECT_EQ(landingFrame, 13);
    EXPECT_EQ(seenByLanding, -1);
    EXPECT_EQ(sprite_->getPosition(), Vec2(124, 88));
}

TEST_F(AnimateTest, BuiltFromPictureFiles) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "animate_files";
    fs::create_directories(dir);
    std::vector<std::string> paths;
    for (int i = 0; i < 2; ++i) {
        std::vector<uint8_t> rgba(static_cast<size_t>(4 * 4 * 4), static_cast<uint8_t>(50 * (i + 1)));
        auto* image = new Image();
        ASSERT_TRUE(image->initWithRawData(rgba.data(), 4, 4));
        paths.push_back((dir / ("frame " + std::to_string(i + 1) + ".png")).string());
        ASSERT_TRUE(image->saveToFile(paths.back()));
        image->release();
    }
    Animation* a = Animation::create();
    EXPECT_TRUE(a->addSpriteFrameWithFile(paths[0]));
    EXPECT_FALSE(a->addSpriteFrameWithFile((dir / "missing.png").string()));
    EXPECT_TRUE(a->addSpriteFrameWithFile(paths[1]));
    a->setDelayPerUnit(0.1f);
    ASSERT_EQ(a->getFrames().size(), 2u);

    sprite_->runAction(Animate::create(a));
    frame();
    EXPECT_EQ(sprite_->getTexture()->getPath(), paths[0]);
    frames(6);
    EXPECT_EQ(sprite_->getTexture()->getPath(), paths[1]);
}

TEST_F(AnimateTest, ReverseAndBadTargets) {
    sprite_->runAction(Animate::create(animation(3, 0.1f))->reverse());
    EXPECT_EQ(shownAt({1, 7, 13}), (std::vector<int>{2, 1, 0}));

    EXPECT_EQ(Animate::create(nullptr), nullptr);
    Node* plain = addNode();
    harness_->clearLog();
    plain->runAction(Animate::create(animation(2, 0.1f)));  // not a sprite: nothing to show
    frames(20);
    EXPECT_GT(logCount(), 0u);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

} // namespace
