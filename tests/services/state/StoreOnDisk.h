// What the key-value store holds on disk, read straight from its file, and a fresh writable
// directory per test. A value seen here has been flushed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

struct StoredEntry {
    std::string type;   // "bool", "int", ...
    std::string value;  // as written: "true", "0", ...
    bool operator==(const StoredEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StoredEntry& e) {
    return out << e.type << ":" << e.value;
}

// Every entry of the store file.
inline std::map<std::string, StoredEntry> storedEntries() {
    std::map<std::string, StoredEntry> entries;
    pugi::xml_document doc;
    if (!doc.load_file(engine::UserDefault::getStoreFilePath().c_str())) return entries;
    for (pugi::xml_node e : doc.document_element().children("entry"))
        entries[e.attribute("key").value()] = {e.attribute("type").value(), e.attribute("value").value()};
    return entries;
}

// A fresh writable directory and an empty store; counts the store's completed file writes.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/lqt-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        engine::FileUtils::getInstance()->setWritablePath(dir_);
        auto* store = engine::UserDefault::getInstance();
        store->reload();
        store->setWriteHook([this](engine::AtomicFile::Stage stage) {
            if (stage == engine::AtomicFile::Stage::Renamed) ++writes_;
            return true;
        });
    }
    void TearDown() override {
        engine::UserDefault::getInstance()->setWriteHook(nullptr);
        engine::FileUtils::getInstance()->setWritablePath("");
        engine::UserDefault::getInstance()->reload();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::string& writableDir() const { return dir_; }
    int writes() const { return writes_; }

private:
    std::string dir_;
    int writes_ = 0;
};
