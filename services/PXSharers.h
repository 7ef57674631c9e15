// Sharing on the host's Java side: the system share sheet, the album, the loading indicator.
// Static functions only; the share targets this platform does not offer do nothing.
#pragma once

class PXSharers {
public:
    PXSharers() = delete;

    static void showPickPhotoWindow();
    static void saveToAlbumWithFile(const char* path);
    static void shareByEmailWithFile(const char* path);
    // The system share sheet with a text (may be empty) and the full path of a picture.
    static void showNativeShareUI(const char* text, const char* path);
    static void showLoadingIndicator();
    static void hideLoadingIndicator();

    // The Java side's report that a picture was saved; nothing follows from it.
    static void pictureDidSave(int) {}
    static void showActivity(const char*) {}
    static void hideActivity() {}
    static void shareToTwitterWithFile(const char*) {}
    static void shareToFaceBookWithFile(const char*) {}
    static void photoIsPickedWithPath(const char*) {}
    static void photoIsPickedWithData(const void*, long) {}
    static bool isSupportNativeShare() { return true; }
};
