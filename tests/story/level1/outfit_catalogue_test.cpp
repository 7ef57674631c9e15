// The outfit catalogue: from a saved outfit and one garment put on, what the girl skeleton
// shows and what her saved outfit holds; the stored keys; clearing one girl.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/GameSharedService.h"
#include "engine/platform/UserDefault.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Harness.h"
#include "story/navigation/OutfitCatalogue.h"

using engine::spine::SkeletonAnimation;
using Cat = GarmentCategory;

namespace {

// Garment numbers per category; for a stored state, the raw stored values.
struct Outfit {
    int top = 0, trousers = 0, shoes = 0, headwear = 0, dress = 0;
    int of(Cat c) const {
        const int v[] = {top, trousers, shoes, headwear, dress};
        return v[static_cast<int>(c)];
    }
};

// What the skeleton shows: garment numbers (0 = that slot empty) and the base garments.
struct Look {
    Outfit worn;
    bool baseTop = true, baseUp = true, baseShoes = true;
};

struct PutOn {
    Cat category;
    int number;
};

struct Row {
    const char* what;
    int girl;
    Outfit storedBefore;  // drawn with applySavedOutfit on a fresh skeleton
    std::optional<PutOn> put;
    const char* animation;  // what putOnGarment returns
    Look look;
    Outfit storedAfter;
};

Outfit O(int top, int trousers, int shoes, int headwear, int dress) { return {top, trousers, shoes, headwear, dress}; }

const Row kRows[] = {
    {"never dressed", 1, {}, std::nullopt, "", {{}, true, true, true}, {}},
    {"a saved outfit", 2, O(2, 4, 1, 5, 0), std::nullopt, "", {O(2, 4, 1, 5, 0), false, false, false}, O(2, 4, 1, 5, 0)},
    {"a dress saved with a top is drawn as the dress alone", 3, O(2, 0, 0, 0, 3), std::nullopt, "",
     {O(0, 0, 0, 0, 3), false, false, true}, O(2, 0, 0, 0, 3)},
    {"stored numbers outside 0 to 5 show nothing", 1, O(7, -1, 6, 9, 0), std::nullopt, "",
     {{}, true, true, true}, O(7, -1, 6, 9, 0)},
    {"a dress number outside 0 to 5 leaves the top and trousers to show", 2, O(1, 0, 0, 0, 8), std::nullopt, "",
     {O(1, 0, 0, 0, 0), false, true, true}, O(1, 0, 0, 0, 8)},
    {"a top on the base look", 1, {}, PutOn{Cat::Top, 1}, "HZ_1_duanxiu", {O(1, 0, 0, 0, 0), false, true, true},
     O(1, 0, 0, 0, 0)},
    {"top 4 over top 2", 2, O(2, 0, 0, 0, 0), PutOn{Cat::Top, 4}, "HZ_1_duanxiu", {O(4, 0, 0, 0, 0), false, true, true},
     O(4, 0, 0, 0, 0)},
    {"trousers", 3, {}, PutOn{Cat::Trousers, 2}, "HZ_2_duanku", {O(0, 2, 0, 0, 0), true, false, true},
     O(0, 2, 0, 0, 0)},
    {"dress 3 replaces top 2 and trousers 4", 2, O(2, 4, 1, 2, 0), PutOn{Cat::Dress, 3}, "HZ_3_qunzi",
     {O(0, 0, 1, 2, 3), false, false, false}, O(0, 0, 1, 2, 3)},
    {"top 1 over dress 5 brings the base lower garment back", 3, O(0, 0, 2, 3, 5), PutOn{Cat::Top, 1},
     "HZ_1_duanxiu", {O(1, 0, 2, 3, 0), false, true, false}, O(1, 0, 2, 3, 0)},
    {"trousers over a dress bring the base upper garment back", 1, O(0, 0, 0, 0, 2), PutOn{Cat::Trousers, 3},
     "HZ_2_duanku", {O(0, 3, 0, 0, 0), true, false, true}, O(0, 3, 0, 0, 0)},
    {"dress 2 over dress 1", 2, O(0, 0, 0, 0, 1), PutOn{Cat::Dress, 2}, "HZ_3_qunzi",
     {O(0, 0, 0, 0, 2), false, false, true}, O(0, 0, 0, 0, 2)},
    {"shoes hide the base shoes", 3, {}, PutOn{Cat::Shoes, 5}, "HZ_5_fashi", {O(0, 0, 5, 0, 0), true, true, false},
     O(0, 0, 5, 0, 0)},
    {"headwear hides nothing", 1, O(1, 0, 0, 0, 0), PutOn{Cat::Headwear, 4}, "HZ_5_fashi",
     {O(1, 0, 0, 4, 0), false, true, true}, O(1, 0, 0, 4, 0)},
    {"a garment number outside 1 to 5 changes nothing", 2, O(2, 0, 0, 0, 0), PutOn{Cat::Top, 6}, "",
     {O(2, 0, 0, 0, 0), false, true, true}, O(2, 0, 0, 0, 0)},
    {"garment 0 changes nothing", 2, O(0, 0, 3, 0, 0), PutOn{Cat::Shoes, 0}, "",
     {O(0, 0, 3, 0, 0), true, true, false}, O(0, 0, 3, 0, 0)},
};

class OutfitCatalogueTest : public ::testing::Test {
protected:
    static engine::testing::Harness::Options options() {
        engine::testing::Harness::Options o;
        o.contentScaleFactor = 0.5f;
        return o;
    }

