// One bridge call: C++ to a static Java method and back, through the engine's JNI utilities (a
// lookup per call, as the game's bridge functions do) and, for scale, a bare JNI call with the
// class and method id held. Read the median of the repetitions.
#include <benchmark/benchmark.h>

#include "engine/platform/jni/JniCall.h"
#include "engine/platform/jni/JniHelper.h"
#include "tests/support/jvm/JavaVm.h"

namespace {

constexpr const char* kProbe = "com/lqt/testkit/Probe";

testkit::JavaVm& vm() {
    static testkit::JavaVm& instance = [] () -> testkit::JavaVm& {
        testkit::JavaVm& v = testkit::JavaVm::instance(testkit::JavaVm::Options{false, {}});
        engine::JniHelper::setJavaVM(v.vm());
        jobject context = v.newContext();
        engine::JniHelper::setClassLoaderFrom(context);
        return v;
    }();
    return instance;
}

void BM_BridgeCallStaticInt(benchmark::State& state) {
    vm();
    int sum = 0;
    for (auto _ : state) {
        sum = engine::JniCall::callStaticInt(kProbe, "add", "(II)I", sum, 1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BridgeCallStaticInt)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BareJniCallStaticInt(benchmark::State& state) {
    JNIEnv* env = vm().env();
    jclass probe = vm().globalClass(kProbe);
    jmethodID add = env->GetStaticMethodID(probe, "add", "(II)I");
    jint sum = 0;
    for (auto _ : state) {
        sum = env->CallStaticIntMethod(probe, add, sum, 1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareJniCallStaticInt)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
