// The whack game's spawn step: the step and quota bookkeeping, the six spawn tables and the
// placing of the plan in free holes.
#include <array>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "minigames/games/whackboo/MiniGameWhackBooLayer.h"

using engine::log;

namespace {

// Index of the four limited kinds in the quota and used arrays.
constexpr int kDoubles = 0;
constexpr int kShielded = 1;
constexpr int kClocks = 2;
constexpr int kBombs = 3;

// The steps of a round: seconds 1-5 are step 2, 6-15 step 3, and so on in tens to 46-55, step 7.
struct StepSpan {
    int lastSecond, step;
};
constexpr StepSpan kSteps[] = {{5, 2}, {15, 3}, {25, 4}, {35, 5}, {45, 6}, {55, 7}};

// The step of the seconds played, 0 outside 1 to 55.
int stepOf(int seconds) {
    if (seconds < 1) return 0;
    for (const StepSpan& span : kSteps)
        if (seconds <= span.lastSecond) return span.step;
    return 0;
}

// A limited kind's quota at the start of a step: base plus a draw mod `spread` (no draw when
// `spread` is 0), drawn in the order listed.
struct QuotaDraw {
    int kind, base, spread;
};
struct StepQuotas {
    int step;
    QuotaDraw draws[3];
    int count;
};
constexpr StepQuotas kQuotas[] = {
    {2, {{kDoubles, 3, 3}}, 1},
    {3, {{kDoubles, 3, 3}, {kShielded, 1, 3}}, 2},
    {4, {{kDoubles, 3, 3}, {kShielded, 1, 3}, {kClocks, 1, 0}}, 3},
    {5, {{kBombs, 1, 3}}, 1},
    {6, {{kBombs, 2, 3}, {kShielded, 0, 4}, {kClocks, 1, 0}}, 3},
    {7, {{kBombs, 3, 2}}, 1},
};

// A plan: how many coins, doubles, shielded, clocks and bombs come out at once.
using Plan = std::array<int, kWhackTypeCount>;
// A row of a table read by a draw r of 0 to 99: the first row whose `upTo` holds r; the last
// row of a full table reaches 99.
struct Odds {
    int upTo;
    Plan plan;
};
template <size_t N>
const Plan& pick(const Odds (&rows)[N], int r) {
    for (const Odds& row : rows)
        if (r <= row.upTo) return row.plan;
    return rows[N - 1].plan;
}
// Whether a partial table (the bomb rows) has a row for r at all.
template <size_t N>
bool coveredBy(const Odds (&rows)[N], int r) {
    return r <= rows[N - 1].upTo;
}

// One target when the doubles and the shielded both have some left.
constexpr Odds kOneOfThree[] = {{32, {0, 1, 0, 0, 0}}, {65, {0, 0, 1, 0, 0}}, {99, {1, 0, 0, 0, 0}}};

// Step 5 (seconds 26-35). The rare crowd of four (a <= 52), with bombs left and without.
constexpr Odds kStep5CrowdBombs[] = {{29, {3, 0, 0, 0, 1}}, {59, {2, 1, 0, 0, 1}}, {79, {1, 1, 1, 0, 1}}};
constexpr Odds kStep5Crowd[] = {{39, {2, 1, 1, 0, 0}}, {59, {3, 0, 1, 0, 0}}, {79, {3, 1, 0, 0, 0}},
                                {99, {0, 3, 1, 0, 0}}};
// Three targets (a <= 157) and two (a <= 631): the bomb rows after the even draw missed, then
// the rows without bombs; one target (the rest) without a bomb.
constexpr Odds kStep5ThreeBombs[] = {{59, {1, 1, 0, 0, 1}}, {79, {0, 1, 1, 0, 1}}};
constexpr Odds kStep5TwoBombs[] = {{59, {0, 1, 0, 0, 1}}, {79, {0, 0, 1, 0, 1}}};
constexpr Odds kStep5Three[] = {{29, {1, 1, 1, 0, 0}}, {49, {2, 0, 1, 0, 0}}, {69, {2, 1, 0, 0, 0}},
                                {99, {0, 2, 1, 0, 0}}};
constexpr Odds kStep5Two[] = {{32, {0, 1, 1, 0, 0}}, {65, {1, 0, 1, 0, 0}}, {99, {1, 1, 0, 0, 0}}};
constexpr Odds kStep5One[] = {{32, {1, 0, 0, 0, 0}}, {65, {0, 0, 1, 0, 0}}, {99, {0, 1, 0, 0, 0}}};

// Step 7 (seconds 46-55): how many targets from a draw of 0 to 999, then by that count the rows
// with a bomb and the rows without. One target with 50 <= r <= 69 has no bomb row of its own
// (its siblings' row would ask for minus one coin): that r goes to the rows without bombs, as
// every r the bomb rows leave.
struct CountSpan {
    int upTo, targets;
};
constexpr CountSpan kStep7Counts[] = {{567, 4}, {794, 3}, {930, 2}, {999, 1}};
constexpr Odds kStep7Bombs4[] = {{49, {3, 0, 0, 0, 1}}, {79, {2, 1, 0, 0, 1}}};
constexpr Odds kStep7Bombs3[] = {{49, {2, 0, 0, 0, 1}}, {79, {1, 1, 0, 0, 1}}};
constexpr Odds kStep7Bombs2[] = {{49, {1, 0, 0, 0, 1}}, {69, {0, 1, 0, 0, 1}}};
constexpr Odds kStep7Bombs1[] = {{49, {0, 0, 0, 0, 1}}};
constexpr Odds kStep7Plain4[] = {{49, {1, 2, 1, 0, 0}}, {79, {2, 1, 1, 0, 0}}, {89, {1, 1, 2, 0, 0}},
                                 {99, {4, 0, 0, 0, 0}}};
constexpr Odds kStep7Plain3[] = {{39, {0, 2, 1, 0, 0}}, {69, {1, 1, 1, 0, 0}}, {89, {0, 1, 2, 0, 0}},
                                 {99, {3, 0, 0, 0, 0}}};
constexpr Odds kStep7Plain2[] = {{42, {1, 0, 1, 0, 0}}, {65, {0, 1, 1, 0, 0}}, {99, {1, 1, 0, 0, 0}}};
constexpr Odds kStep7Plain1[] = {{42, {1, 0, 0, 0, 0}}, {65, {0, 1, 0, 0, 0}}, {99, {0, 0, 1, 0, 0}}};

int step7Targets(int a) {
    for (const CountSpan& span : kStep7Counts)
        if (a <= span.upTo) return span.targets;
    return 1;
}

} // namespace

