// The screenshot to a file: what is drawn, where it is written, when the callback comes, and
// how a failure reaches it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "tests/ui/UiTestKit.h"
#include "ui/RMUtilities.h"

using engine::Color4B;
using engine::Vec2;

namespace {

class ScreenshotTest : public uitest::SceneTest {
protected:
    struct Result {
        int calls = 0;
        std::string path;
    };
    // Saves and checks that the callback waits until the call has returned.
    Result save(const char* name, const engine::RefVector<engine::Node>* nodes) {
        auto result = std::make_shared<Result>();
        RMUtilities::saveScreenToFile(name, nodes, [result](const std::string& path) {
            ++result->calls;
            result->path = path;
        });
        EXPECT_EQ(result->calls, 0);
        h.step();
        return *result;
    }
    // The RGBA pixel of the saved picture under a design point.
    static Color4B pixelAt(const engine::Image& image, Vec2 design, float scale = 0.5f) {
        const int x = static_cast<int>(design.x * scale);
        const int y = image.getHeight() - 1 - static_cast<int>(design.y * scale);
        const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }
};

TEST_F(ScreenshotTest, DrawsTheListedNodesAtTheirPlaceIntoAPng) {
    auto* shifted = engine::Node::create();
    shifted->setPosition(100, 0);
    layer->addChild(shifted);
    auto* red = engine::LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
    red->setPosition(50, 50);  // at 150..250 x 50..150 in the window
    shifted->addChild(red);
    auto* blue = engine::LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
    blue->setPosition(400, 600);
    layer->addChild(blue);
    auto* green = engine::LayerColor::create(Color4B(0, 255, 0, 255), 100, 100);
    green->setPosition(400, 200);  // on screen, not in the list
    layer->addChild(green);

    engine::RefVector<engine::Node> nodes;
    nodes.pushBack(red);
    nodes.pushBack(blue);
    const Result r = save("shot.png", &nodes);

    ASSERT_EQ(r.calls, 1);
    EXPECT_EQ(r.path, h.writablePath() + "shot.png");
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(r.path));
    EXPECT_EQ(image.getWidth(), 320);  // 640 x 960 units at half a pixel each
    EXPECT_EQ(image.getHeight(), 480);
    EXPECT_EQ(pixelAt(image, {200, 100}), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(image, {450, 650}), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(image, {100, 100}).a, 0);  // where the red layer would be unshifted
    EXPECT_EQ(pixelAt(image, {450, 250}).a, 0);  // the green layer is not drawn
    // The nodes are left as they were.
    EXPECT_EQ(red->getParent(), shifted);
    EXPECT_EQ(red->getPosition(), Vec2(50, 50));
}

TEST_F(ScreenshotTest, NoNodesGiveATransparentWindowSizedPicture) {
    const engine::RefVector<engine::Node> empty;
    for (const engine::RefVector<engine::Node>* nodes : {static_cast<const engine::RefVector<engine::Node>*>(nullptr), &empty}) {
        const Result r = save("empty.png", nodes);
        ASSERT_EQ(r.calls, 1);
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(r.path));
        EXPECT_EQ(image.getWidth(), 320);
        EXPECT_EQ(image.getHeight(), 480);
        bool clear = true;
        for (size_t i = 3; i < image.getDataLen(); i += 4) clear = clear && image.getData()[i] == 0;
        EXPECT_TRUE(clear);
    }
}

TEST_F(ScreenshotTest, ALaterSaveOverwritesTheFile) {
    auto* red = engine::LayerColor::create(Color4B(255, 0, 0, 255), 640, 960);
    layer->addChild(red);
    engine::RefVector<engine::Node> nodes;
    save("same.png", nullptr);
    nodes.pushBack(red);
    const Result r = save("same.png", &nodes);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(r.path));
    EXPECT_EQ(pixelAt(image, {320, 480}), Color4B(255, 0, 0, 255));
}

TEST_F(ScreenshotTest, AFailedWriteReachesTheCallbackAsAnEmptyPath) {
    // Something already standing at the name (a folder) must not be reported as the picture;
    // nor may a file where a folder should be, or a name that leaves the folder.
    std::filesystem::create_directory(h.writablePath() + "taken.png");
    std::ofstream(h.writablePath() + "plain") << "x";
    const char* names[] = {"taken.png", "plain/shot.png", "../outside.png", "/tmp/absolute.png", "", nullptr};
    for (const char* name : names) {
        SCOPED_TRACE(name ? name : "(null)");
        const Result r = save(name, nullptr);
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.path, "");
    }
    EXPECT_FALSE(std::filesystem::exists(h.writablePath() + "../outside.png"));
    EXPECT_TRUE(std::filesystem::is_directory(h.writablePath() + "taken.png"));
}

TEST_F(ScreenshotTest, AWindowOfFractionalSizeGivesWholeUnits) {
    h.director()->getOpenGLView()->setDesignResolutionSize(640.6f, 960.8f, engine::ResolutionPolicy::SHOW_ALL);
    const Result r = save("odd.png", nullptr);
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(r.path));
    EXPECT_EQ(image.getWidth(), 320);
    EXPECT_EQ(image.getHeight(), 480);
}

} // namespace
