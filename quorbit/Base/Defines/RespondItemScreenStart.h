// The answer to the interstitial's "app/start": a batch of promoted apps and the server's settings.
#pragma once

#include <vector>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/RespondItem.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

class RespondItemScreenStart final : public RespondItem {
public:
    // Reads "/err", then "/time", "/method", "/frame", "/cache", "/time_interval" and "/apps",
    // storing each value as it is read. True when the answer is usable: no "err", every member of
    // the right kind, and "apps" an empty array or one with at least one good item. Every problem
    // is reported with the event "RespondItemScreenStart".
    bool deserialize(const std::string& body) override;

    virtual std::vector<AppScreenItem>& getApps() { return _apps; }
    virtual const std::vector<AppScreenItem>& getApps() const { return _apps; }
    virtual void setApps(const std::vector<AppScreenItem>& apps) { _apps = apps; }
    virtual const double& getTime() const { return _time; }
    virtual void setTime(const double& time) { _time = time; }
    virtual float getMethod() const { return _method; }
    virtual void setMethod(float method) { _method = method; }
    virtual FrameType getFrame() const { return _frame; }
    virtual void setFrame(FrameType frame) { _frame = frame; }
    virtual int getCache() const { return _cache; }
    virtual void setCache(int cache) { _cache = cache; }
    virtual int getRestartInterval() const { return _restartInterval; }
    virtual void setRestartInterval(int seconds) { _restartInterval = seconds; }

private:
    std::vector<AppScreenItem> _apps;
    double _time = 0.0;
    float _method = 0.0f;
    FrameType _frame = 0;
    int _cache = 0;
    int _restartInterval = 0;
};

} // namespace quorbit
