// 1,000 tracking uploads ("app/show" with one event each) against the loopback server: the SDK's
// HTTP client (worker thread, answers handed to the SDK main thread, which this thread plays)
// beside plain libcurl posting the same body one after another on this thread, keeping one handle
// reset between posts as the client's worker does, so both reuse one connection. Read
// requests_per_second.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "quorbit/Base/Defines/TracedItemShowGroup.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/network/HttpClient.h"
#include "quorbit/network/HttpRequest.h"
#include "quorbit/network/HttpResponse.h"
#include "tests/support/http_server/HttpServer.h"

namespace {

constexpr int kRequests = 1000;

testkit::HttpServer& server() {
    static testkit::HttpServer* s = [] {
        auto* created = new testkit::HttpServer();
        created->on("POST", "/app/show", testkit::HttpReply::text(200, "", "application/json"));
        return created;
    }();
    return *s;
}

std::string showBody() {
    quorbit::TracedItemShowSingle show;
    show.setDeviceId("bench-device");
    show.setDeviceType(quorbit::DeviceTypeAndroid);
    show.setPackage("com.taldo.host");
    show.setTargetPackage("com.taldo.promoted");
    show.setCountry("us");
    show.setTime(1500000000.0);
    show.setMethod(30.0f);
    show.setPlatform(quorbit::PlatformGooglePlay);
    quorbit::TracedItemShowGroup group;
    group.setItems({show});
    return group.serialize();
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_QuorbitHttpClient1000Posts(benchmark::State& state) {
    using quorbit::network::HttpClient;
    using quorbit::network::HttpRequest;
    using quorbit::network::HttpResponse;
    const std::string url = server().url("/app/show");
    const std::string body = showBody();
    for (auto _ : state) {
        int delivered = 0;
        for (int i = 0; i < kRequests; ++i) {
            auto request = std::make_shared<HttpRequest>();
            request->setRequestType(HttpRequest::POST);
            request->setUrl(url.c_str());
            request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
            request->setResponseCallback([&delivered](HttpClient*, std::shared_ptr<HttpResponse> response) {
                if (response->isSucceed()) ++delivered;
            });
            HttpClient::getInstance()->send(request);
        }
        for (int spin = 0; delivered < kRequests && spin < 1000000; ++spin) {
            quorbit::Schedule::getInstance()->update(0.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (delivered != kRequests) state.SkipWithError("not every response arrived");
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(kRequests) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QuorbitHttpClient1000Posts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PlainLibcurl1000Posts(benchmark::State& state) {
    const std::string url = server().url("/app/show");
    const std::string body = showBody();
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        int ok = 0;
        for (int i = 0; i < kRequests; ++i) {
            curl_easy_reset(curl);
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            long status = 0;
            if (curl_easy_perform(curl) == CURLE_OK &&
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200) {
                ++ok;
            }
        }
        if (ok != kRequests) state.SkipWithError("not every request succeeded");
    }
    curl_easy_cleanup(curl);
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(kRequests) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLibcurl1000Posts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
