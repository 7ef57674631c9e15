// Skeletal animation: one frame (update, apply, world transform) of a 40-bone, 30-slot
// skeleton playing two tracks, steady and crossfading, goal under 20 microseconds; and
// loading a generated ~200 KB skeleton file.
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonJson.h"

namespace {

using namespace engine::spine;

// A chain of bones in branches, one region per slot, animations that key every bone with
// Bezier curves and every slot's colour and attachment.
std::string makeSkeleton(int bones, int slots, int animations, int keys, int meshVertices) {
    std::string j = "{\"skeleton\":{\"spine\":\"3.8.99\"},\"bones\":[{\"name\":\"b0\"}";
    for (int i = 1; i < bones; ++i) {
        char b[200];
        std::snprintf(b, sizeof b, ",{\"name\":\"b%d\",\"parent\":\"b%d\",\"x\":%d,\"y\":%d,\"rotation\":%d,\"length\":20}", i,
                      (i - 1) / 2, i % 7 * 3, 10 + i % 5, i * 13 % 90);
        j += b;
    }
    j += "],\"slots\":[";
    for (int i = 0; i < slots; ++i) {
        char b[160];
        std::snprintf(b, sizeof b, "%s{\"name\":\"s%d\",\"bone\":\"b%d\",\"attachment\":\"a%d\"}", i ? "," : "", i,
                      i * bones / slots, i);
        j += b;
    }
    j += "],\"skins\":[{\"name\":\"default\",\"attachments\":{";
    for (int i = 0; i < slots; ++i) {
        char b[200];
        std::snprintf(b, sizeof b, "%s\"s%d\":{\"a%d\":{\"x\":%d,\"width\":30,\"height\":40},\"alt%d\":{\"width\":20,\"height\":20}",
                      i ? "," : "", i, i, i % 9, i);
        j += b;
        if (meshVertices > 0) {
            j += ",\"mesh\":{\"type\":\"mesh\",\"uvs\":[";
            for (int v = 0; v < meshVertices; ++v) j += std::string(v ? "," : "") + "0.5,0.25";
            j += "],\"triangles\":[";
            for (int t = 0; t + 2 < meshVertices; ++t) j += std::string(t ? "," : "") + "0," + std::to_string(t + 1) + "," + std::to_string(t + 2);
            j += "],\"vertices\":[";
            for (int v = 0; v < meshVertices; ++v) j += std::string(v ? "," : "") + "2," + std::to_string(i % bones) + ",1.5,2.5,0.5,0,3.5,4.5,0.5";
            j += "],\"hull\":3}";
        }
        j += "}";
    }
    j += "}}],\"animations\":{";
    for (int a = 0; a < animations; ++a) {
        j += std::string(a ? "," : "") + "\"anim" + std::to_string(a) + "\":{\"bones\":{";
        for (int i = 0; i < bones; ++i) {
            j += std::string(i ? "," : "") + "\"b" + std::to_string(i) + "\":{";
            const char* kinds[] = {"rotate", "translate", "scale"};
            for (int k = 0; k < 3; ++k) {
                j += std::string(k ? "," : "") + "\"" + kinds[k] + "\":[";
                for (int f = 0; f < keys; ++f) {
                    char b[160];
                    const float t = static_cast<float>(f) / static_cast<float>(keys - 1);
                    if (k == 0) std::snprintf(b, sizeof b, "%s{\"time\":%.3f,\"angle\":%d,\"curve\":0.25,\"c2\":0,\"c3\":0.75,\"c4\":1}", f ? "," : "", t, (f * 37 + i) % 60 - 30);
                    else std::snprintf(b, sizeof b, "%s{\"time\":%.3f,\"x\":%.2f,\"y\":%.2f}", f ? "," : "", t, 1 + f * 0.1, 1 - f * 0.05);
                    j += b;
                }
                j += "]";
            }
            j += "}";
        }
        j += "},\"slots\":{";
        for (int i = 0; i < slots; ++i) {
            char b[220];
            std::snprintf(b, sizeof b,
                          "%s\"s%d\":{\"color\":[{\"time\":0,\"color\":\"ffffffff\"},{\"time\":1,\"color\":\"ff8080c0\"}],"
                          "\"attachment\":[{\"time\":0,\"name\":\"a%d\"},{\"time\":0.5,\"name\":\"alt%d\"}]}",
                          i ? "," : "", i, i, i);
            j += b;
        }
        j += "}}";
    }
    j += "}}";
    return j;
}

// One frame after another of the 40-bone, 30-slot skeleton, track 1 at half strength over
// track 0. With `switchEvery` > 0, track 0 changes animation every that many frames with a
// quarter-second crossfade, so three frames in four pose a mix of two entries.
void runSkeletonFrames(benchmark::State& state, int switchEvery) {
    engine::setLogSink([](const engine::LogLine&) {});
    SkeletonJson reader;
    auto data = reader.readSkeletonData(makeSkeleton(40, 30, 2, 5, 0));
    if (!data) {
        state.SkipWithError(reader.getError().c_str());
        return;
    }
    Skeleton skeleton(data);
    auto stateData = std::make_shared<AnimationStateData>(data);
    stateData->setDefaultMix(0.25f);
    AnimationState animation(stateData);
    animation.setAnimation(0, "anim0", true);
    animation.setAnimation(1, "anim1", true)->setAlpha(0.5f);
    int frame = 0;
    for (auto _ : state) {
        if (switchEvery > 0 && ++frame % switchEvery == 0)
            animation.setAnimation(0, frame / switchEvery % 2 ? "anim1" : "anim0", true);
        animation.update(1.0f / 60);
        animation.apply(skeleton);
        skeleton.updateWorldTransform();
        benchmark::DoNotOptimize(skeleton.getBones().back().getWorldX());
    }
    engine::setLogSink(nullptr);
}

void BM_SkeletonFrame(benchmark::State& state) { runSkeletonFrames(state, 0); }
BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMicrosecond);

void BM_SkeletonFrameCrossfading(benchmark::State& state) { runSkeletonFrames(state, 20); }
BENCHMARK(BM_SkeletonFrameCrossfading)->Unit(benchmark::kMicrosecond);

void BM_SkeletonLoad200KB(benchmark::State& state) {
    engine::setLogSink([](const engine::LogLine&) {});
    const std::string text = makeSkeleton(40, 30, 5, 6, 8);
    const std::string path = "/tmp/lqt_spine_bench_" + std::to_string(::getpid()) + ".json";
    std::ofstream(path) << text;
    for (auto _ : state) {
        SkeletonJson reader;
        auto data = reader.readSkeletonDataFile(path);
        if (!data) {
            state.SkipWithError(reader.getError().c_str());
            break;
        }
        benchmark::DoNotOptimize(data.get());
    }
    state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
    std::remove(path.c_str());
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_SkeletonLoad200KB)->Unit(benchmark::kMillisecond);

} // namespace
