#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "SpineTestSupport.h"
#include "engine/base/RefVector.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/spine/BoundingBoxAttachment.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace engine::spine;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Remembers every quad and triangle list it is asked to draw.
class CaptureRenderer : public Renderer {
public:
    std::vector<QuadCommand> quads;
    std::vector<TrianglesCommand> triangles;

protected:
    void drawQuad(const QuadCommand& quad) override { quads.push_back(quad); }
    void drawTriangles(const TrianglesCommand& t) override { triangles.push_back(t); }
};

class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = harness.writablePath();
        // The atlas pages are made here so the fixtures stay text.
        for (auto [name, w, h] : {std::tuple{"girl.png", 256, 128}, std::tuple{"girl2.png", 64, 64}}) {
            std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
            Image* picture = new Image();
            ASSERT_TRUE(picture->initWithRawData(rgba.data(), w, h));
            ASSERT_TRUE(picture->saveToFile(dir + name));
            picture->release();
        }
        for (const char* file : {"girl.atlas", "girl.json"}) {
            std::ofstream out(dir + file);
            out << readFile(spine_test::fixture(file));
        }
        scene = Scene::create();
        harness.runWithScene(scene);
        harness.step();
    }
    void TearDown() override { TextureCache::getInstance()->removeAllTextures(); }

    SkeletonAnimation* make(float scale = 1) {
        SkeletonAnimation* node = SkeletonAnimation::createWithFile(dir + "girl.json", dir + "girl.atlas", scale);
        EXPECT_TRUE(node);
        return node;
    }
    std::vector<std::string> reports;
    void listen(SkeletonAnimation* node) {
        node->setStartListener([this, node](int t) { report("start", node, t); });
        node->setEndListener([this, node](int t) { report("end", node, t); });
        node->setCompleteListener([this, node](int t, int n) { report("complete " + std::to_string(n), node, t); });
        node->setEventListener([this, node](int t, const engine::spine::Event* e) {
            report("event " + e->getName() + " " + std::to_string(e->getIntValue()) + " " + e->getStringValue(), node, t);
        });
    }
    void report(const std::string& what, SkeletonAnimation* node, int track) {
        TrackEntry* current = node->getCurrent(track);
        reports.push_back(what + " " + (current ? current->getAnimationName() : "-"));
    }

    engine::testing::Harness harness;
    std::string dir;
    Scene* scene = nullptr;
};

TEST_F(SkeletonNodeTest, LoadsTheFilesAndThePagePictures) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    ASSERT_EQ(node->getPageTextures().size(), 2u);
    Texture2D* page1 = node->getPageTextures()[0];
    Texture2D* page2 = node->getPageTextures()[1];
    ASSERT_TRUE(page1 && page2);
    EXPECT_EQ(page1->getPixelsWide(), 256);
    EXPECT_EQ(page1->getTexParameters().minFilter, 0x2601u);
    EXPECT_EQ(page2->getTexParameters().magFilter, 0x2600u);
    EXPECT_EQ(page2->getTexParameters().wrapS, 0x2901u);
    EXPECT_EQ(node->getContentSize(), Size::ZERO);
}

TEST_F(SkeletonNodeTest, MissingOrMalformedFilesGiveNullAndSayWhy) {
    harness.clearLog();
    EXPECT_FALSE(SkeletonAnimation::createWithFile(dir + "girl.json", dir + "nope.atlas"));
    EXPECT_EQ(harness.logCount("not found"), 1u);
    std::ofstream(dir + "bad.json") << "{\"bones\": [{\"name\": 3}]}";
    harness.clearLog();
    EXPECT_FALSE(SkeletonAnimation::createWithFile(dir + "bad.json", dir + "girl.atlas"));
    EXPECT_EQ(harness.logCount("is malformed"), 1u);
    EXPECT_TRUE(harness.logContains("not a string"));
}

