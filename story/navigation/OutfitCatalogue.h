// The dress-up garments: the five categories with their stored keys, and the routines every
// screen that dresses a girl skeleton follows (the dressing room, the girl picker, the pillow
// workshop). The catalogue keeps no state: a girl's saved outfit lives in the key-value store
// behind GameSharedService, and the garments are attachments of the girls' skeleton
// ("Skeletal_animation/PillowFight/PillowFight.json", skins "renwu1" to "renwu3").
//
// Stored garment numbers: 0 = nothing of that category, 1 to 5 = the n-th garment of its tray.
// A number outside 0 to 5 (never written by the game, only by an edited store) is drawn as 0.
// Game thread only.
#pragma once

#include <array>
#include <string>

namespace engine::spine {
class SkeletonAnimation;
}

// Index order is shared by tags, flags and tab order.
enum class GarmentCategory { Top = 0, Trousers = 1, Shoes = 2, Headwear = 3, Dress = 4 };

constexpr int kGarmentCategoryCount = 5;
constexpr int kGarmentsPerCategory = 5;

// One flag per category, in index order: a garment of that category is on the girl.
using DressOnBodyFlags = std::array<bool, kGarmentCategoryCount>;

// The stored category key, exactly as the store names it (the headwear key ends in "_").
const char* garmentCategoryKey(GarmentCategory category);

// Puts garment `number` (1 to 5) of `category` on the skeleton of `girl` (1 to 3), stores it
// in her saved outfit, keeps a dress apart from a top and trousers, and updates the flags.
// Returns the put-on animation for the caller to play; an empty name, with nothing changed,
// when the skeleton is null or the number or girl is out of range.
std::string putOnGarment(engine::spine::SkeletonAnimation* skeleton, int girl, GarmentCategory category, int number,
                         DressOnBodyFlags& isDressOnBody);

// Stores "nothing" for each category of the girl's saved outfit: shoes, trousers, top,
// headwear, dress, each write flushed. No skeleton is touched.
void clearSavedOutfit(int girl);

// Dresses a skeleton that already wears the skin of `girl` in her saved outfit. Plays and
// stores nothing.
void applySavedOutfit(engine::spine::SkeletonAnimation* skeleton, int girl);
