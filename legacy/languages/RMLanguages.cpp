/*
 * Loads one language's key and value pairs when the instance is made and answers lookups from
 * memory after that. A lookup that finds nothing falls back to its key, so a failed load still
 * leaves texts to show.
 */
#include "legacy/languages/RMLanguages.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/platform/FileUtils.h"
#include "legacy/languages/RMLanguageTable.h"

namespace RMSupports {

RMLanguages* RMLanguages::curLanguages() {
    static RMLanguages* instance = new RMLanguages();  // never destroyed
    return instance;
}

RMLanguages::RMLanguages() { initCurLanguage(); }

const char* RMLanguages::fileForLanguage(int32_t language) {
    return language == static_cast<int32_t>(engine::LanguageType::JAPANESE) ? "jp.txt" : "en.txt";
}

void RMLanguages::initCurLanguage() {
    language_ = static_cast<int32_t>(engine::Application::getInstance()->getCurrentLanguage());
    const std::string file = fileForLanguage(language_);
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        engine::log("RMLanguages: %s is missing or empty, texts show their keys", file.c_str());
        return;
    }
    readLanguageTable(text, table_, file);
}

void RMLanguages::resetCurrentLanguage() {
    // Reading a table only adds and replaces pairs, so without this a key absent from the new file
    // would keep its text in the old language.
    table_.clear();
    initCurLanguage();
}

const char* RMLanguages::valueForString(const char* key) const {
    // This must come before find, which would build a std::string from the null pointer.
    if (!key) return key;
    const auto found = table_.find(key);
    if (found == table_.end() || found->second.empty()) return key;
    // The pointer belongs to the map's string: it must not be kept across resetCurrentLanguage.
    return found->second.c_str();
}

} // namespace RMSupports
