#include "quorbit/Managers/TrackManager.h"

#include <string>
#include <type_traits>
#include <vector>

#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Base/Defines/TracedItemClickGroup.h"
#include "quorbit/Base/Defines/TracedItemShowGroup.h"
#include "quorbit/Managers/Constants.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/Managers/WebManager.h"
#include "quorbit/Platform/FileManager.h"

namespace quorbit {

namespace {

struct ShowKind {
    using Event = TracedItemShowSingle;
    using Group = TracedItemShowGroup;
    static constexpr int type = 0;
    static void send(const Group& group, const WebManager::Callback& callback) {
        WebManager::getInstance()->sendShowRequest(group, callback);
    }
};

struct ClickKind {
    using Event = TracedItemClickSingle;
    using Group = TracedItemClickGroup;
    static constexpr int type = 1;
    static void send(const Group& group, const WebManager::Callback& callback) {
        WebManager::getInstance()->sendClickRequest(group, callback);
    }
};

} // namespace

// The steps of one kind of event: tracking one, and the upload phase of that kind.
template <class Kind> struct TrackUpload {
    using Event = typename Kind::Event;

    static void track(TrackManager& manager, const Event& event) {
        const std::string value = event.serialize();
        int key = 0;
        bool stored = false;
        {
            std::lock_guard<std::mutex> guard(manager._lock);
            stored = manager.openLocked() && manager._store.insert(value, Kind::type, key);
        }
        Event sent = event;
        if (stored) sent.setTracedId(key);
        typename Kind::Group group;
        group.setItems({sent});
        TrackManager* self = &manager;
        Kind::send(group, [self, stored, key, value](const RespondItem& answer) {
            std::lock_guard<std::mutex> guard(self->_lock);
            if (stored) {
                if (answer.getSuccess()) {
                    self->_store.remove({key});
                } else {
                    self->_store.setStatus({key}, TrackStore::Failed);
                }
                return;
            }
            // The row could not be written before; a refused event gets another chance to be kept
            // for the next upload rather than being lost.
            int again = 0;
            if (!answer.getSuccess() && self->openLocked() && self->_store.insert(value, Kind::type, again)) {
                self->_store.setStatus({again}, TrackStore::Failed);
            }
        });
    }

    static void phase(TrackManager& manager) {
        std::vector<int> keys;
        std::vector<std::string> values;
        {
            std::lock_guard<std::mutex> guard(manager._lock);
            if (manager.openLocked()) manager._store.select(Kind::type, keys, values);
            if (!keys.empty()) manager._store.setStatus(keys, TrackStore::Sending);
        }
        if (keys.empty()) {
            endPhase(manager);
            return;
        }
        std::vector<Event> events;
        events.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Event event;
            event.deserialize(values[i]); // a value that does not read is reported; the event goes as it is
            event.setTracedId(keys[i]);
            events.push_back(event);
        }
        typename Kind::Group group;
        group.setItems(events);
        TrackManager* self = &manager;
        Kind::send(group, [self, keys](const RespondItem& answer) {
            bool goOn = false;
            {
                std::lock_guard<std::mutex> guard(self->_lock);
                if (answer.getSuccess()) {
                    // Rows that could not be deleted would be selected again at once: the phase
                    // ends instead of sending them over and over.
                    goOn = self->_store.remove(keys);
                } else {
                    self->_store.setStatus(keys, TrackStore::Failed);
                }
            }
            if (goOn) {
                phase(*self);
            } else {
                endPhase(*self);
            }
        });
    }

    // Shows go on with the click phase; the click phase ends the run.
    static void endPhase(TrackManager& manager) {
        if constexpr (std::is_same_v<Kind, ShowKind>) {
            TrackUpload<ClickKind>::phase(manager);
        } else {
            std::lock_guard<std::mutex> guard(manager._lock);
            manager._busy = false;
        }
    }
};

bool TrackManager::openLocked() {
    if (_store.isOpen()) return true;
    return _store.open(FileManager::getInstance()->getWritableFilePath("trackers.db"));
}

void TrackManager::start() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_started) return;
        _started = true;
    }
    doAutoUpload();
    Schedule::getInstance()->schedule([this] { doAutoUpload(); }, kTrackingDataSendInterval, "doAutoUpload");
}

void TrackManager::doAutoUpload() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_busy) return;
        _busy = true;
    }
    Console::log("Auto upload show and click unsended records.");
    TrackUpload<ShowKind>::phase(*this);
}

void TrackManager::trackShow(const TracedItemShowSingle& event) { TrackUpload<ShowKind>::track(*this, event); }

void TrackManager::trackClick(const TracedItemClickSingle& event) { TrackUpload<ClickKind>::track(*this, event); }

bool TrackManager::isUploading() {
    std::lock_guard<std::mutex> guard(_lock);
    return _busy;
}

void TrackManager::resetForTesting() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _store.close();
        _started = false;
        _busy = false;
    }
    Schedule::getInstance()->unschedule("doAutoUpload");
}

} // namespace quorbit
