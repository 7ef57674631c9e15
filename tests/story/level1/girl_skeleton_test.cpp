// The girls' skeleton as every level loads it: each part the levels name is there, each girl
// stands in her base clothes, the animations leave the garments alone, and the lengths and
// places the levels' timings and hit areas rely on hold.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/spine/RegionAttachment.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Harness.h"

using engine::Rect;
using engine::Vec2;
using engine::spine::SkeletonAnimation;

namespace {

const char* kJson = "Skeletal_animation/PillowFight/PillowFight.json";
const char* kAtlas = "Skeletal_animation/PillowFight/PillowFight.atlas";

// Slots the game dresses by code; no animation may change them.
const std::vector<std::string> kDressedSlots = {
    "rw_top",          "rw_up",         "rw2_xie_z",       "rw2_xie_y",       "dressup_shangyi",
    "dress_kudang_1",  "dress_kuzis_z_1", "dress_kuzis_y_1", "dress_x_z",      "dressup_x_y",
    "dressup_ts_1",    "dressup_dress", "yuyi",            "rw2_hair"};

// Garment slots and the prefix of the attachments they take (numbered 1 to 5).
const std::vector<std::pair<std::string, std::string>> kGarments = {
    {"dressup_shangyi", "dress_shangyi_"}, {"dress_kudang_1", "dress_kudang_"},
    {"dress_kuzis_z_1", "dress_kuzis_z_"}, {"dress_kuzis_y_1", "dress_kuzis_y_"},
    {"dress_x_z", "dress_x_z_"},           {"dressup_x_y", "dress_x_y_"},
    {"dressup_ts_1", "dressup_ts_"},       {"dressup_dress", "dressup_dress_"}};

const std::vector<std::string> kAnimations = {
    "rwdj_normal", "rw1_dong",       "rw2_dong",       "rw3_dong",     "HZ_1_duanxiu", "HZ_2_duanku",
    "HZ_3_qunzi",  "HZ_5_fashi",     "ZZ_1_normal",    "ZZ_2_xiao",    "ZZ_3_gaoxing", "DZ_1_chuxian_1",
    "DZ_2_reng",   "DZ_3_jizhong",   "SS_0_zou",       "SS_2_zhijin",  "SS_3_yaoshui_2", "SS_4_ckt_2"};

class GirlSkeletonTest : public ::testing::Test {
protected:
    static engine::testing::Harness::Options options() {
        engine::testing::Harness::Options o;
        o.contentScaleFactor = 0.5f;
        return o;
    }

    SkeletonAnimation* make(const std::string& skin, float scale = 1) {
        SkeletonAnimation* girl = SkeletonAnimation::createWithFile(kJson, kAtlas, scale);
        EXPECT_NE(girl, nullptr);
        if (!girl) return nullptr;
        girl->retain();
        made_.push_back(girl);
        EXPECT_TRUE(girl->setSkin(skin));
        girl->setToSetupPose();
        girl->update(0);
        return girl;
    }

    static std::string shown(SkeletonAnimation* girl, const std::string& slot) {
        const auto* s = girl->findSlot(slot);
        return s && s->getAttachment() ? s->getAttachment()->getName() : "";
    }

    static Vec2 bone(SkeletonAnimation* girl, const std::string& name) {
        const auto* b = girl->findBone(name);
        return b ? Vec2(b->getWorldX(), b->getWorldY()) : Vec2(1e9f, 1e9f);
    }

    // Box around what the skeleton shows, in its own space.
    static Rect bounds(SkeletonAnimation* girl) {
        Rect r;
        girl->getSkeleton()->computeBounds(r);
        return r;
    }

    // Plays `name` once on track 0, from the start, until it has ended.
    static void playThrough(SkeletonAnimation* girl, const std::string& name) {
        girl->setAnimation(0, name, false);
        for (int i = 0; i < 600 && girl->getCurrent(0); ++i) girl->update(1.0f / 60);
    }

    ~GirlSkeletonTest() override {
        for (auto* g : made_) g->release();
    }

