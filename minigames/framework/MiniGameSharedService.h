// The mini-games' shared state: the most coins one round can earn and the current prop
// record (what a prop game hands out, null unless one was set). One instance for the process,
// made on first use and never destroyed. Game thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "minigames/framework/MiniGamePropInfo.h"

class MiniGameSharedService : public engine::Ref {
public:
    static MiniGameSharedService* getGameInstance();

    // 50: the coins of a round that beats its game's full score.
    int getMaxCoins() const { return kMaxCoins; }

    // The current prop record, or null. The service holds a reference to it.
    MiniGamePropInfo* getPropInfoNode() const { return propInfo_.get(); }
    // Replaces the record (null clears it).
    void setPropInfoNode(MiniGamePropInfo* info) { propInfo_ = info; }
    void clearPropInfoNode() { setPropInfoNode(nullptr); }

private:
    MiniGameSharedService() = default;

    static constexpr int kMaxCoins = 50;
    static MiniGameSharedService* m_pInstance;
    engine::RefPtr<MiniGamePropInfo> propInfo_;
};
