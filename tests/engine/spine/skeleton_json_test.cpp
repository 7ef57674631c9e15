#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpineTestSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/BoundingBoxAttachment.h"
#include "engine/spine/MeshAttachment.h"
#include "engine/spine/RegionAttachment.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonJson.h"
#include "engine/testing/Harness.h"

using namespace engine::spine;

namespace {

std::shared_ptr<SkeletonData> loadFixture(const char* name, float scale, const Atlas* atlas = nullptr) {
    SkeletonJson reader(atlas);
    reader.setScale(scale);
    auto data = reader.readSkeletonDataFile(spine_test::fixture(name));
    EXPECT_TRUE(data) << reader.getError();
    return data;
}

TEST(SkeletonJson, ReadsTheCurrentLayoutWithTheLoadScale) {
    auto data = loadFixture("girl.json", 2);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getHeader().version, "3.8.99");
    EXPECT_FLOAT_EQ(data->getHeader().height, 340);
    ASSERT_EQ(data->getBones().size(), 4u);
    const BoneData& body = data->getBones()[1];
    EXPECT_EQ(body.parent, 0);
    EXPECT_FLOAT_EQ(body.y, 100);
    EXPECT_FLOAT_EQ(body.length, 80);
    const BoneData& head = data->getBones()[2];
    EXPECT_FLOAT_EQ(head.rotation, 90);  // angles are not scaled
    EXPECT_EQ(head.transformMode, TransformMode::NoScale);
    EXPECT_FLOAT_EQ(data->getBones()[3].scaleX, 2);

    ASSERT_EQ(data->getSlots().size(), 5u);
    const SlotData& headSlot = data->getSlots()[2];
    EXPECT_EQ(headSlot.bone, 2);
    EXPECT_EQ(headSlot.attachmentName, "head");
    EXPECT_NEAR(headSlot.color.g, 128 / 255.f, 1e-6);
    EXPECT_NEAR(headSlot.color.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(data->getSlots()[1].blendMode, BlendMode::Multiply);
    EXPECT_EQ(data->getSlots()[3].blendMode, BlendMode::Additive);

    ASSERT_TRUE(data->getDefaultSkin());
    const Skin* red = data->findSkin("red");
    ASSERT_TRUE(red);
    const Attachment* redHead = red->getAttachment(2, "head");
    ASSERT_TRUE(redHead);
    EXPECT_EQ(redHead->getName(), "head_red");
    auto* region = static_cast<const RegionAttachment*>(redHead);
    EXPECT_EQ(region->getPath(), "head");
    EXPECT_FLOAT_EQ(region->getPlacement().width, 72);

    const EventData* step = data->findEvent("step");
    ASSERT_TRUE(step);
    EXPECT_EQ(step->intValue, 1);
    EXPECT_FLOAT_EQ(step->floatValue, 0.5f);
    EXPECT_EQ(step->stringValue, "left");
    EXPECT_FLOAT_EQ(data->findAnimation("walk")->getDuration(), 1);
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->getDuration(), 0.8f);
    EXPECT_EQ(data->findAnimation("nothing"), nullptr);
}

TEST(SkeletonJson, ReadsTheOlderLayout) {
    auto data = loadFixture("girl_old.json", 1);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->getSkins().size(), 2u);
    ASSERT_TRUE(data->getDefaultSkin());
    EXPECT_TRUE(data->findSkin("red")->getAttachment(1, "head"));
    EXPECT_EQ(data->getBones()[2].transformMode, TransformMode::NoRotationOrReflection);
    EXPECT_EQ(data->getBones()[3].transformMode, TransformMode::NoScale);
    EXPECT_EQ(data->getBones()[4].transformMode, TransformMode::OnlyTranslation);
    const Animation* nod = data->findAnimation("nod");
    ASSERT_TRUE(nod);
    EXPECT_EQ(nod->getTimelineCount(), 2u);  // rotate and draw order
}

