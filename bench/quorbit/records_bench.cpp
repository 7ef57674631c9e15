// The SDK's answer records: writing and reading a start answer that carries 50 promoted apps.
// Read the time per iteration (microseconds).
#include <benchmark/benchmark.h>

#include <string>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/RespondItemScreenStart.h"
#include "quorbit/Platform/AndroidLog.h"

namespace {

constexpr int kApps = 50;

// The answer as the server would write it: settings, then the apps, each an item's own JSON.
std::string writeStartAnswer() {
    quorbit::QBJsonWriter w;
    w.startObject();
    w.key("time").number(1500000000.0);
    w.key("method").number(30.0);
    w.key("frame").integer(3);
    w.key("cache").integer(5);
    w.key("time_interval").integer(120);
    w.key("apps").startArray();
    for (int i = 0; i < kApps; ++i) {
        quorbit::AppScreenItem item;
        item.setPackage("com.taldo.promoted.game" + std::to_string(i));
        item.setStoreURL("market://details?id=com.taldo.promoted.game" + std::to_string(i));
        item.setScreenURL("http://cdn.example.com/pictures/interstitial_" + std::to_string(i) + ".png");
        w.startObject();
        w.key("package").string(item.getPackage());
        w.key("store_url").string(item.getStoreURL());
        w.key("screen_url").string(item.getScreenURL());
        w.endObject();
    }
    w.endArray();
    w.endObject();
    return w.text();
}

void BM_SerializeStartAnswer50Apps(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(writeStartAnswer());
}
BENCHMARK(BM_SerializeStartAnswer50Apps)->Unit(benchmark::kMicrosecond);

void BM_ParseStartAnswer50Apps(benchmark::State& state) {
    quorbit::AndroidLog::setSink([](int, const std::string&, const std::string&) {});
    const std::string body = writeStartAnswer();
    for (auto _ : state) {
        quorbit::RespondItemScreenStart answer;
        if (!answer.deserialize(body) || answer.getApps().size() != kApps) state.SkipWithError("answer not read");
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_ParseStartAnswer50Apps)->Unit(benchmark::kMicrosecond);

} // namespace