TEST_F(SkeletonNodeTest, DrawsRegionsAndMeshesWithSlotColoursAndBlendModes) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    node->setPosition(100, 200);
    node->setOpacity(128);
    ASSERT_TRUE(node->setSkin("red"));
    ASSERT_TRUE(node->setAttachment("hat", "hat"));
    scene->addChild(node);
    CaptureRenderer capture;
    node->visit(&capture, AffineTransform::IDENTITY);
    capture.render();

    ASSERT_EQ(capture.quads.size(), 3u);  // body, head, hat; the cape is a mesh
    const QuadCommand& body = capture.quads[0];
    EXPECT_EQ(body.node, node);
    EXPECT_EQ(body.textureRect, Rect(2, 2, 40, 80));
    EXPECT_TRUE(body.corners[0].fuzzyEquals(Vec2(80, 230), 1e-3f));   // bottom-left
    EXPECT_TRUE(body.corners[3].fuzzyEquals(Vec2(120, 310), 1e-3f));  // top-right
    EXPECT_EQ(body.colors[0], Color4B(255, 255, 255, 128));
    EXPECT_EQ(body.blend, (BlendFunc{0x0302, 0x0303}));

    // The red skin's head is 36 units square and stored turned on the page.
    const QuadCommand& head = capture.quads[1];
    EXPECT_EQ(head.textureRect, Rect(50, 2, 20, 30));
    EXPECT_EQ(head.colors[0], Color4B(255, 128, 128, 64));  // slot colour ff808080, node opacity
    const QuadCommand& hat = capture.quads[2];
    EXPECT_EQ(hat.blend, (BlendFunc{0x0302, 1}));  // additive slot

    ASSERT_EQ(capture.triangles.size(), 1u);
    const TrianglesCommand& cape = capture.triangles[0];
    EXPECT_EQ(cape.texture, node->getPageTextures()[1]);
    EXPECT_EQ(cape.blend, (BlendFunc{0x0306, 0x0303}));  // multiply slot
    ASSERT_EQ(cape.positions.size(), 4u);
    EXPECT_TRUE(cape.positions[0].fuzzyEquals(Vec2(84, 250), 1e-3f));
    EXPECT_TRUE(cape.positions[1].fuzzyEquals(Vec2(139, 260), 1e-3f));
    EXPECT_EQ(cape.indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(SkeletonNodeTest, MeshesReachTheScreen) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    node->setAttachment("body", nullptr);
    node->setAttachment("head", nullptr);
    node->setPosition(100, 0);
    SoftwareRenderer screen(200, 200);
    ASSERT_TRUE(screen.isReady());
    screen.setMappingForDesignSize(200, 200);
    screen.clear(Color4B::TRANSPARENT_BLACK);
    node->visit(&screen, AffineTransform::IDENTITY);
    screen.render();
    const std::vector<uint8_t> pixels = screen.readPixels();
    ASSERT_EQ(pixels.size(), 200u * 200u * 4u);
    auto alphaAt = [&](int x, int y) { return pixels[static_cast<size_t>(((199 - y) * 200 + x) * 4 + 3)]; };
    EXPECT_GT(alphaAt(100, 74), 0);  // inside the cape
    EXPECT_EQ(alphaAt(100, 20), 0);  // below it
    EXPECT_EQ(alphaAt(60, 74), 0);   // left of it
}

TEST_F(SkeletonNodeTest, DebugOverlaysDrawBonesAndSlotOutlines) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    auto solidQuads = [&] {
        CaptureRenderer capture;
        node->visit(&capture, AffineTransform::IDENTITY);
        capture.render();
        size_t n = 0;
        for (const QuadCommand& q : capture.quads) n += q.texture == nullptr;
        return n;
    };
    EXPECT_EQ(solidQuads(), 0u);
    node->setDebugBonesEnabled(true);
    EXPECT_EQ(solidQuads(), 8u);  // a line and a joint per bone
    node->setDebugBonesEnabled(false);
    node->setDebugSlotsEnabled(true);
    EXPECT_EQ(solidQuads(), 12u);  // body, cape (hull of four) and head outlines
    EXPECT_TRUE(node->getDebugSlotsEnabled());
}

TEST_F(SkeletonNodeTest, AdvancesAsAScheduledUpdateAndByHand) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    scene->addChild(node);
    Bone* body = node->findBone("body");
    node->setAnimation(0, "walk", true);
    harness.step(10);
    EXPECT_EQ(body->getX(), 0);  // no update scheduled: nothing moves
    node->update(0);             // shows the first pose at once
    EXPECT_NEAR(body->getX(), 0, 1e-4);
    node->update(0.25f);
    EXPECT_NEAR(body->getX(), 5, 1e-4);
    node->scheduleUpdate();
    harness.step(15);  // another quarter second
    EXPECT_NEAR(body->getX(), 10, 1e-3);
    node->pause();
    harness.step(15);
    EXPECT_NEAR(body->getX(), 10, 1e-3);
    node->resume();
    node->setTimeScale(2);
    harness.step(15);  // half a second of animation: 0.5 -> 1.0 (wraps to the start)
    EXPECT_NEAR(node->getCurrent()->getTrackTime(), 1, 1e-3);
}

TEST_F(SkeletonNodeTest, NodeListenersSeeTheEntryTheyReportOn) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    listen(node);
    node->setAnimation(0, "wave", false);
    node->update(0.5f);
    node->update(0.5f);
    node->setAnimation(0, "walk", false);
    node->update(0.3f);
    node->clearTracks();
    EXPECT_EQ(reports, (std::vector<std::string>{"start wave", "event throw 0  wave", "complete 1 wave", "end wave",
                                                 "start walk", "event step 7 right walk", "end walk"}));
}

