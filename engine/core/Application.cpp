#include "engine/core/Application.h"

#include "engine/core/Director.h"

namespace engine {

namespace {
Application* g_instance = nullptr;
Application::Platform g_platform = Application::Platform::OS_ANDROID;
LanguageType g_language = LanguageType::ENGLISH;
} // namespace

Application* Application::getInstance() {
    if (g_instance) return g_instance;
    static Application* fallback = [] {
        auto* app = new Application();
        g_instance = nullptr;  // the fallback never counts as the host's delegate
        return app;
    }();
    return fallback;
}

Application::Application() { g_instance = this; }

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application::Platform Application::getTargetPlatform() const { return g_platform; }
LanguageType Application::getCurrentLanguage() const { return g_language; }

std::string Application::getCurrentLanguageCode() const {
    static const char* codes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",
                                  "hu", "pt", "ar", "nb", "pl", "tr", "uk", "ro", "bg"};
    return codes[static_cast<int>(g_language)];
}

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

void Application::setTargetPlatformForTesting(Platform platform) { g_platform = platform; }
void Application::setCurrentLanguageForTesting(LanguageType language) { g_language = language; }

void Application::resetPlatformForTesting() {
    g_platform = Platform::OS_ANDROID;
    g_language = LanguageType::ENGLISH;
}

} // namespace engine
