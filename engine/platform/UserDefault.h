// The key-value store: small typed settings kept across launches.
//
// The store lives in its own folder of the writable directory (".store/UserDefault.xml"), so
// no file written by name into the writable directory can land on it. Every set and delete is
// written to disk before it returns; the write goes to a new file that is synced and renamed
// over the old one, so a crash at any moment leaves the last complete store. All calls are
// safe from any thread.
//
// A store file that was read whole but is not understood is moved aside (".corrupt" suffix)
// with a log line, and the store keeps what it could read. A file that cannot be read at all
// (no descriptor left, an I/O error, a folder in its place) is left untouched and nothing is
// written over it: changes wait in memory, and every later call reads it again; once it reads,
// the waiting changes go over its keys and are saved.
#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    // An absent key gives the default; a value stored under another type is converted
    // (string "12" reads as 12, true reads as 1).
    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    // Each set is durable when it returns (it flushes); one that cannot be saved is logged
    // (once until a save succeeds again) and kept in memory, and flush() then says false.
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    void deleteValueForKey(const char* key);

    // Writes the store now. The setters already do; kept for callers that flush explicitly.
    // False when the file could not be written, or could not be read and so is not written
    // over (the values stay in memory).
    bool flush();

    // Forgets what is in memory and reads the store of the current writable directory.
    // Tests call it after changing the writable path, and to play a restart.
    void reload();

    // Full path of the store file in the current writable directory.
    static std::string getStoreFilePath();

    // Test hook for the file replacement, see AtomicFile::Hook. Null for none.
    void setWriteHook(AtomicFile::Hook hook);

private:
    UserDefault() = default;
    // True when the file has been read (or is absent); tries to read it otherwise.
    bool ensureLoaded();
    void load();
    bool writeLocked();
    void noteSaveFailure(const std::string& reason);
    void set(const char* key, Value value);
    const Value* find(const char* key);

    std::mutex mutex_;
    bool loaded_ = false;
    std::string filePath_;
    // Read: the whole store. Not read: only the changes made since (deletions in deleted_).
    ValueMap values_;
    std::set<std::string> deleted_;
    std::string readFailure_;         // the read failure last logged, "" when reading works
    bool saveFailureLogged_ = false;  // cleared by the next save that works
    AtomicFile::Hook hook_;
};

} // namespace engine