void MiniGameWhackBooLayer::resetCardTypeInfo() {
    for (int& entry : spriteTypeArry) entry = -1;
    for (whackSelectState* slot : plan_) slot->clear();
}

int MiniGameWhackBooLayer::planKind(int slot) const {
    const whackSelectState* state = plan_.at(static_cast<size_t>(slot));
    return state ? state->kind : kWhackTypeNone;
}

std::array<int, kWhackTypeCount> MiniGameWhackBooLayer::planCounts() const {
    std::array<int, kWhackTypeCount> counts{};
    for (const whackSelectState* slot : plan_)
        if (slot->kind >= 0 && slot->kind < kWhackTypeCount) ++counts[static_cast<size_t>(slot->kind)];
    return counts;
}

void MiniGameWhackBooLayer::createWhack(float) {
    if (runState_ != kRunning) return;
    const int seconds = secondsPlayed_;
    planSpawn(seconds);
    for (whackSelectState* slot : plan_) {
        if (slot->kind == kWhackTypeNone || slot->taken) continue;
        slot->taken = true;
        if (!initWhackType(static_cast<whackType>(slot->kind))) {
            log("MiniGameWhackBooLayer: no free hole for a target of kind %d at second %d", slot->kind, seconds);
            break;
        }
    }
    for (MiniGameWhackItem* item : items_) {
        if (item->getKind() == kWhackTypeNone || item->getState() != MiniGameWhackItem::kHidden) continue;
        item->showKindPicture(item->getKind());
        item->goOut(engine::Vec2(0, 140 * scaleFactor_), seconds);
    }
}

void MiniGameWhackBooLayer::planSpawn(int seconds) {
    for (whackSelectState* slot : plan_) slot->clear();
    updateCurrentStep(seconds);
    switch (stepOf(seconds)) {
    case 2: init10To20Info(); break;
    case 3: init20To30Info(); break;
    case 4: init30To40Info(); break;
    case 5: init40To50Info(); break;
    case 6: init50To60Info(); break;
    default: init60To70Info(); break;
    }
}

