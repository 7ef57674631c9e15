// A prop the player can win in a mini-game: its picture and the stored-setting key that
// records it. Immutable once made. Game thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class MiniGamePropInfo : public engine::Ref {
public:
    // With its deferred release pending; null names read as "".
    static MiniGamePropInfo* create(const char* picName, const char* keyName);

    std::string getPicName() const { return picName_; }
    std::string getKeyName() const { return keyName_; }

private:
    MiniGamePropInfo(std::string picName, std::string keyName)
        : picName_(std::move(picName)), keyName_(std::move(keyName)) {}
    std::string picName_;
    std::string keyName_;
};