TEST(SkeletonJson, AttachmentsTakeTheirPicturesFromTheAtlas) {
    auto atlas = Atlas::createFromFile(spine_test::fixture("girl.atlas"));
    ASSERT_TRUE(atlas);
    auto data = loadFixture("girl.json", 1, atlas.get());
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();

    // body: 40 x 80, centred 20 above its bone (which sits at y 50).
    const auto* body = static_cast<const RegionAttachment*>(skeleton.findSlot("body")->getAttachment());
    ASSERT_TRUE(body && body->getRegion());
    float v[8];
    body->computeWorldVertices(skeleton.findSlot("body")->getBone(), v);
    const float corners[8] = {-20, 30, 20, 30, 20, 110, -20, 110};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], corners[i], 1e-4) << i;
    const float* page = body->getPageCoords();
    const float pageCorners[8] = {2, 82, 42, 82, 42, 2, 2, 2};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(page[i], pageCorners[i], 1e-4) << i;

    // head: stripped to 30 x 20 (4 empty rows below, 6 above) and stored turned.
    const auto* head = static_cast<const RegionAttachment*>(skeleton.findSlot("head")->getAttachment());
    ASSERT_TRUE(head && head->getRegion());
    head->computeWorldVertices(skeleton.findSlot("head")->getBone(), v);
    // The head bone is turned 90 degrees: the picture's x runs up, its y runs left.
    // Bottom-left of the packed picture: 15 left and 11 below the image centre (its bottom
    // edge is 4 above the image's), turned onto the world axes around the bone at (0, 110).
    EXPECT_NEAR(v[0], 11, 1e-3);
    EXPECT_NEAR(v[1], 95, 1e-3);
    const float* hp = head->getPageCoords();
    EXPECT_NEAR(hp[0], 50 + 20, 1e-4);  // picture bottom-left -> page bottom-right
    EXPECT_NEAR(hp[1], 2 + 30, 1e-4);
    EXPECT_NEAR(hp[6], 50, 1e-4);       // picture top-left -> page bottom-left
    EXPECT_NEAR(hp[7], 2 + 30, 1e-4);

    // cape: a weighted mesh over body and hand.
    const Slot* capeSlot = skeleton.findSlot("cape");
    const auto* cape = static_cast<const MeshAttachment*>(capeSlot->getAttachment());
    ASSERT_TRUE(cape && cape->isWeighted());
    std::vector<float> world;
    ASSERT_TRUE(capeSlot->computeWorldVertices(skeleton.getBones(), world));
    ASSERT_EQ(world.size(), 8u);
    const float capeWorld[8] = {-16, 50, 39, 60, 16, 98, -16, 98};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(world[i], capeWorld[i], 1e-3) << i;
    EXPECT_EQ(cape->getTriangles().size(), 6u);
    // Page 2 holds the cape turned: uv (0, 1) is the image's bottom-left.
    EXPECT_NEAR(cape->getPageCoords()[0], 48, 1e-4);
    EXPECT_NEAR(cape->getPageCoords()[1], 32, 1e-4);
}

TEST(SkeletonJson, AMissingRegionKeepsTheGeometry) {
    auto atlas = Atlas::parse("p.png\nsize: 4,4\nbody\nxy: 0,0\nsize: 1,1\n", "");
    SkeletonJson reader(atlas.get());
    auto data = reader.readSkeletonData(R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],)"
                                        R"("skins":[{"name":"default","attachments":{"s":{"a":{"width":10,"height":10}}}}]})");
    ASSERT_TRUE(data) << reader.getError();
    const auto* a = static_cast<const RegionAttachment*>(data->getDefaultSkin()->getAttachment(0, "a"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getRegion(), nullptr);
    EXPECT_EQ(reader.getIgnored().size(), 1u);
}

