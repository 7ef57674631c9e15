/*
 * Forwards each ad and analytics request straight to one bridge function, keeping no state and
 * making no checks on the way.
 */
#include "services/PXAD.h"

#include "services/PXJniBridge.h"

void PXAD::showStickee(bool show, int kind) { showMCAdStickeeJNI(show, kind); }
void PXAD::showInmobi() { showInmobiJNI(true); }
void PXAD::loadAD() { loadADJNI(); }
void PXAD::removeAD() { removeADJNI(); }
void PXAD::showAD(bool show) { showADJNI(show); }
bool PXAD::isCacheRewardedVideo() { return isCacheRewardedVideoJNI(); }
// The bridge function behind this calls Java's loadRewardedVideo; isCacheRewardedVideo is not
// asked first, so that check is left to the caller.
void PXAD::showRewardedVideo() { loadRewardVideoJNI(); }
void PXAD::showUnityAds() { showUnityAdsJNI(); }
void PXAD::moveAdToTop() { moveAdTopJNI(); }
void PXAD::moveAdToBottom() { moveAdDownJNI(); }
void PXAD::showInterstritial() { showADInterstritialJNI(); }
void PXAD::logFlurryTimedEvent(const char* name) { logFlurryTimedEventJNI(name); }
void PXAD::logFlurryEvent(const char* name) { logFlurryEventJNI(name); }
void PXAD::endFlurryTimedEvent(const char* name) { endFlurryTimedEventJNI(name); }