TEST_F(SkeletonNodeTest, ListenersMayRemovePauseOrReparentTheNode) {
    struct Case {
        const char* what;
        std::function<void(SkeletonAnimation*, Node* other)> act;
        int reports;
    };
    // Removal with cleanup drops the listeners, so the end that follows is not heard.
    const Case cases[] = {
        {"remove", [](SkeletonAnimation* n, Node*) { n->removeFromParent(); }, 1},
        {"pause", [](SkeletonAnimation* n, Node*) { n->pause(); }, 2},
        {"reparent", [](SkeletonAnimation* n, Node* other) {
             RefGuard keep(n);
             n->removeFromParentAndCleanup(false);
             other->addChild(n);
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* other = Node::create();
        scene->addChild(other);
        SkeletonAnimation* node = make();
        ASSERT_TRUE(node);
        scene->addChild(node);
        node->scheduleUpdate();
        node->setAnimation(0, "wave", false);
        int completes = 0;
        node->setCompleteListener([&, node, other](int, int) {
            ++completes;
            c.act(node, other);
        });
        node->setEndListener([&](int) { ++completes; });
        harness.step(60);  // the release pool has drained: the parent holds the only reference
        EXPECT_EQ(completes, c.reports);
        other->removeFromParent();
        scene->removeAllChildren();
        harness.step();
    }
}

TEST_F(SkeletonNodeTest, AListenerMayFreeTheNodeFromAGameCall) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    scene->addChild(node);
    harness.step();  // only the scene holds it now
    node->setAnimation(0, "walk", true);
    int ends = 0;
    node->setEndListener([&ends, node](int) {
        ++ends;
        node->removeFromParent();  // the last reference goes here
    });
    node->clearTracks();  // ASan: nothing may touch the node after its last reference
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonNodeTest, CleanupDropsListenersAndDestructionReportsNothing) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    node->retain();
    scene->addChild(node);
    listen(node);
    node->setAnimation(0, "walk", true);
    node->removeFromParentAndCleanup(true);
    node->clearTracks();
    node->setAnimation(0, "walk", true);
    listen(node);
    node->release();  // destroyed with an entry on its track
    EXPECT_EQ(reports, std::vector<std::string>{"start walk"});
}

TEST_F(SkeletonNodeTest, BoundingBoxOfAMirroredScaledSkeletonInTheParentsSpace) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    node->setPosition(100, 50);
    node->setScale(-2, 1);
    // Skeleton space: body -20..20 x 30..110, cape up to x 39, head up to y 125.
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 22, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 140, 1e-3);
    EXPECT_NEAR(box.getMinY(), 80, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 175, 1e-3);
    EXPECT_TRUE(box.containsPoint({130, 100}));
    EXPECT_FALSE(box.containsPoint({10, 100}));
}

TEST_F(SkeletonNodeTest, HitTestThroughAnAttachmentsWorldVertices) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    node->setPosition(300, 100);
    node->setScale(-1, 1);
    scene->addChild(node);
    Slot* slot = node->findSlot("hitbox");
    ASSERT_TRUE(slot && slot->getAttachment());
    ASSERT_EQ(slot->getAttachment()->getType(), AttachmentType::BoundingBox);
    std::vector<float> v;
    ASSERT_TRUE(slot->computeWorldVertices(node->getSkeleton()->getBones(), v));
    Rect local(v[0], v[1], 0, 0);
    for (size_t i = 0; i < v.size(); i += 2) local = local.unionWithRect(Rect(v[i], v[i + 1], 0, 0));
    EXPECT_NEAR(local.getMinX(), -20, 1e-3);
    EXPECT_NEAR(local.getMaxX(), 20, 1e-3);
    EXPECT_NEAR(local.getMinY(), 50, 1e-3);
    EXPECT_NEAR(local.getMaxY(), 130, 1e-3);
    auto hits = [&](Vec2 world) { return local.containsPoint(node->convertToNodeSpace(world)); };
    EXPECT_TRUE(hits({290, 160}));   // 10 right of the origin in skeleton space, mirrored
    EXPECT_TRUE(hits({319, 229}));
    EXPECT_FALSE(hits({325, 160}));
    EXPECT_FALSE(hits({300, 140 + 100}));
}

TEST_F(SkeletonNodeTest, ChildrenSitInSkeletonSpace) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    node->setPosition(100, 200);
    node->setScale(0.5f);
    scene->addChild(node);
    Bone* head = node->findBone("head");
    Node* pin = Node::create();
    pin->setPosition(head->getWorldX(), head->getWorldY() + 10);
    node->addChild(pin, 5);
    EXPECT_TRUE(pin->convertToWorldSpace(Vec2()).fuzzyEquals(Vec2(100, 260), 1e-4f));
}

TEST_F(SkeletonNodeTest, SkinAttachmentAndLookupsThroughTheNode) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node);
    harness.clearLog();
    EXPECT_FALSE(node->findBone("tail"));
    EXPECT_FALSE(node->findSlot("tail"));
    EXPECT_FALSE(node->setSkin("blue"));
    EXPECT_FALSE(node->setAnimation(0, "dance", true));
    EXPECT_EQ(harness.logLines().size(), 4u);
    ASSERT_TRUE(node->setSkin("red"));
    EXPECT_EQ(node->findSlot("head")->getAttachment()->getName(), "head_red");
    ASSERT_TRUE(node->setAttachment("head", nullptr));
    EXPECT_EQ(node->findSlot("head")->getAttachment(), nullptr);
    node->setToSetupPose();
    EXPECT_EQ(node->findSlot("head")->getAttachment()->getName(), "head_red");
}

} // namespace