    SkeletonAnimation* girlSkeleton(int girl) {
        auto* s = SkeletonAnimation::createWithFile("Skeletal_animation/PillowFight/PillowFight.json",
                                                    "Skeletal_animation/PillowFight/PillowFight.atlas", 1);
        EXPECT_NE(s, nullptr);
        if (s) {
            EXPECT_TRUE(s->setSkin("renwu" + std::to_string(girl)));
        }
        return s;
    }

    static std::string shown(SkeletonAnimation* s, const char* slot) {
        const auto* a = s->findSlot(slot)->getAttachment();
        return a ? a->getName() : "";
    }

    static void store(int girl, const Outfit& o) {
        for (int c = 0; c < kGarmentCategoryCount; ++c)
            game()->setSelectedDress(girl, garmentCategoryKey(Cat(c)), o.of(Cat(c)));
    }

    static Outfit stored(int girl) {
        auto get = [&](Cat c) { return game()->getSelectedDress(girl, garmentCategoryKey(c)); };
        return O(get(Cat::Top), get(Cat::Trousers), get(Cat::Shoes), get(Cat::Headwear), get(Cat::Dress));
    }

    static GameSharedService* game() { return GameSharedService::getGameInstance(); }

    engine::testing::Harness h{options()};
};

std::string named(const char* prefix, int n) { return n ? prefix + std::to_string(n) : ""; }

TEST_F(OutfitCatalogueTest, WhatTheGirlWearsAndWhatHerOutfitHolds) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        store(row.girl, row.storedBefore);
        SkeletonAnimation* s = girlSkeleton(row.girl);
        ASSERT_NE(s, nullptr);
        applySavedOutfit(s, row.girl);
        DressOnBodyFlags flags{};
        for (int c = 0; c < kGarmentCategoryCount; ++c) flags[c] = row.storedBefore.of(Cat(c)) != 0;
        const DressOnBodyFlags flagsBefore = flags;
        if (row.put) {
            EXPECT_EQ(putOnGarment(s, row.girl, row.put->category, row.put->number, flags), row.animation);
        }

