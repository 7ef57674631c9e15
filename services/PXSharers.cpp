/*
 * Hands each sharing request to its bridge function with the arguments unchanged; a null path or
 * text becomes an empty string there, not here.
 */
#include "services/PXSharers.h"

#include "services/PXJniBridge.h"

void PXSharers::showPickPhotoWindow() { showPickPhotoWindowJNI(); }
void PXSharers::saveToAlbumWithFile(const char* path) { saveToAlbumWithFileJNI(path); }
void PXSharers::shareByEmailWithFile(const char* path) { shareByEmailWithFileJNI(path); }
void PXSharers::showNativeShareUI(const char* text, const char* path) { showNativeShareUIJNI(text, path); }
void PXSharers::showLoadingIndicator() { showLoadingIndicatorJNI(); }
void PXSharers::hideLoadingIndicator() { hideLoadingIndicatorJNI(); }
