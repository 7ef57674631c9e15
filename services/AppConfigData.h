// The remote configuration in use: ad switches and rates, and the version of the
// cross-promotion list. A plain record; the defaults serve until a document was read.
#pragma once

#include <string>

class AppConfigData {
public:
    bool valid = false; // set once a document was read
    bool friendGame = false;
    bool moreGame = false;
    bool ratingPage = false;
    float showCBRateMiniGame = 0.5f;
    float showCBRateGame = 1.0f;
    float HBannerShowTime = 2.0f;
    bool stickee = false;
    float friendGameRate = 0.7f;
    std::string ccbVersion = "1.0.0";

    explicit operator bool() const { return valid; }
};
