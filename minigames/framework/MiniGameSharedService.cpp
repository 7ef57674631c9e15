/*
 * Creates the one shared instance on the first request and hands out that same pointer afterwards.
 */
#include "minigames/framework/MiniGameSharedService.h"

MiniGameSharedService* MiniGameSharedService::m_pInstance = nullptr;

MiniGameSharedService* MiniGameSharedService::getGameInstance() {
    if (!m_pInstance) m_pInstance = new MiniGameSharedService();
    return m_pInstance;
}
