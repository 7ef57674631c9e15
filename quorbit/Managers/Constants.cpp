#include "quorbit/Managers/Constants.h"

#ifndef QUORBIT_SERVER_HOST
#define QUORBIT_SERVER_HOST "promotion.example.com"
#endif

namespace quorbit {

const std::string kQuorbitBaseURL = std::string("http://") + QUORBIT_SERVER_HOST + ":7777/";

const float kRestartInterval = 7200.0f;
const float kStartRetryInterval = 30.0f;
const float kCatchRetryInterval = 30.0f;
const float kImageDownloadRetryInterval = 30.0f;
const float kTrackingDataSendInterval = 60.0f;
const int kTrackingDatasPerSending = 10;
const float kErrorDataSendInterval = 1800.0f;
const int kInterstitialViewTag = 2333;
const int kStickeeViewTag = 2334;

namespace {
std::string& testBaseURL() { // the URL chosen at run time, by a host or a test
    static std::string url;
    return url;
}
} // namespace

const std::string& quorbitBaseURL() { return testBaseURL().empty() ? kQuorbitBaseURL : testBaseURL(); }

void setQuorbitBaseURL(const std::string& url) { testBaseURL() = url; }

void setQuorbitBaseURLForTesting(const std::string& url) { setQuorbitBaseURL(url); }

} // namespace quorbit
