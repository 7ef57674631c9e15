// How the dressing room shows each garment category: its tab pictures and place, its tray
// pictures, the tags of its garments and where the drop marker sits on the girl. Indexed by
// GarmentCategory; the tab's tag is the category index.
#pragma once

#include "story/navigation/OutfitCatalogue.h"

namespace dressing_room {

struct CategoryLook {
    const char* tabNormal;
    const char* tabSelected;
    float tabX, tabY;        // fractions of the window
    const char* trayFormat;  // filled with the garment number 1 to 5
    int tagBase;             // garment i has the tag tagBase + i
    const char* markerBone;
    float markerDx, markerDy;
};

inline constexpr CategoryLook kCategories[kGarmentCategoryCount] = {
    {"hz_ui_1.png", "hz_ui_2.png", 0.13f, 0.4f, "hz_xzt_yf_%d.png", 5020, "xiongbu", 0, 5},
    {"hz_ui_3.png", "hz_ui_4.png", 0.13f, 0.2f, "hz_xzt_kz_%d.png", 5030, "qunbai_3", -20, -20},
    {"hz_ui_7.png", "hz_ui_8.png", 0.88f, 0.4f, "hz_xzt_xz_%d.png", 5040, "jiao_z", -30, -20},
    {"hz_ui_9.png", "hz_ui_10.png", 0.88f, 0.2f, "hz_xzt_ts_%d.png", 5050, "toubu", 10, 90},
    {"hz_ui_5.png", "hz_ui_6.png", 0.88f, 0.6f, "hz_xzt_qz_%d.png", 5060, "xiongbu", 10, -50},
};

// The category and index of a garment's tag; false for a tag no garment has.
inline bool garmentOfTag(int tag, int& category, int& index) {
    for (int c = 0; c < kGarmentCategoryCount; ++c) {
        const int i = tag - kCategories[c].tagBase;
        if (i >= 0 && i < kGarmentsPerCategory) {
            category = c;
            index = i;
            return true;
        }
    }
    return false;
}

} // namespace dressing_room
