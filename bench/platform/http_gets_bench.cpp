// 1,000 small GETs against the loopback server: the engine's HTTP client (worker thread, hand-over
// to the game thread, which this thread plays) beside plain libcurl doing the same one after
// another on this thread, each with a fresh handle as the client uses. Read requests_per_second.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <thread>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/http_server/HttpServer.h"

namespace {

constexpr int kRequests = 1000;

testkit::HttpServer& server() {
    static testkit::HttpServer* s = [] {
        auto* created = new testkit::HttpServer();
        created->on("GET", "/small.json", testkit::HttpReply::text(200, R"({"ver":"1.0"})", "application/json"));
        return created;
    }();
    return *s;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_EngineHttpClient1000Gets(benchmark::State& state) {
    const std::string url = server().url("/small.json");
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    engine::HttpClient* client = engine::HttpClient::getInstance();
    for (auto _ : state) {
        int delivered = 0;
        for (int i = 0; i < kRequests; ++i) {
            auto* request = new engine::HttpRequest();
            request->setUrl(url);
            request->setResponseCallback([&delivered](engine::HttpClient*, engine::HttpResponse* response) {
                if (response->isSucceed()) ++delivered;
            });
            client->send(request);
            request->release();
        }
        for (int spin = 0; delivered < kRequests && spin < 1000000; ++spin) {
            scheduler->update(0);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (delivered != kRequests) state.SkipWithError("not every response arrived");
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(kRequests) * state.iterations(), benchmark::Counter::kIsRate);
    engine::HttpClient::destroyInstance();
}
BENCHMARK(BM_EngineHttpClient1000Gets)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PlainLibcurl1000Gets(benchmark::State& state) {
    const std::string url = server().url("/small.json");
    for (auto _ : state) {
        int ok = 0;
        for (int i = 0; i < kRequests; ++i) {
            CURL* curl = curl_easy_init();
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            if (curl_easy_perform(curl) == CURLE_OK) ++ok;
            curl_easy_cleanup(curl);
        }
        if (ok != kRequests) state.SkipWithError("not every request succeeded");
    }
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(kRequests) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLibcurl1000Gets)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