void MiniGameWhackBooLayer::updateCurrentStep(int seconds) {
    const int k = stepOf(seconds);
    if (k == 0) return;
    if (confirmedStep_ == k - 1 && startedStep_ == k - 1) {
        startedStep_ = k;
        resetStepNum();
        drawQuotas(k);
    } else if (startedStep_ == k) {
        confirmedStep_ = k;
    }
    ++spawnsInStep_;
}

void MiniGameWhackBooLayer::resetStepNum() {
    spawnsInStep_ = 0;
    quota_.fill(-1);
    used_.fill(0);
}

void MiniGameWhackBooLayer::drawQuotas(int step) {
    for (const StepQuotas& quotas : kQuotas) {
        if (quotas.step != step) continue;
        for (int k = 0; k < quotas.count; ++k) {
            const QuotaDraw& d = quotas.draws[k];
            quota_[static_cast<size_t>(d.kind)] = d.spread > 0 ? d.base + random() % d.spread : d.base;
        }
        return;
    }
}

void MiniGameWhackBooLayer::resetCardTypeInfo(const std::array<int, kWhackTypeCount>& plan) {
    resetCardTypeInfo(plan[0], plan[1], plan[2], plan[3], plan[4]);
}

void MiniGameWhackBooLayer::init10To20Info() {
    const int r1 = remaining(kDoubles);
    const int a = random() % 1000;
    if (a <= 649) {
        if (r1 > 0 && random() % 100 <= 49) resetCardTypeInfo(0, 1, 0, 0, 0);
        else resetCardTypeInfo(1, 0, 0, 0, 0);
        return;
    }
    if (r1 <= 0) {
        resetCardTypeInfo(2, 0, 0, 0, 0);
        return;
    }
    if (random() % 100 <= 49) {
        resetCardTypeInfo(1, 1, 0, 0, 0);
        return;
    }
    if (r1 >= 2 && random() % 100 <= 29) {
        resetCardTypeInfo(0, 2, 0, 0, 0);
        return;
    }
    resetCardTypeInfo(2, 0, 0, 0, 0);
}

void MiniGameWhackBooLayer::twoTargetRule() {
    const int r1 = remaining(kDoubles), r2 = remaining(kShielded);
    if (r1 <= 0 && r2 <= 0) resetCardTypeInfo(2, 0, 0, 0, 0);
    else if (r1 > 0 && r2 > 0) {
        if (random() % 100 <= 49) resetCardTypeInfo(1, 1, 0, 0, 0);
        else resetCardTypeInfo(1, 0, 1, 0, 0);
    } else if (r2 > 0) resetCardTypeInfo(1, 0, 1, 0, 0);
    else resetCardTypeInfo(1, 1, 0, 0, 0);
}

void MiniGameWhackBooLayer::oneTargetRule(int r) {
    const int r1 = remaining(kDoubles), r2 = remaining(kShielded);
    if (r1 <= 0 && r2 <= 0) resetCardTypeInfo(1, 0, 0, 0, 0);
    else if (r1 > 0 && r2 > 0) {
        resetCardTypeInfo(pick(kOneOfThree, r));
    } else if (r2 > 0) {
        if (r <= 49 || used_[kShielded] == 0) resetCardTypeInfo(0, 0, 1, 0, 0);
        else resetCardTypeInfo(1, 0, 0, 0, 0);
    } else {
        if (r <= 49 || used_[kDoubles] == 0) resetCardTypeInfo(0, 1, 0, 0, 0);
        else resetCardTypeInfo(1, 0, 0, 0, 0);
    }
}

void MiniGameWhackBooLayer::init20To30Info() {
    const int r1 = remaining(kDoubles), r2 = remaining(kShielded);
    const int a = random() % 1000;
    if (a <= 350) {
        if (r1 <= 0 && r2 <= 0) {
            resetCardTypeInfo(3, 0, 0, 0, 0);
            return;
        }
        const int m = spawnsInStep_;
        const int x1 = (6 - m) * r1 / 10;
        const int x2 = (6 - m) * r2 / 10;
        if (x1 + x2 == 3) return;
        const int r = random() % 100;
        if (r <= 39 && x1 > 0) resetCardTypeInfo(3 - x1, x1, 0, 0, 0);
        else if (r <= 79 && x2 > 0) resetCardTypeInfo(3 - x2, 0, x2, 0, 0);
        else if (r1 > 0 && r2 > 0) resetCardTypeInfo(1, 1, 1, 0, 0);
        else resetCardTypeInfo(3, 0, 0, 0, 0);
        return;
    }
    if (a <= 683) {
        twoTargetRule();
        return;
    }
    oneTargetRule(random() % 100);
}

