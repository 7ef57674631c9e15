#include "story/navigation/OutfitCatalogue.h"

#include "services/GameSharedService.h"
#include "engine/spine/SkeletonAnimation.h"

using engine::spine::SkeletonAnimation;

namespace {

// Slots of the skeleton; the same in every girl's skin.
const char* const kBaseTop = "rw_top";
const char* const kBaseUp = "rw_up";
const char* const kBaseShoeLeft = "rw2_xie_z";
const char* const kBaseShoeRight = "rw2_xie_y";
const char* const kTopSlot = "dressup_shangyi";
const char* const kTrouserSlots[] = {"dress_kudang_1", "dress_kuzis_z_1", "dress_kuzis_y_1"};
const char* const kTrouserPrefixes[] = {"dress_kudang_", "dress_kuzis_z_", "dress_kuzis_y_"};
const char* const kShoeLeftSlot = "dress_x_z";
const char* const kShoeRightSlot = "dressup_x_y";
const char* const kHeadwearSlot = "dressup_ts_1";
const char* const kDressSlot = "dressup_dress";

bool validGirl(int girl) { return girl >= 1 && girl <= 3; }
bool validGarment(int number) { return number >= 1 && number <= kGarmentsPerCategory; }

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }
std::string baseGarment(int girl, const char* part) { return "rw" + std::to_string(girl) + part; }

void store(int girl, GarmentCategory category, int number) {
    GameSharedService::getGameInstance()->setSelectedDress(girl, garmentCategoryKey(category), number);
}

// The stored number, or 0 when it names no garment.
int stored(int girl, GarmentCategory category) {
    const int n = GameSharedService::getGameInstance()->getSelectedDress(girl, garmentCategoryKey(category));
    return validGarment(n) ? n : 0;
}

void hide(SkeletonAnimation* s, const char* slot) { s->setAttachment(slot, nullptr); }

void wearTop(SkeletonAnimation* s, int n) {
    hide(s, kBaseTop);
    s->setAttachment(kTopSlot, numbered("dress_shangyi_", n));
}

void wearTrousers(SkeletonAnimation* s, int n) {
    hide(s, kBaseUp);
    for (int i = 0; i < 3; ++i) s->setAttachment(kTrouserSlots[i], numbered(kTrouserPrefixes[i], n));
}

void wearShoes(SkeletonAnimation* s, int n) {
    hide(s, kBaseShoeLeft);
    hide(s, kBaseShoeRight);
    s->setAttachment(kShoeLeftSlot, numbered("dress_x_z_", n));
    s->setAttachment(kShoeRightSlot, numbered("dress_x_y_", n));
}

void wearDress(SkeletonAnimation* s, int n) {
    for (const char* slot : {kBaseTop, kBaseUp, kTopSlot}) hide(s, slot);
    for (const char* slot : kTrouserSlots) hide(s, slot);
    s->setAttachment(kDressSlot, numbered("dressup_dress_", n));
}

// A top or trousers take a worn dress off; the other half's base garment comes back.
void takeDressOff(SkeletonAnimation* s, int girl, const char* baseSlot, const char* basePart,
                  DressOnBodyFlags& flags) {
    auto& dress = flags[static_cast<size_t>(GarmentCategory::Dress)];
    if (!dress) return;
    hide(s, kDressSlot);
    s->setAttachment(baseSlot, baseGarment(girl, basePart));
    dress = false;
    store(girl, GarmentCategory::Dress, 0);
}

} // namespace

const char* garmentCategoryKey(GarmentCategory category) {
    switch (category) {
    case GarmentCategory::Top: return "LQT_DRESSED_UNLCOK_SHANGYI_NV";
    case GarmentCategory::Trousers: return "LQT_DRESSED_UNLCOK_KUZI_NV";
    case GarmentCategory::Shoes: return "LQT_DRESSED_UNLCOK_XIEZI_NV";
    case GarmentCategory::Headwear: return "LQT_DRESSED_UNLCOK_TOUSHI_NV_";
    case GarmentCategory::Dress: return "LQT_DRESSED_UNLCOK_LIANYIQUN_NV";
    }
    return "";
}

std::string putOnGarment(SkeletonAnimation* skeleton, int girl, GarmentCategory category, int number,
                         DressOnBodyFlags& isDressOnBody) {
    if (!skeleton || !validGirl(girl) || !validGarment(number)) return "";
    auto flag = [&](GarmentCategory c) -> bool& { return isDressOnBody[static_cast<size_t>(c)]; };
    switch (category) {
    case GarmentCategory::Top:
        wearTop(skeleton, number);
        store(girl, category, number);
        flag(category) = true;
        takeDressOff(skeleton, girl, kBaseUp, "_up", isDressOnBody);
        return "HZ_1_duanxiu";
    case GarmentCategory::Trousers:
        wearTrousers(skeleton, number);
        store(girl, category, number);
        flag(category) = true;
        takeDressOff(skeleton, girl, kBaseTop, "_top", isDressOnBody);
        return "HZ_2_duanku";
    case GarmentCategory::Shoes:
        store(girl, category, number);
        wearShoes(skeleton, number);
        flag(category) = true;
        return "HZ_5_fashi";
    case GarmentCategory::Headwear:
        store(girl, category, number);
        skeleton->setAttachment(kHeadwearSlot, numbered("dressup_ts_", number));
        flag(category) = true;
        return "HZ_5_fashi";
    case GarmentCategory::Dress:
        wearDress(skeleton, number);
        store(girl, category, number);
        flag(category) = true;
        flag(GarmentCategory::Top) = false;
        flag(GarmentCategory::Trousers) = false;
        store(girl, GarmentCategory::Top, 0);
        store(girl, GarmentCategory::Trousers, 0);
        return "HZ_3_qunzi";
    }
    return "";
}

void clearSavedOutfit(int girl) {
    for (GarmentCategory c : {GarmentCategory::Shoes, GarmentCategory::Trousers, GarmentCategory::Top,
                              GarmentCategory::Headwear, GarmentCategory::Dress})
        store(girl, c, 0);
}

void applySavedOutfit(SkeletonAnimation* skeleton, int girl) {
    if (!skeleton || !validGirl(girl)) return;
    if (const int dress = stored(girl, GarmentCategory::Dress)) {
        wearDress(skeleton, dress);
    } else {
        if (const int top = stored(girl, GarmentCategory::Top)) wearTop(skeleton, top);
        else skeleton->setAttachment(kBaseTop, baseGarment(girl, "_top"));
        if (const int trousers = stored(girl, GarmentCategory::Trousers)) wearTrousers(skeleton, trousers);
        else skeleton->setAttachment(kBaseUp, baseGarment(girl, "_up"));
    }
    if (const int shoes = stored(girl, GarmentCategory::Shoes)) wearShoes(skeleton, shoes);
    if (const int headwear = stored(girl, GarmentCategory::Headwear))
        skeleton->setAttachment(kHeadwearSlot, numbered("dressup_ts_", headwear));
}
