// The state one promotion flow keeps of its current batch: whether the flow has started, the
// batch's items in the server's order, tagged 1 to N, and the tags presented since the batch
// began. Guarded by the flow lock of AppManagerAux.
#pragma once

#include <map>
#include <vector>

#include "quorbit/Managers/AppMethodManager.h"
#include "quorbit/Managers/DownloadManager.h"

namespace quorbit {

template <class T> struct FlowBatch {
    bool started = false;
    std::vector<T> items;
    std::map<unsigned int, bool> presentedTags;

    // Replaces the items and tags them 1 to N; the presented tags stay.
    void store(const std::vector<T>& apps) {
        items = apps;
        unsigned int tag = 0;
        for (T& item : items)
            item.setTag(++tag);
    }

    bool isPresented(const T& item) const { return presentedTags.count(item.getTag()) != 0; }

    // Some item could still be offered: valid, not presented, outside its click window, and able
    // to get its picture. A picture still on its way (or waiting for its retry) counts; an item
    // whose picture has no file name, or was refused for good, never shows and does not.
    bool hasCandidate() const {
        AppMethodManager<T>* method = AppMethodManager<T>::getInstance();
        DownloadManager<T>* pictures = DownloadManager<T>::getInstance();
        for (const T& item : items) {
            if (item && !isPresented(item) && method->appIsAvailable(item) && pictures->canGetPicture(item))
                return true;
        }
        return false;
    }

    void clear() {
        presentedTags.clear();
        items.clear();
    }
};

} // namespace quorbit
