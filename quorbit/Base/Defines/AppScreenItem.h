// A promoted app for the full-screen interstitial ("screen"). A default item is the null item:
// it tests false; any item with a package tests true.
#pragma once

#include <string>

#include "quorbit/Base/Defines/Serializable.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

class AppScreenItem final : public Serializable {
public:
    // {"package","store_url","screen_url"}; frame and tag are not part of the JSON.
    std::string serialize() const override;
    // Reads the three keys in that order, storing each as it is read; reports JsonError with the
    // event "AppScreenItem" and returns false at the first problem.
    bool deserialize(const std::string& text) override;

    virtual const std::string& getPackage() const { return _package; }
    virtual void setPackage(const std::string& package) { _package = package; }
    virtual const std::string& getScreenURL() const { return _screenURL; }
    virtual void setScreenURL(const std::string& url) { _screenURL = url; }
    virtual const std::string& getStoreURL() const { return _storeURL; }
    virtual void setStoreURL(const std::string& url) { _storeURL = url; }
    virtual FrameType getFrame() const { return _frame; }
    virtual void setFrame(FrameType frame) { _frame = frame; }
    // The prefetched picture's path when it is on disk, else the empty string.
    virtual std::string getLocalImagePath() const;
    virtual unsigned int getTag() const { return _tag; }
    virtual void setTag(unsigned int tag) { _tag = tag; }

    explicit operator bool() const { return !_package.empty(); }

private:
    std::string _package;
    std::string _screenURL;
    std::string _storeURL;
    FrameType _frame = 0;
    unsigned int _tag = 0;
};

} // namespace quorbit
