#include <algorithm>

#include <gtest/gtest.h>

#include "SpineTestSupport.h"
#include "engine/spine/Attachment.h"
#include "engine/spine/Skeleton.h"

using namespace engine::spine;

namespace {

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkeletonJson reader;
        data = reader.readSkeletonDataFile(spine_test::fixture("girl.json"));
        ASSERT_TRUE(data) << reader.getError();
        skeleton = std::make_unique<Skeleton>(data);
    }
    std::string shown(const char* slot) {
        const Attachment* a = skeleton->findSlot(slot)->getAttachment();
        return a ? a->getName() : "-";
    }
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(SkeletonTest, SkinsAreSearchedCurrentFirstThenDefault) {
    EXPECT_EQ(shown("head"), "head");
    EXPECT_EQ(shown("hat"), "-");
    ASSERT_TRUE(skeleton->setSkin("red"));
    EXPECT_EQ(shown("head"), "head_red");  // setup attachment taken from the new skin
    EXPECT_EQ(shown("body"), "body");      // the skin has none: the default one stays
    ASSERT_TRUE(skeleton->setAttachment("hat", "hat"));
    EXPECT_EQ(shown("hat"), "hat");
    ASSERT_TRUE(skeleton->setAttachment("body", "body"));  // found in the default skin
    // Back to the default skin only: the red head becomes the default head, the hat that
    // only the red skin has goes.
    ASSERT_TRUE(skeleton->setSkin(""));
    EXPECT_EQ(shown("head"), "head");
    EXPECT_EQ(shown("hat"), "-");
    EXPECT_EQ(shown("body"), "body");
}

TEST_F(SkeletonTest, UnknownNamesChangeNothingAndLogOneLine) {
    ASSERT_TRUE(skeleton->setSkin("red"));
    struct Case { const char* what; std::function<bool()> call; };
    const Case cases[] = {
        {"skin", [&] { return skeleton->setSkin("blue"); }},
        {"slot", [&] { return skeleton->setAttachment("tail", "head"); }},
        {"attachment", [&] { return skeleton->setAttachment("head", "crown"); }},
        {"bone", [&] { return skeleton->findBone("tail") != nullptr; }},
        {"slot", [&] { return skeleton->findSlot("tail") != nullptr; }},
    };
    for (const Case& c : cases) {
        spine_test::LogCapture log;
        EXPECT_FALSE(c.call()) << c.what;
        ASSERT_EQ(log.count(), 1u) << c.what;
        EXPECT_NE(log.texts()[0].find(c.what), std::string::npos) << log.texts()[0];
        EXPECT_EQ(skeleton->getSkin()->getName(), "red");
        EXPECT_EQ(shown("head"), "head_red");
    }
}

TEST_F(SkeletonTest, AnEmptyAttachmentNameEmptiesTheSlot) {
    ASSERT_TRUE(skeleton->setAttachment("head", ""));
    EXPECT_EQ(shown("head"), "-");
}

TEST_F(SkeletonTest, SetupPoseRestoresBonesSlotsAndDrawOrder) {
    Bone* body = skeleton->findBone("body");
    body->setRotation(45);
    body->setPosition(7, 7);
    body->setScale(3, 3);
    Slot* head = skeleton->findSlot("head");
    head->setColor(engine::Color4F(0, 0, 0, 0));
    ASSERT_TRUE(skeleton->setAttachment("head", ""));
    skeleton->setDrawOrder({4, 3, 2, 1, 0});
    skeleton->setToSetupPose();
    EXPECT_EQ(body->getRotation(), 0);
    EXPECT_EQ(body->getY(), 50);
    EXPECT_EQ(body->getScaleX(), 1);
    EXPECT_EQ(shown("head"), "head");
    EXPECT_NEAR(head->getColor().a, 128 / 255.f, 1e-6);
    EXPECT_EQ(skeleton->getDrawOrder().front(), &skeleton->getSlots()[0]);
}

TEST(SkeletonBounds, BoxOfAMirroredScaledSkeletonAndAHitThroughWorldVertices) {
    auto data = spine_test::load(
        R"({"bones":[{"name":"root"},{"name":"b","parent":"root","x":10,"y":5,"rotation":90}],)"
        R"("slots":[{"name":"pic","bone":"b","attachment":"pic"},{"name":"hit","bone":"b","attachment":"hit"}],)"
        R"("skins":[{"name":"default","attachments":{"pic":{"pic":{"x":4,"width":20,"height":10}},)"
        R"("hit":{"hit":{"type":"boundingbox","vertexCount":3,"vertices":[0,0,100,0,0,100]}}}}]})");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.setScale(-2, 1);
    skeleton.updateWorldTransform();
    // The picture spans x -6..14, y -5..5 along the bone, which is turned a quarter (its x
    // runs up) at (10, 5); the skeleton then mirrors x and doubles it.
    engine::Rect box;
    ASSERT_TRUE(skeleton.computeBounds(box));
    EXPECT_NEAR(box.getMinX(), -30, 1e-3);
    EXPECT_NEAR(box.getMaxX(), -10, 1e-3);
    EXPECT_NEAR(box.getMinY(), -1, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 19, 1e-3);

    // The bounding-box attachment is not part of the box, but can be tested through its
    // world vertices.
    std::vector<float> v;
    const Slot* hit = skeleton.findSlot("hit");
    ASSERT_TRUE(hit->computeWorldVertices(skeleton.getBones(), v));
    ASSERT_EQ(v.size(), 6u);
    float minX = std::min({v[0], v[2], v[4]}), maxX = std::max({v[0], v[2], v[4]});
    float minY = std::min({v[1], v[3], v[5]}), maxY = std::max({v[1], v[3], v[5]});
    EXPECT_NEAR(minX, -20, 1e-3);
    EXPECT_NEAR(maxX, 180, 1e-3);
    EXPECT_NEAR(minY, 5, 1e-3);
    EXPECT_NEAR(maxY, 105, 1e-3);
    engine::Rect hitBox(minX, minY, maxX - minX, maxY - minY);
    EXPECT_TRUE(hitBox.containsPoint({100, 50}));
    EXPECT_FALSE(hitBox.containsPoint({-100, 50}));

    skeleton.findSlot("pic")->setAttachment(nullptr);
    EXPECT_FALSE(skeleton.computeBounds(box));
}

} // namespace
