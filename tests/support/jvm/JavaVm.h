// The one embedded Java VM of a test binary, with the stand-ins jar on its class path. It starts
// on first use (never while tests are only being listed) and lives until the process ends: a JNI
// VM cannot be created twice in one process.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace testkit {

class JavaVm {
public:
    struct Options {
        bool checkJni = true;                 // -Xcheck:jni: the VM reports JNI misuse on stderr
        std::vector<std::string> extra;       // more -X / -D options
    };

    // Starts the VM on the first call, which must be made on the process's main thread (a
    // fixture's SetUp does): the thread that creates the VM stays its main thread. Later calls
    // may come from any thread. The options count only on the first call; throws std::runtime_error
    // when the VM cannot start.
    static JavaVm& instance(const Options& options);
    static JavaVm& instance();

    JavaVM* vm() const { return vm_; }
    // The calling thread's environment; a thread the VM does not know is attached for the rest of
    // its life and detached when it ends.
    JNIEnv* env() const;

    // A global reference to a class on the class path ("com/lqt/testkit/CallLog"), kept for good.
    jclass globalClass(const std::string& slashName) const;
    // A new host context stand-in (android.content.Context), as a global reference.
    jobject newContext() const;

    // Throws std::runtime_error with the Java exception's text when one is pending (and clears it).
    void throwIfException(JNIEnv* env, const std::string& what) const;
    // The pending exception's text, cleared; "" when none.
    static std::string takeException(JNIEnv* env);

private:
    explicit JavaVm(const Options& options);
    JavaVM* vm_ = nullptr;
};

} // namespace testkit
