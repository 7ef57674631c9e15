// The idle of a row of three girls (the girl picker's, the spa's): each girl's idle plays once,
// then one move drawn for her plays once, then the idle loops for good. Girl g's idle is on
// track 4g - 3 and her three moves on the tracks after it, so no two girls share a track and
// only the girl who played on a reported track answers its end. Game thread only.
#pragma once

#include <string>

#include "engine/spine/SkeletonAnimation.h"

namespace girl_idle {

constexpr const char* kIdle = "rwdj_normal";
constexpr const char* kMoves[] = {"rw1_dong", "rw2_dong", "rw3_dong"};
constexpr int kMoveCount = 3;

constexpr int idleTrack(int girl) { return 4 * girl - 3; }

// The end of `track` for girls 1 to `girls` (girlOf(g) may be null): after the idle, the move
// drawMove() names (1 to 3; any other number: none), once; after a move, the idle, looped.
template <typename GirlOf, typename DrawMove>
void continueAfter(int track, int girls, GirlOf girlOf, DrawMove drawMove) {
    for (int g = 1; g <= girls; ++g) {
        engine::spine::SkeletonAnimation* girl = girlOf(g);
        auto* entry = girl ? girl->getCurrent(track) : nullptr;
        if (!entry) continue;
        const std::string& name = entry->getAnimationName();
        if (name == kIdle) {
            const int move = drawMove();
            if (move >= 1 && move <= kMoveCount) girl->setAnimation(idleTrack(g) + move, kMoves[move - 1], false);
        } else if (name == kMoves[0] || name == kMoves[1] || name == kMoves[2]) {
            girl->setAnimation(idleTrack(g), kIdle, true);
        }
    }
}

} // namespace girl_idle
