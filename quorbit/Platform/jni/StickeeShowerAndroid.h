// The banner view on Android: the Java class QBStickeeShower draws the banner; this side hands it
// the item, show, hide and the position. A Java method that cannot be found is skipped (the
// stored item and position still change).
#pragma once

#include "quorbit/Platform/StickeeShower.h"

namespace quorbit {

class StickeeShowerAndroid : public StickeeShower {
public:
    void setPosition(Position position) override;
    // Nothing is shown while the stored item is the null item.
    void show() override;
    void hide() override;
    // Hands the item's eight values to Java; the local image path is empty until the strip is on
    // disk.
    void setAppStickeeItem(const AppStickeeItem& item) override;

    static constexpr const char* kJavaClass = "com/taldo/morvigameshow/QBStickeeShower";
};

} // namespace quorbit
