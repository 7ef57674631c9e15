// The SDK's named constants, set when the library loads and never changed.
#pragma once

#include <string>

namespace quorbit {

// "http://", the promotion server's host, ":7777/". The host is a build setting
// (QUORBIT_SERVER_HOST); the scheme, port and closing slash are fixed.
extern const std::string kQuorbitBaseURL;

extern const float kRestartInterval;            // seconds in the background before the flows restart
extern const float kStartRetryInterval;         // seconds between retries of a failed start request
extern const float kCatchRetryInterval;         // seconds between retries of a failed catch request
extern const float kImageDownloadRetryInterval; // seconds between retries of a failed picture download
extern const float kTrackingDataSendInterval;   // seconds between automatic uploads of stored events
extern const int kTrackingDatasPerSending;      // most stored events in one upload request
extern const float kErrorDataSendInterval;
extern const int kInterstitialViewTag;
extern const int kStickeeViewTag;

// The base URL every endpoint is built on: kQuorbitBaseURL unless a test pointed it at its own
// server.
const std::string& quorbitBaseURL();
// A host's choice of server at run time, as "http://host:port/" (the desktop program's
// --promotion-server); an empty text goes back to kQuorbitBaseURL.
void setQuorbitBaseURL(const std::string& url);
// For tests only: the base URL of a loopback server ("http://127.0.0.1:<port>/"); an empty text
// goes back to kQuorbitBaseURL. Call before requests are in flight.
void setQuorbitBaseURLForTesting(const std::string& url);

} // namespace quorbit