TEST(SkeletonJson, MalformedInputGivesNoSkeletonAndSaysWhy) {
    const std::string skin = R"("slots":[{"name":"s","bone":"root"}],"skins":[{"name":"default","attachments":{"s":{"m":)";
    struct Case { std::string json; const char* why; };
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"bones\": [", "not JSON"},
        {std::string(5000, '[') , "not JSON"},
        {"[1, 2]", "top level"},
        {"{}", "no bones"},
        {R"({"bones":{}})", "not a list"},
        {R"({"bones":[]})", "no bones"},
        {R"({"bones":[{"parent":"x"}]})", "no name"},
        {R"({"bones":[{"name":"a"},{"name":"a"}]})", "twice"},
        {R"({"bones":[{"name":"a","parent":"b"}]})", "parent 'b' not found"},
        {R"({"bones":[{"name":"a","x":"3"}]})", "'x' is not a number"},
        {R"({"bones":[{"name":"a","transform":"sideways"}]})", "unknown transform"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"nope"}]})", "bone 'nope' not found"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"zz"}]})", "colour"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","blend":"odd"}]})", "unknown blend"},
        {R"({"bones":[{"name":"root"}],"skins":[{"name":"default","attachments":{"x":{}}}]})", "slot 'x' not found"},
        {R"({"bones":[{"name":"root"}],"skins":7})", "neither"},
        {R"({"bones":[{"name":"root"}],)" + skin + R"({"type":"sphere"}}}}]})", "unknown type"},
        {R"({"bones":[{"name":"root"}],)" + skin + R"({"type":"mesh","uvs":[0,0],"triangles":[0,0,1],"vertices":[0,0]}}}}]})",
         "does not exist"},
        {R"({"bones":[{"name":"root"}],)" + skin + R"({"type":"mesh","uvs":[0,0,1],"triangles":[],"vertices":[0,0]}}}}]})",
         "uvs"},
        {R"({"bones":[{"name":"root"}],)" + skin + R"({"type":"mesh","uvs":[0,0],"triangles":[0,0],"vertices":[0,0]}}}}]})",
         "threes"},
        {R"({"bones":[{"name":"root"}],)" + skin + R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[1,5,0,0,1]}}}}]})",
         "bad bone index"},
        {R"({"bones":[{"name":"root"}],)" + skin + R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[1,0,0,0]}}}}]})",
         "too few"},
        {R"({"bones":[{"name":"root"}],)" + skin + R"({"type":"mesh","uvs":[0,0],"triangles":[],"vertices":[1,0,0,0,1,9]}}}}]})",
         "too many"},
        {R"({"bones":[{"name":"root"}],)" + skin + R"({"type":"boundingbox","vertexCount":-1,"vertices":[]}}}}]})", "vertex count"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"ghost":{}}}}})", "bone 'ghost' not found"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"wiggle":[{}]}}}}})", "unknown bone timeline"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
         "out of time order"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"curve":"wobbly"}]}}}}})",
         "unknown curve"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"curve":[1,2]}]}}}}})",
         "four numbers"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"slots":{"s":{}}}}})", "slot 's' not found"},
        {R"({"bones":[{"name":"root"}],"animations":{"a":{"events":[{"name":"boom"}]}}})", "event 'boom' not found"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"animations":{"a":{"drawOrder":[{"offsets":[{"slot":"s","offset":3}]}]}}})",
         "do not make an order"},
        {R"({"bones":[{"name":"root"}],"events":{"e":{"int":1.5}}})", "not an integer"},
    };
    for (const Case& c : cases) {
        SkeletonJson reader;
        EXPECT_FALSE(reader.readSkeletonData(c.json)) << c.json;
        EXPECT_NE(reader.getError().find(c.why), std::string::npos) << c.json.substr(0, 200) << " -> " << reader.getError();
    }
}

TEST(SkeletonJson, DarkColoursAndSkinBonesAreNamedInTheOneNotPlayedLine) {
    engine::testing::Harness h;
    struct Case { const char* name; std::string json; std::vector<const char*> named; };
    const std::string bones = R"("bones":[{"name":"root"},{"name":"cloak","parent":"root","skin":true}])";
    const Case cases[] = {
        {"dark slot and skin bone",
         "{" + bones + R"(,"slots":[{"name":"s","bone":"root","dark":"ff0000"}]})",
         {SkeletonJson::kDarkColour, SkeletonJson::kSkinBones}},
        {"two-colour keys",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"animations":{"a":{"slots":{"s":)"
         R"({"twoColor":[{"time":0,"light":"ffffffff","dark":"000000"}]}}}}})",
         {SkeletonJson::kDarkColour}},
        {"skin with its own bones and constraints",
         R"({"bones":[{"name":"root"}],"skins":[{"name":"a","bones":["root"],"ik":["x"]}]})",
         {SkeletonJson::kSkinBones}},
        {"neither", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}]})", {}},
    };
    for (const Case& c : cases) {
        const std::string file = h.writablePath() + std::to_string(&c - cases) + ".json";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(c.json, file));
        h.clearLog();
        SkeletonJson reader;
        ASSERT_TRUE(reader.readSkeletonDataFile(file)) << c.name << ": " << reader.getError();
        EXPECT_EQ(reader.getIgnored().size(), c.named.size()) << c.name;
        EXPECT_EQ(h.logCount("not played"), c.named.empty() ? 0u : 1u) << c.name;
        for (const char* part : c.named) EXPECT_TRUE(h.logContains(part)) << c.name << ": " << part;
    }
}

TEST(SkeletonJson, FileProblemsLogOneLineEach) {
    spine_test::LogCapture log;
    SkeletonJson reader;
    EXPECT_FALSE(reader.readSkeletonDataFile("/no/such/skeleton.json"));
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.texts()[0].find("not found"), std::string::npos);
    EXPECT_FALSE(reader.readSkeletonDataFile(spine_test::fixture("girl.atlas")));
    ASSERT_EQ(log.count(), 2u);
    EXPECT_NE(log.texts()[1].find("not JSON"), std::string::npos);
}

} // namespace
