// A promoted app for the animated banner ("stickee"): an image strip of stickeeFrames frames
// played at stickeeSpeed. A default item is the null item: it tests false; any item with a
// package tests true.
#pragma once

#include <string>

#include "quorbit/Base/Defines/Serializable.h"

namespace quorbit {

class AppStickeeItem final : public Serializable {
public:
    // {"package","store_url","stickee_url","stickee_frame","stickee_speed"}; the speed travels as
    // an integer in thousandths (truncated toward zero). showClose and tag are not in the JSON.
    std::string serialize() const override;
    // Reads the five keys in that order, storing each as it is read; reports JsonError with the
    // event "AppStickeeItem" and returns false at the first problem.
    bool deserialize(const std::string& text) override;

    virtual const std::string& getPackage() const { return _package; }
    virtual void setPackage(const std::string& package) { _package = package; }
    virtual const std::string& getScreenURL() const { return _screenURL; }
    virtual void setScreenURL(const std::string& url) { _screenURL = url; }
    virtual const std::string& getStoreURL() const { return _storeURL; }
    virtual void setStoreURL(const std::string& url) { _storeURL = url; }
    virtual bool getShowClose() const { return _showClose; }
    virtual void setShowClose(bool showClose) { _showClose = showClose; }
    virtual unsigned int getStickeeFrames() const { return _stickeeFrames; }
    virtual void setStickeeFrames(unsigned int frames) { _stickeeFrames = frames; }
    virtual float getStickeeSpeed() const { return _stickeeSpeed; }
    virtual void setStickeeSpeed(float speed) { _stickeeSpeed = speed; }
    // The prefetched strip's path when it is on disk, else the empty string.
    virtual std::string getLocalImagePath() const;
    virtual unsigned int getTag() const { return _tag; }
    virtual void setTag(unsigned int tag) { _tag = tag; }

    explicit operator bool() const { return !_package.empty(); }

    // stickeeSpeed in thousandths, truncated toward zero; a speed beyond the int range is held at
    // its end and one that is not a number gives 0.
    static int speedToWire(float speed);

private:
    std::string _package;
    std::string _screenURL;
    std::string _storeURL;
    bool _showClose = false;
    unsigned int _stickeeFrames = 0;
    float _stickeeSpeed = 0.0f;
    unsigned int _tag = 0;
};

} // namespace quorbit
