// The application object: the host calls its delegate callbacks (GL attributes, launch,
// background, foreground), and it answers the platform queries. Queries answer as on Android
// unless a test sets other answers.
#pragma once

#include <string>

namespace engine {

enum class LanguageType {
    ENGLISH, CHINESE, FRENCH, ITALIAN, GERMAN, SPANISH, DUTCH, RUSSIAN, KOREAN, JAPANESE,
    HUNGARIAN, PORTUGUESE, ARABIC, NORWEGIAN, POLISH, TURKISH, UKRAINIAN, ROMANIAN, BULGARIAN
};

class Application {
public:
    enum class Platform { OS_WINDOWS, OS_LINUX, OS_MAC, OS_ANDROID, OS_IPHONE, OS_IPAD };

    // The delegate the host created, or a built-in one that does nothing.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    Platform getTargetPlatform() const;
    LanguageType getCurrentLanguage() const;
    // Two-letter code ("en", "zh", "ja", ...).
    std::string getCurrentLanguageCode() const;
    void setAnimationInterval(double seconds);

    // Test answers for the platform queries.
    static void setTargetPlatformForTesting(Platform platform);
    static void setCurrentLanguageForTesting(LanguageType language);
    static void resetPlatformForTesting();
};

} // namespace engine
