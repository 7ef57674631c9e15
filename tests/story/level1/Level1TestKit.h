// Shared set-up of the dress-up level's screen tests: the navigation screens' harness and Java
// side, a dress-up round as a launch leaves it, and readers for what a girl skeleton shows and
// what her saved outfit holds.
#pragma once

#include <string>

#include "services/GameSharedService.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/navigation/OutfitCatalogue.h"
#include "tests/story/navigation/NavigationTestKit.h"

namespace level1test {

class Level1Test : public navtest::NavigationTest {
protected:
    Level1Test() { setRound(true, true, true, true, 0); }
    ~Level1Test() override { setRound(true, true, true, true, 0); }

    static GameSharedService* game() { return GameSharedService::getGameInstance(); }

    // Which girls can still be picked, whether the next picker starts a round, the pillow girl.
    static void setRound(bool first, bool second, bool third, bool newRound, int pillowGirl) {
        game()->setIsFirstGirl(first);
        game()->setIsSecondGirl(second);
        game()->setIsThirdGirl(third);
        game()->setIsFirstIn(newRound);
        game()->setPillowGirlIndex(pillowGirl);
    }

    static std::string shown(engine::spine::SkeletonAnimation* girl, const char* slot) {
        const auto* s = girl ? girl->findSlot(slot) : nullptr;
        return s && s->getAttachment() ? s->getAttachment()->getName() : "";
    }

    static int stored(int girl, GarmentCategory category) {
        return game()->getSelectedDress(girl, garmentCategoryKey(category));
    }
    static void store(int girl, GarmentCategory category, int number) {
        game()->setSelectedDress(girl, garmentCategoryKey(category), number);
    }

    // The name of the animation on a track, "" when the track is empty.
    static std::string playing(engine::spine::SkeletonAnimation* girl, int track) {
        auto* entry = girl ? girl->getCurrent(track) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
};

} // namespace level1test
