// The SDK's stored settings, kept by the Java side (QBUserDefault). Every getter hands its
// default to Java, which answers it for a missing key; without the Java class or method a getter
// answers the default and a setter does nothing.
#pragma once

#include <string>

namespace quorbit {

class UserDefaultManager {
public:
    static UserDefaultManager* getInstance();

    virtual bool getBoolForKey(const char* key, bool defaultValue);
    virtual int getIntegerForKey(const char* key, int defaultValue);
    virtual float getFloatForKey(const char* key, float defaultValue);
    virtual double getDoubleForKey(const char* key, double defaultValue);
    // A null answer from Java gives the empty string.
    virtual std::string getStringForKey(const char* key, const std::string& defaultValue);
    virtual void setBoolForKey(const char* key, bool value);
    virtual void setIntegerForKey(const char* key, int value);
    virtual void setFloatForKey(const char* key, float value);
    virtual void setDoubleForKey(const char* key, double value);
    virtual void setStringForKey(const char* key, const std::string& value);
    // Nothing to do: the Java side stores at once.
    virtual void flush() {}

    static constexpr const char* kJavaClass = "com/taldo/morvigameshow/QBUserDefault";

protected:
    UserDefaultManager() = default;
    ~UserDefaultManager() = default;
};

} // namespace quorbit
