// The answer to the banner's "app/catch": a batch of promoted apps and the server's settings.
#pragma once

#include <vector>

#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Defines/RespondItem.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

class RespondItemStickeeCatch final : public RespondItem {
public:
    // Reads "/err", then "/time", "/method", "/cache", "/stickee_time", "/stickee_close" and
    // "/apps", storing each value as it is read. True when the answer is usable: no "err", every
    // member of the right kind, and "apps" an empty array or one with at least one good item.
    // Every problem is reported with the event "RespondItemStickeeCatch".
    bool deserialize(const std::string& body) override;

    virtual std::vector<AppStickeeItem>& getApps() { return _apps; }
    virtual const std::vector<AppStickeeItem>& getApps() const { return _apps; }
    virtual void setApps(const std::vector<AppStickeeItem>& apps) { _apps = apps; }
    virtual const double& getTime() const { return _time; }
    virtual void setTime(const double& time) { _time = time; }
    virtual float getMethod() const { return _method; }
    virtual void setMethod(float method) { _method = method; }
    virtual int getCache() const { return _cache; }
    virtual void setCache(int cache) { _cache = cache; }
    virtual float getSwitchTime() const { return _switchTime; }
    virtual void setSwitchTime(float seconds) { _switchTime = seconds; }
    virtual bool getShowClose() const { return _showClose; }
    virtual void setShowClose(bool showClose) { _showClose = showClose; }

private:
    std::vector<AppStickeeItem> _apps;
    double _time = 0.0;
    float _method = 0.0f;
    int _cache = 0;
    float _switchTime = 0.0f;
    bool _showClose = false;
};

} // namespace quorbit
