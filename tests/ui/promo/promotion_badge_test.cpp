// The portal badge (letters on a row or an arc, their wave, the pop-in, the button) and the
// more-apps button.
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/promo/RM8822wSprite.h"
#include "ui/promo/RMMoreAppsSprite.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/WidgetTestKit.h"

using engine::Vec2;

namespace {

class PromotionBadgeTest : public uitest::WidgetTest {
protected:
    static std::vector<float> letterWidths() {
        std::vector<float> w;
        for (int k = 1; k <= RM8822wSprite::kLetterCount; ++k)
            w.push_back(uitest::manifestSize(engine::format("8822w/%d.png", k).c_str()).width);
        return w;
    }
};

TEST_F(PromotionBadgeTest, ARadiusOfZeroLaysTheLettersInOneRow) {
    RM8822wSprite* badge = RM8822wSprite::create(0, 0, 1.4f);
    ASSERT_NE(badge, nullptr);
    const std::vector<float> w = letterWidths();
    float total = 0;
    for (float x : w) total += 0.8f * x;
    // The first letter's left edge at -T/2; equal letters' centres 0.8 of a width apart.
    EXPECT_NEAR(badge->getLetter(0)->getPositionX() - w[0] / 2, -total / 2, 1e-3);
    for (int k = 0; k < RM8822wSprite::kLetterCount; ++k) {
        SCOPED_TRACE(k);
        engine::Sprite* letter = badge->getLetter(k);
        EXPECT_EQ(letter->getPositionY(), 0);
        EXPECT_EQ(letter->getRotation(), 0);
        EXPECT_EQ(letter->getScale(), 0);  // invisible until its first pop
        if (k > 0) {
            EXPECT_NEAR(letter->getPositionX() - badge->getLetter(k - 1)->getPositionX(), 0.8f * w[k], 1e-3);
        }
    }
    EXPECT_EQ(badge->getButton(), nullptr);  // letters only
}

TEST_F(PromotionBadgeTest, LettersFollowTheArcFacingOutward) {
    const std::vector<float> w = letterWidths();
    const double pi = std::numbers::pi;
    for (float radius : {72.0f, 120.0f}) {
        SCOPED_TRACE(radius);
        RM8822wSprite* badge = radius == 72 ? RM8822wSprite::create() : RM8822wSprite::create(0, radius, 1.4f);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getRadius(), radius);
        double total = 0;
        for (float x : w) total += 0.8 * x;
        const double theta = total / radius;
        double a = 0;
        double previousX = -1e9;
        for (int k = 0; k < RM8822wSprite::kLetterCount; ++k) {
            SCOPED_TRACE(k);
            a += k == 0 ? 0.5 * w[0] / radius : 0.8 * (0.5 * w[k - 1] + 0.5 * w[k]) / radius;
            const double phi = pi / 2 - theta / 2 + (theta - a);
            engine::Sprite* letter = badge->getLetter(k);
            EXPECT_NEAR(letter->getPositionX(), radius * std::cos(phi), 1e-3);
            EXPECT_NEAR(letter->getPositionY(), radius * std::sin(phi), 1e-3);
            EXPECT_NEAR(letter->getRotation(), (pi / 2 - phi) * 180 / pi, 1e-3);
            EXPECT_NEAR(std::hypot(letter->getPositionX(), letter->getPositionY()), radius, 1e-3);
            EXPECT_GT(letter->getPositionX(), previousX);  // upper left to upper right
            previousX = letter->getPositionX();
        }
        // The first letter leans left (negative, anticlockwise), the last one right.
        EXPECT_LT(badge->getLetter(0)->getRotation(), 0);
        EXPECT_GT(badge->getLetter(8)->getRotation(), 0);
    }
}

TEST_F(PromotionBadgeTest, PopsInAfterASecondAndRestsAtEightTenths) {
    RM8822wSprite* badge = RM8822wSprite::create();
    layer->addChild(badge);
    EXPECT_EQ(badge->getScale(), 0);
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(badge->getContentSize(), uitest::manifestSize("8822w/ui_start.png"));
    const std::vector<std::pair<int, float>> timeline = {{60, 0}, {73, 1.0f}, {85, 0.8f}, {200, 0.8f}};
    int at = 0;
    for (auto [frame, scale] : timeline) {
        h.step(frame - at);
        at = frame;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(badge->getScale(), scale, 1e-4);
    }
}

TEST_F(PromotionBadgeTest, LettersPopInOrderEveryCycle) {
    RM8822wSprite* badge = RM8822wSprite::create();
    layer->addChild(badge);
    // The frames at which each letter reaches scale 2, over two cycles of 2.5 s.
    std::vector<std::vector<int>> peaks(RM8822wSprite::kLetterCount);
    std::vector<float> last(RM8822wSprite::kLetterCount, 0);
    for (int frame = 1; frame <= 300; ++frame) {
        h.step();
        for (int k = 0; k < RM8822wSprite::kLetterCount; ++k) {
            const float scale = badge->getLetter(k)->getScale();
            if (scale == 2.0f && last[k] != 2.0f) peaks[k].push_back(frame);
            last[k] = scale;
        }
    }
    // Letter k peaks 0.1 s after it starts growing at 1.4 + 0.1 k s, then every 2.5 s.
    for (int k = 0; k < RM8822wSprite::kLetterCount; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(peaks[k].size(), 2u);
        for (int c = 0; c < 2; ++c) EXPECT_NEAR(peaks[k][c], (1.5 + 0.1 * k + 2.5 * c) * 60, 1.5);
        if (k > 0) {
            EXPECT_NEAR(peaks[k][0] - peaks[k - 1][0], 6, 1);
        }
    }
}

TEST_F(PromotionBadgeTest, TheButtonOpensThePortal) {
    RM8822wSprite* badge = RM8822wSprite::create();
    layer->addChild(badge);
    badge->setPosition(320, 300);
    h.step(120);
    engine::AudioEngine::getInstance()->clearCalls();
    h.tap({320, 300});
    EXPECT_EQ(effectCount("sub_button.mp3"), 1u);
    EXPECT_EQ(javaCalls("open8822wUrl"), 1u);
}

TEST_F(PromotionBadgeTest, WithoutItsPicturesNoMoreAppsButtonIsMade) {
    uitest::NoPictures none(h.writablePath());
    EXPECT_EQ(RMMoreAppsSprite::create(), nullptr);
}

TEST_F(PromotionBadgeTest, MoreAppsPulsesAndOpensTheJavaPage) {
    RMMoreAppsSprite* more = RMMoreAppsSprite::create();
    layer->addChild(more);
    more->setPosition(500, 800);
    const engine::Node* node = more;
    EXPECT_EQ(node->getContentSize(), uitest::manifestSize("common/ui_btnn_1.png"));
    h.step(7);
    EXPECT_NEAR(more->getButton()->getScale(), 1.2f, 1e-4);
    h.step(60);
    engine::AudioEngine::getInstance()->clearCalls();
    h.tap({500, 800});
    EXPECT_EQ(effectCount("sub_button.mp3"), 1u);
    EXPECT_EQ(javaCalls("showMoreApp"), 1u);
    more->setMoreAppsMenu(0);
    EXPECT_TRUE(more->getButton()->isVisible());
}

} // namespace