void MiniGameWhackBooLayer::init30To40Info() {
    const int r1 = remaining(kDoubles), r2 = remaining(kShielded), r3 = remaining(kClocks);
    const int h1 = r1 / 2, h2 = r2 / 2;
    const int a = random() % 1000;
    if (a <= 262) {
        const int n = a <= 52 ? 4 : 3;
        if (r3 > 0 && random() % 100 <= 49) {
            resetCardTypeInfo(n - 1, 0, 0, 1, 0);
            return;
        }
        if (r1 <= 0 && r2 <= 0) {
            resetCardTypeInfo(n, 0, 0, 0, 0);
            return;
        }
        if (h1 + h2 == 3) return;
        const int r = random() % 100;
        if (r <= 39 && h1 > 0) resetCardTypeInfo(n - h1, h1, 0, 0, 0);
        else if (r <= 79 && h2 > 0) resetCardTypeInfo(n - h2, 0, h2, 0, 0);
        else if (r1 > 0 && r2 > 0) resetCardTypeInfo(n - 2, 1, 1, 0, 0);
        else resetCardTypeInfo(n, 0, 0, 0, 0);
        return;
    }
    if (a <= 630) {
        if (r3 > 0 && random() % 100 <= 49) resetCardTypeInfo(1, 0, 0, 1, 0);
        else twoTargetRule();
        return;
    }
    const int r = random() % 100;
    if (r3 > 0 && r <= 49) resetCardTypeInfo(0, 0, 0, 1, 0);
    else oneTargetRule(r);
}

void MiniGameWhackBooLayer::init40To50Info() {
    const bool bombs = remaining(kBombs) > 0;
    const int a = random() % 1000;
    if (a <= 52) {
        const int r = random() % 100;
        resetCardTypeInfo(bombs && coveredBy(kStep5CrowdBombs, r) ? pick(kStep5CrowdBombs, r) : pick(kStep5Crowd, r));
        return;
    }
    if (a <= 631) {
        // With bombs left an even draw gives one bomb and the rest coins; else r may still
        // fall on a bomb row.
        const bool three = a <= 157;
        const int r = random() % 100;
        if (bombs) {
            if (random() % 100 <= 49) {
                resetCardTypeInfo(three ? 2 : 1, 0, 0, 0, 1);
                return;
            }
            if (three ? coveredBy(kStep5ThreeBombs, r) : coveredBy(kStep5TwoBombs, r)) {
                resetCardTypeInfo(three ? pick(kStep5ThreeBombs, r) : pick(kStep5TwoBombs, r));
                return;
            }
        }
        resetCardTypeInfo(three ? pick(kStep5Three, r) : pick(kStep5Two, r));
        return;
    }
    const int r = random() % 100;
    if (bombs && r <= 49) resetCardTypeInfo(0, 0, 0, 0, 1);
    else resetCardTypeInfo(pick(kStep5One, r));
}