        const std::string g = std::to_string(row.girl);
        const Outfit& w = row.look.worn;
        EXPECT_EQ(shown(s, "dressup_shangyi"), named("dress_shangyi_", w.top));
        EXPECT_EQ(shown(s, "dress_kudang_1"), named("dress_kudang_", w.trousers));
        EXPECT_EQ(shown(s, "dress_kuzis_z_1"), named("dress_kuzis_z_", w.trousers));
        EXPECT_EQ(shown(s, "dress_kuzis_y_1"), named("dress_kuzis_y_", w.trousers));
        EXPECT_EQ(shown(s, "dress_x_z"), named("dress_x_z_", w.shoes));
        EXPECT_EQ(shown(s, "dressup_x_y"), named("dress_x_y_", w.shoes));
        EXPECT_EQ(shown(s, "dressup_ts_1"), named("dressup_ts_", w.headwear));
        EXPECT_EQ(shown(s, "dressup_dress"), named("dressup_dress_", w.dress));
        EXPECT_EQ(shown(s, "rw_top"), row.look.baseTop ? "rw" + g + "_top" : "");
        EXPECT_EQ(shown(s, "rw_up"), row.look.baseUp ? "rw" + g + "_up" : "");
        EXPECT_EQ(shown(s, "rw2_xie_z"), row.look.baseShoes ? "rw" + g + "_xie_z" : "");
        EXPECT_EQ(shown(s, "rw2_xie_y"), row.look.baseShoes ? "rw" + g + "_xie_y" : "");

        const Outfit after = stored(row.girl);
        for (int c = 0; c < kGarmentCategoryCount; ++c) {
            EXPECT_EQ(after.of(Cat(c)), row.storedAfter.of(Cat(c))) << garmentCategoryKey(Cat(c));
            // In the room the flags follow the saved outfit; a refused garment leaves them.
            const bool expected = row.put && *row.animation ? row.storedAfter.of(Cat(c)) != 0 : flagsBefore[c];
            EXPECT_EQ(flags[c], expected) << "flag " << c;
        }
    }
}

TEST_F(OutfitCatalogueTest, EachCategoryHasItsStoredKeyAndTheHeadwearKeyKeepsItsUnderscore) {
    const std::pair<Cat, const char*> keys[] = {{Cat::Top, "LQT_DRESSED_UNLCOK_SHANGYI_NV"},
                                                {Cat::Trousers, "LQT_DRESSED_UNLCOK_KUZI_NV"},
                                                {Cat::Shoes, "LQT_DRESSED_UNLCOK_XIEZI_NV"},
                                                {Cat::Headwear, "LQT_DRESSED_UNLCOK_TOUSHI_NV_"},
                                                {Cat::Dress, "LQT_DRESSED_UNLCOK_LIANYIQUN_NV"}};
    for (const auto& [category, key] : keys) EXPECT_STREQ(garmentCategoryKey(category), key);

    SkeletonAnimation* s = girlSkeleton(1);
    ASSERT_NE(s, nullptr);
    DressOnBodyFlags flags{};
    putOnGarment(s, 1, Cat::Headwear, 3, flags);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("body_loveSt_1_LQT_DRESSED_UNLCOK_TOUSHI_NV_"), 3);
}

TEST_F(OutfitCatalogueTest, ClearingOneGirlStoresNothingForHerAndLeavesTheOthers) {
    store(1, O(1, 2, 3, 4, 0));
    store(2, O(0, 0, 5, 1, 2));
    store(3, O(3, 3, 3, 3, 0));
    clearSavedOutfit(2);
    for (int c = 0; c < kGarmentCategoryCount; ++c) {
        EXPECT_EQ(stored(2).of(Cat(c)), 0);
        // Cleared means stored as 0, not merely absent.
        const std::string key = std::string("body_loveSt_2_") + garmentCategoryKey(Cat(c));
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), -1), 0) << key;
    }
    EXPECT_EQ(stored(1).of(Cat::Headwear), 4);
    EXPECT_EQ(stored(3).of(Cat::Top), 3);
}

TEST_F(OutfitCatalogueTest, ANullSkeletonOrAGirlOutOfRangeIsLeftAlone) {
    DressOnBodyFlags flags{};
    EXPECT_EQ(putOnGarment(nullptr, 1, Cat::Top, 1, flags), "");
    SkeletonAnimation* s = girlSkeleton(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(putOnGarment(s, 4, Cat::Top, 1, flags), "");
    EXPECT_EQ(shown(s, "dressup_shangyi"), "");
    EXPECT_EQ(flags, DressOnBodyFlags{});
    applySavedOutfit(nullptr, 1);
    applySavedOutfit(s, 0);
    EXPECT_EQ(shown(s, "rw_top"), "rw1_top");
}

} // namespace
