// Makes sure every show and click of a promoted app reaches the promotion server at least once.
// Each event is written to the store ("trackers.db" in the writable directory) and sent at once;
// its row goes when the server accepts it and waits (status 1) when it does not. Waiting rows
// are uploaded in batches of up to kTrackingDatasPerSending, oldest first, shows before clicks,
// when the flows start and every kTrackingDataSendInterval seconds. No row is ever deleted
// without an accepted answer.
//
// Threads: the SDK main thread (start, the timer, the answers) and any thread that reports an
// event. Every store call and the started and busy flags are under one lock, which is never
// held while a request is handed over.
#pragma once

#include <mutex>

#include "quorbit/Base/Defines/TracedItemClickSingle.h"
#include "quorbit/Base/Defines/TracedItemShowSingle.h"
#include "quorbit/Base/Singleton.h"
#include "quorbit/Managers/TrackStore.h"

namespace quorbit {

class TrackManager {
public:
    static TrackManager* getInstance() { return Singleton<TrackManager>::getInstance(); }

    // The first call of the process uploads what waits and starts the periodic upload.
    void start();
    // One upload run (shows, then clicks) unless one is under way.
    void doAutoUpload();
    // Store the event and send it; both return before the server answers.
    void trackShow(const TracedItemShowSingle& event);
    void trackClick(const TracedItemClickSingle& event);

    // Whether an upload run is under way.
    bool isUploading();

    // Closes the store (the next call opens the file anew, as the next process would), forgets
    // the flags and stops the periodic upload. For tests.
    void resetForTesting();

    template <class Kind> friend struct TrackUpload;

private:
    friend class Singleton<TrackManager>;
    TrackManager() = default;

    // Opens the store when it is not open; the caller holds the lock.
    bool openLocked();

    std::mutex _lock;
    TrackStore _store;
    bool _started = false;
    bool _busy = false;
};

} // namespace quorbit