void MiniGameWhackBooLayer::init50To60Info() {
    const int r2 = remaining(kShielded), r3 = remaining(kClocks), r4 = remaining(kBombs);
    const int a = random() % 1000;
    if (a >= 974) {
        const int r = random() % 100;
        if (r4 > 0 && r <= 49) resetCardTypeInfo(0, 0, 0, 0, 1);
        else if (r3 > 0 && r <= 49) resetCardTypeInfo(0, 0, 0, 1, 0);
        else if (r2 <= 0) {
            if (r <= 59) resetCardTypeInfo(0, 1, 0, 0, 0);
            else if (r <= 79) resetCardTypeInfo(1, 0, 0, 0, 0);
            else resetCardTypeInfo(0, 1, 0, 0, 0);
        } else if (r <= 69) resetCardTypeInfo(0, 0, 1, 0, 0);
        else resetCardTypeInfo(1, 0, 0, 0, 0);
        return;
    }
    const int n = a <= 435 ? 4 : (a <= 819 ? 3 : 2);
    const int r = random() % 100;
    if (r4 > 0 && r3 > 0 && r <= 49) resetCardTypeInfo(n - 2, 0, 0, 1, 1);
    else if (r4 > 0 && r <= 49) resetCardTypeInfo(n - 1, 0, 0, 0, 1);
    else if (r3 > 0 && r <= 49) resetCardTypeInfo(n - 1, 0, 0, 1, 0);
    else if (r2 <= 0 && r <= 39) resetCardTypeInfo(n - 1, 1, 0, 0, 0);
    else if (r2 <= 0 && r <= (n == 4 ? 79 : 89)) resetCardTypeInfo(n - 2, 2, 0, 0, 0);
    else if (r2 > 0) {
        if (n == 4) {
            if (r <= 39) resetCardTypeInfo(2, 1, 1, 0, 0);
            else if (r <= 79) resetCardTypeInfo(4 - r2, 0, r2, 0, 0);
            else resetCardTypeInfo(3, 0, 1, 0, 0);
        } else if (n == 3) {
            if (r <= 59) resetCardTypeInfo(1, 1, 1, 0, 0);
            else if (r <= 79) resetCardTypeInfo(3 - r2, 0, r2, 0, 0);
            else resetCardTypeInfo(2, 0, 1, 0, 0);
        } else {
            if (r <= 59) resetCardTypeInfo(1, 0, 1, 0, 0);
            else resetCardTypeInfo(0, 1, 1, 0, 0);
        }
    } else if (n == 4) {
        if (r <= 89) resetCardTypeInfo(1, 3, 0, 0, 0);
        else resetCardTypeInfo(4, 0, 0, 0, 0);
    } else if (n == 3) {
        resetCardTypeInfo(3, 0, 0, 0, 0);
    } else {
        resetCardTypeInfo(0, 2, 0, 0, 0);
    }
}

void MiniGameWhackBooLayer::init60To70Info() {
    const bool bombs = remaining(kBombs) > 0;
    const int n = step7Targets(random() % 1000);
    const int r = random() % 100;
    switch (n) {
    case 4:
        resetCardTypeInfo(bombs && coveredBy(kStep7Bombs4, r) ? pick(kStep7Bombs4, r) : pick(kStep7Plain4, r));
        break;
    case 3:
        resetCardTypeInfo(bombs && coveredBy(kStep7Bombs3, r) ? pick(kStep7Bombs3, r) : pick(kStep7Plain3, r));
        break;
    case 2:
        resetCardTypeInfo(bombs && coveredBy(kStep7Bombs2, r) ? pick(kStep7Bombs2, r) : pick(kStep7Plain2, r));
        break;
    default:
        resetCardTypeInfo(bombs && coveredBy(kStep7Bombs1, r) ? pick(kStep7Bombs1, r) : pick(kStep7Plain1, r));
        break;
    }
}

void MiniGameWhackBooLayer::resetCardTypeInfo(int coins, int doubles, int shielded, int clocks, int bombs) {
    const int counts[kWhackTypeCount] = {coins, doubles, shielded, clocks, bombs};
    for (int kind = 0; kind < kWhackTypeCount; ++kind) {
        if (counts[kind] >= 0) continue;
        log("MiniGameWhackBooLayer: a plan of %d targets of kind %d is read as none", counts[kind], kind);
    }
    used_[kDoubles] += doubles > 0 ? doubles : 0;
    used_[kShielded] += shielded > 0 ? shielded : 0;
    used_[kClocks] += clocks > 0 ? clocks : 0;
    used_[kBombs] += bombs > 0 ? bombs : 0;
    size_t slot = 0;
    for (int kind = 0; kind < kWhackTypeCount; ++kind) {
        for (int k = 0; k < counts[kind] && slot < plan_.size(); ++k, ++slot) {
            whackSelectState* state = plan_.at(slot);
            state->kind = kind;
            state->taken = false;
        }
    }
}

bool MiniGameWhackBooLayer::initWhackType(whackType kind) {
    std::vector<MiniGameWhackItem*> free;
    for (MiniGameWhackItem* item : items_)
        if (!item->isTaken()) free.push_back(item);
    if (free.empty()) return false;
    MiniGameWhackItem* item = free[static_cast<size_t>(random()) % free.size()];
    item->setTaken(true);
    item->initCardPicType(kind);
    return true;
}