    engine::testing::Harness h{options()};
    std::vector<SkeletonAnimation*> made_;
};

TEST_F(GirlSkeletonTest, LoadsWithEveryPictureAndNothingLeftOut) {
    SkeletonAnimation* girl = make("renwu1");
    ASSERT_NE(girl, nullptr);
    EXPECT_FALSE(h.logContains("spine:")) << "the loader complained";
    EXPECT_EQ(girl->getSkeleton()->getData().getSkins().size(), 4u);
    ASSERT_EQ(girl->getPageTextures().size(), 1u);
    EXPECT_NE(girl->getPageTextures()[0], nullptr);
}

TEST_F(GirlSkeletonTest, CarriesEveryNamedBoneSlotSkinAnimationAndEvent) {
    SkeletonAnimation* girl = make("renwu1");
    ASSERT_NE(girl, nullptr);
    const auto& data = girl->getSkeleton()->getData();
    const std::vector<std::string> bones = {"xiongbu", "qunbai_3", "jiao_z", "toubu",  "zhentou",
                                            "girl",    "shouzhi_z", "body_2"};
    for (const auto& b : bones) EXPECT_GE(data.findBoneIndex(b), 0) << "bone " << b;
    for (const auto& s : kDressedSlots) EXPECT_GE(data.findSlotIndex(s), 0) << "slot " << s;
    for (const char* skin : {"renwu1", "renwu2", "renwu3"}) EXPECT_NE(data.findSkin(skin), nullptr) << skin;
    for (const auto& a : kAnimations) {
        const auto* animation = data.findAnimation(a);
        ASSERT_NE(animation, nullptr) << "animation " << a;
        EXPECT_GT(animation->getDuration(), 0) << a;
    }
    EXPECT_NE(data.findEvent("DZ_2_reng"), nullptr);
}

TEST_F(GirlSkeletonTest, EveryGirlTakesEveryGarmentAndHerOwnBaseClothes) {
    for (int g = 1; g <= 3; ++g) {
        const std::string n = std::to_string(g);
        SkeletonAnimation* girl = make("renwu" + n);
        ASSERT_NE(girl, nullptr);
        std::vector<std::pair<std::string, std::string>> wanted = {
            {"rw_top", "rw" + n + "_top"}, {"rw_up", "rw" + n + "_up"}, {"yuyi", "rw" + n + "_yuyi"}};
        for (const auto& [slot, prefix] : kGarments)
            for (int k = 1; k <= 5; ++k) wanted.emplace_back(slot, prefix + std::to_string(k));
        for (const auto& [slot, name] : wanted) {
            SCOPED_TRACE("girl " + n + ": " + slot + " <- " + name);
            ASSERT_TRUE(girl->setAttachment(slot, name));
            EXPECT_EQ(shown(girl, slot), name);
            const auto* region = dynamic_cast<const engine::spine::RegionAttachment*>(
                girl->findSlot(slot)->getAttachment());
            ASSERT_NE(region, nullptr);
            EXPECT_NE(region->getRegion(), nullptr) << "no picture in the atlas";
        }
    }
}

TEST_F(GirlSkeletonTest, AFreshGirlStandsInHerBaseClothesWithNoGarment) {
    for (int g = 1; g <= 3; ++g) {
        const std::string n = std::to_string(g);
        SCOPED_TRACE("girl " + n);
        SkeletonAnimation* girl = make("renwu" + n);
        ASSERT_NE(girl, nullptr);
        EXPECT_EQ(shown(girl, "rw_top"), "rw" + n + "_top");
        EXPECT_EQ(shown(girl, "rw_up"), "rw" + n + "_up");
        EXPECT_EQ(shown(girl, "rw2_xie_z"), "rw" + n + "_xie_z");
        EXPECT_EQ(shown(girl, "rw2_xie_y"), "rw" + n + "_xie_y");
        EXPECT_EQ(shown(girl, "rw2_hair"), "rw" + n + "_hair");
        for (const auto& [slot, prefix] : kGarments) EXPECT_EQ(shown(girl, slot), "") << slot;
        EXPECT_EQ(shown(girl, "yuyi"), "");
    }
}

TEST_F(GirlSkeletonTest, NoAnimationChangesWhatTheGameDresses) {
    SkeletonAnimation* girl = make("renwu2");
    ASSERT_NE(girl, nullptr);
    for (const auto& name : kAnimations) {
        SCOPED_TRACE(name);
        // One of each garment on, base clothes as they came, bathrobe on.
        for (const auto& [slot, prefix] : kGarments) girl->setAttachment(slot, prefix + "3");
        girl->setAttachment("yuyi", "rw2_yuyi");
        std::map<std::string, std::string> before;
        for (const auto& slot : kDressedSlots) before[slot] = shown(girl, slot);
        girl->setAnimation(0, name, false);
        for (int i = 0; i < 600 && girl->getCurrent(0); ++i) {
            girl->update(1.0f / 60);
            for (const auto& slot : kDressedSlots) ASSERT_EQ(shown(girl, slot), before[slot]) << slot;
        }
    }
}

TEST_F(GirlSkeletonTest, AnimationLengthsLetTheLevelsTimingsHold) {
    SkeletonAnimation* girl = make("renwu1");
    ASSERT_NE(girl, nullptr);
    const auto& data = girl->getSkeleton()->getData();
    auto length = [&](const char* name) {
        const auto* a = data.findAnimation(name);
        return a ? a->getDuration() : -1.f;
    };
    // A put-on reaction ends before the garment's icon returns to the tray (1.3 s).
    for (const char* name : {"HZ_1_duanxiu", "HZ_2_duanku", "HZ_3_qunzi", "HZ_5_fashi"}) {
        EXPECT_GT(length(name), 0) << name;
        EXPECT_LE(length(name), 1.3f) << name;
    }
    // The fight girls' appear animation outlasts their 0.1 s step-in at every time scale, with
    // room to tap them: girl 3 is the fastest (2.5).
    for (float timeScale : {1.5f, 2.f, 2.5f}) EXPECT_GT(length("DZ_1_chuxian_1") / timeScale, 0.1f + 0.25f);
}

TEST_F(GirlSkeletonTest, TheThrowReleasesThePillowOnceAtItsEvent) {
    SkeletonAnimation* girl = make("renwu3");
    ASSERT_NE(girl, nullptr);
    std::vector<float> fired;
    bool pillowDrawnAfterEvent = true;
    float time = 0;
    girl->setEventListener([&](int track, const engine::spine::Event* e) {
        EXPECT_EQ(track, 0);
        if (e->getName() == "DZ_2_reng") fired.push_back(time);
    });
    girl->setAnimation(0, "DZ_2_reng", false);
    girl->update(0);
    EXPECT_EQ(shown(girl, "rw_zhentou"), "rw_zhentou");
    const float duration = girl->getCurrent(0)->getAnimation()->getDuration();
    while (girl->getCurrent(0)) {
        time += 1.0f / 60;
        const size_t before = fired.size();
        girl->update(1.0f / 60);
        // The frame that launches the flying pillow no longer draws it in her hands.
        if (fired.size() > before) pillowDrawnAfterEvent = shown(girl, "rw_zhentou") == "rw_zhentou";
    }
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GT(fired[0], 0.1f);
    EXPECT_LT(fired[0], duration - 0.1f);
    EXPECT_FALSE(pillowDrawnAfterEvent) << "the pillow stays drawn in her hands as it flies";
    // She keeps the last pose of the throw: her hands are empty.
    EXPECT_EQ(shown(girl, "rw_zhentou"), "");
}

TEST_F(GirlSkeletonTest, ThePickersArrowFloatsJustOverEachGirlsHair) {
    for (const char* skin : {"renwu1", "renwu2", "renwu3"}) {
        SCOPED_TRACE(skin);
        SkeletonAnimation* girl = make(skin);
        ASSERT_NE(girl, nullptr);
        const Vec2 arrow = bone(girl, girl->findSlot("rw2_hair")->getBone().getData().name) + Vec2(0, 750);
        const Rect box = bounds(girl);
        EXPECT_GE(arrow.x, box.getMinX());
        EXPECT_LE(arrow.x, box.getMaxX());
        EXPECT_GT(arrow.y, box.getMaxY() - 40) << "the arrow hides her face";
        EXPECT_LT(arrow.y, box.getMaxY() + 60) << "the arrow floats away from her";
    }
}

// The fight's hit boxes hang from fixed points of each girl's skeleton (the first girl's from
// the bone "girl" at the first frame of her appear animation); the first-aid drop box hangs
// from the bone "girl" at the first frame of her walk. Each must cover the girl where she
// then stands.
TEST_F(GirlSkeletonTest, HitAndDropBoxesCoverTheGirlWhereSheStands) {
    struct Case {
        const char* what;
        float scale;
        const char* animation;
        bool fromGirlBone;
        Rect box;  // from the bone "girl" when fromGirlBone, else in skeleton space
    };
    const Case cases[] = {
        {"fight girl 1", 0.6f, "DZ_1_chuxian_1", true, Rect(-220, 50, 150, 360)},
        {"fight girl 2", 0.4f, "DZ_1_chuxian_1", false, Rect(-150, 250, 100, 150)},
        {"fight girl 3", 0.3f, "DZ_1_chuxian_1", false, Rect(-110, 80, 80, 220)},
        {"first aid", 0.8f, "SS_0_zou", true, Rect(-600, -100, 250, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonAnimation* girl = make("renwu1", c.scale);
        ASSERT_NE(girl, nullptr);
        girl->setAnimation(0, c.animation, false);
        girl->update(0);
        Rect box = c.box;
        if (c.fromGirlBone) box.origin = box.origin + bone(girl, "girl");
        // Where she stands: at the end of a walk, through an appearance.
        if (std::string(c.animation) == "SS_0_zou") {
            while (girl->getCurrent(0)) girl->update(1.0f / 60);
        } else {
            girl->update(0.5f);
        }
        const Rect body = bounds(girl);
        const Vec2 centre(box.getMidX(), box.getMidY());
        EXPECT_TRUE(body.containsPoint(centre)) << "box centre " << centre.x << "," << centre.y << " body "
                                                << body.getMinX() << ".." << body.getMaxX() << " x "
                                                << body.getMinY() << ".." << body.getMaxY();
        EXPECT_TRUE(box.intersectsRect(body));
    }
}

} // namespace
