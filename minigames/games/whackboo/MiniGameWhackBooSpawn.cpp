// The whack game's spawn step: the step and quota bookkeeping, the six spawn tables and the
// placing of the plan in free holes.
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

// The step of the seconds played, 0 outside 1 to 55.
int stepOf(int seconds) {
    if (seconds >= 1 && seconds <= 5) return 2;
    if (seconds >= 6 && seconds <= 15) return 3;
    if (seconds >= 16 && seconds <= 25) return 4;
    if (seconds >= 26 && seconds <= 35) return 5;
    if (seconds >= 36 && seconds <= 45) return 6;
    if (seconds >= 46 && seconds <= 55) return 7;
    return 0;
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
    switch (step) {
    case 2:
        quota_[kDoubles] = 3 + random() % 3;
        break;
    case 3:
        quota_[kDoubles] = 3 + random() % 3;
        quota_[kShielded] = 1 + random() % 3;
        break;
    case 4:
        quota_[kDoubles] = 3 + random() % 3;
        quota_[kShielded] = 1 + random() % 3;
        quota_[kClocks] = 1;
        break;
    case 5:
        quota_[kBombs] = 1 + random() % 3;
        break;
    case 6:
        quota_[kBombs] = 2 + random() % 3;
        quota_[kShielded] = random() % 4;
        quota_[kClocks] = 1;
        break;
    case 7:
        quota_[kBombs] = 3 + random() % 2;
        break;
    default:
        break;
    }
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
        if (r <= 32) resetCardTypeInfo(0, 1, 0, 0, 0);
        else if (r <= 65) resetCardTypeInfo(0, 0, 1, 0, 0);
        else resetCardTypeInfo(1, 0, 0, 0, 0);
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
        if (bombs && r <= 29) resetCardTypeInfo(3, 0, 0, 0, 1);
        else if (bombs && r <= 59) resetCardTypeInfo(2, 1, 0, 0, 1);
        else if (bombs && r <= 79) resetCardTypeInfo(1, 1, 1, 0, 1);
        else if (r <= 39) resetCardTypeInfo(2, 1, 1, 0, 0);
        else if (r <= 59) resetCardTypeInfo(3, 0, 1, 0, 0);
        else if (r <= 79) resetCardTypeInfo(3, 1, 0, 0, 0);
        else resetCardTypeInfo(0, 3, 1, 0, 0);
        return;
    }
    if (a <= 157) {
        const int r = random() % 100;
        if (bombs) {
            if (random() % 100 <= 49) {
                resetCardTypeInfo(2, 0, 0, 0, 1);
                return;
            }
            if (r <= 59) {
                resetCardTypeInfo(1, 1, 0, 0, 1);
                return;
            }
            if (r <= 79) {
                resetCardTypeInfo(0, 1, 1, 0, 1);
                return;
            }
        }
        if (r <= 29) resetCardTypeInfo(1, 1, 1, 0, 0);
        else if (r <= 49) resetCardTypeInfo(2, 0, 1, 0, 0);
        else if (r <= 69) resetCardTypeInfo(2, 1, 0, 0, 0);
        else resetCardTypeInfo(0, 2, 1, 0, 0);
        return;
    }
    if (a <= 631) {
        const int r = random() % 100;
        if (bombs) {
            if (random() % 100 <= 49) {
                resetCardTypeInfo(1, 0, 0, 0, 1);
                return;
            }
            if (r <= 59) {
                resetCardTypeInfo(0, 1, 0, 0, 1);
                return;
            }
            if (r <= 79) {
                resetCardTypeInfo(0, 0, 1, 0, 1);
                return;
            }
        }
        if (r <= 32) resetCardTypeInfo(0, 1, 1, 0, 0);
        else if (r <= 65) resetCardTypeInfo(1, 0, 1, 0, 0);
        else resetCardTypeInfo(1, 1, 0, 0, 0);
        return;
    }
    const int r = random() % 100;
    if (bombs && r <= 49) resetCardTypeInfo(0, 0, 0, 0, 1);
    else if (r <= 32) resetCardTypeInfo(1, 0, 0, 0, 0);
    else if (r <= 65) resetCardTypeInfo(0, 0, 1, 0, 0);
    else resetCardTypeInfo(0, 1, 0, 0, 0);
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
    const int a = random() % 1000;
    const int n = a <= 567 ? 4 : (a <= 794 ? 3 : (a <= 930 ? 2 : 1));
    const int r = random() % 100;
    if (bombs) {
        // One target with 50 <= r <= 69 has no bomb row of its own (its siblings' row would ask
        // for minus one coin): that r goes to the rules without bombs, as every r they leave.
        switch (n) {
        case 4:
            if (r <= 49) return resetCardTypeInfo(3, 0, 0, 0, 1);
            if (r <= 79) return resetCardTypeInfo(2, 1, 0, 0, 1);
            break;
        case 3:
            if (r <= 49) return resetCardTypeInfo(2, 0, 0, 0, 1);
            if (r <= 79) return resetCardTypeInfo(1, 1, 0, 0, 1);
            break;
        case 2:
            if (r <= 49) return resetCardTypeInfo(1, 0, 0, 0, 1);
            if (r <= 69) return resetCardTypeInfo(0, 1, 0, 0, 1);
            break;
        default:
            if (r <= 49) return resetCardTypeInfo(0, 0, 0, 0, 1);
            break;
        }
    }
    switch (n) {
    case 4:
        if (r <= 49) resetCardTypeInfo(1, 2, 1, 0, 0);
        else if (r <= 79) resetCardTypeInfo(2, 1, 1, 0, 0);
        else if (r <= 89) resetCardTypeInfo(1, 1, 2, 0, 0);
        else resetCardTypeInfo(4, 0, 0, 0, 0);
        break;
    case 3:
        if (r <= 39) resetCardTypeInfo(0, 2, 1, 0, 0);
        else if (r <= 69) resetCardTypeInfo(1, 1, 1, 0, 0);
        else if (r <= 89) resetCardTypeInfo(0, 1, 2, 0, 0);
        else resetCardTypeInfo(3, 0, 0, 0, 0);
        break;
    case 2:
        if (r <= 42) resetCardTypeInfo(1, 0, 1, 0, 0);
        else if (r <= 65) resetCardTypeInfo(0, 1, 1, 0, 0);
        else resetCardTypeInfo(1, 1, 0, 0, 0);
        break;
    default:
        if (r <= 42) resetCardTypeInfo(1, 0, 0, 0, 0);
        else if (r <= 65) resetCardTypeInfo(0, 1, 0, 0, 0);
        else resetCardTypeInfo(0, 0, 1, 0, 0);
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
