// One show or click of a promoted app, as the tracking store keeps it and the server receives it:
// an element of an "app/show" or "app/click" body and the text of one row of the store. The
// traced id (the row key) never travels in the JSON. The two kinds differ only in their name.
#pragma once

#include <string>

#include "quorbit/Base/Defines/Serializable.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

class TracedEvent : public Serializable {
public:
    // {"device_id","device_type","package","target_package","country","time","method","frame",
    //  "platform","mode"}; the method is widened to double.
    std::string serialize() const override;
    // Reads "/mode", "/device_id", "/device_type", "/package", "/target_package", "/country",
    // "/time", "/method", "/frame", "/platform" in that order, storing each as it is read;
    // reports JsonError with the record's name as its event at the first problem.
    bool deserialize(const std::string& text) override;

    virtual Mode getMode() const { return _mode; }
    virtual void setMode(Mode mode) { _mode = mode; }
    virtual int getTracedId() const { return _tracedId; }
    virtual void setTracedId(int id) { _tracedId = id; }
    virtual const std::string& getDeviceId() const { return _deviceId; }
    virtual void setDeviceId(const std::string& id) { _deviceId = id; }
    virtual DeviceType getDeviceType() const { return _deviceType; }
    virtual void setDeviceType(DeviceType type) { _deviceType = type; }
    virtual const std::string& getPackage() const { return _package; }
    virtual void setPackage(const std::string& package) { _package = package; }
    virtual const std::string& getTargetPackage() const { return _targetPackage; }
    virtual void setTargetPackage(const std::string& package) { _targetPackage = package; }
    virtual const std::string& getCountry() const { return _country; }
    virtual void setCountry(const std::string& country) { _country = country; }
    virtual double getTime() const { return _time; }
    virtual void setTime(double time) { _time = time; }
    virtual float getMethod() const { return _method; }
    virtual void setMethod(float method) { _method = method; }
    virtual FrameType getFrame() const { return _frame; }
    virtual void setFrame(FrameType frame) { _frame = frame; }
    virtual Platform getPlatform() const { return _platform; }
    virtual void setPlatform(Platform platform) { _platform = platform; }

protected:
    explicit TracedEvent(const char* recordName) : _recordName(recordName) {}

private:
    const char* _recordName;
    Mode _mode = ModeScreen;
    int _tracedId = 0;
    std::string _deviceId;
    DeviceType _deviceType = DeviceTypeOther;
    std::string _package;
    std::string _targetPackage;
    std::string _country;
    double _time = 0.0;
    float _method = 0.0f;
    FrameType _frame = 0;
    Platform _platform = PlatformOther;
};

} // namespace quorbit
