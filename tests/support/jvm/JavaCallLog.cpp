#include "tests/support/jvm/JavaCallLog.h"

#include "tests/support/jvm/JavaStrings.h"
#include "tests/support/jvm/JavaVm.h"

namespace testkit {
namespace {

constexpr const char* kCallLog = "com/lqt/testkit/CallLog";
constexpr const char* kLoader = "com/lqt/testkit/StandInClassLoader";

// One static call on a test-kit class with string arguments and one optional extra argument.
struct Static {
    JavaVm& vm = JavaVm::instance();
    JNIEnv* env = vm.env();
    jclass cls;
    jmethodID method;

    Static(const char* className, const char* name, const char* signature)
        : cls(vm.globalClass(className)), method(env->GetStaticMethodID(cls, name, signature)) {
        vm.throwIfException(env, std::string("no method ") + name);
    }
    jstring str(const std::string& text) { return newJavaString(env, text); }
    void done(const char* what) { vm.throwIfException(env, what); }
};

void scriptCall(const char* name, const char* signature, const std::string& className, const std::string& method,
                jvalue extra = {}, bool extraIsLocalRef = false) {
    Static call(kCallLog, name, signature);
    jvalue args[3];
    args[0].l = call.str(className);
    args[1].l = call.str(method);
    args[2] = extra;
    call.env->CallStaticVoidMethodA(call.cls, call.method, args);
    call.env->DeleteLocalRef(args[0].l);
    call.env->DeleteLocalRef(args[1].l);
    if (extraIsLocalRef && extra.l) call.env->DeleteLocalRef(extra.l);
    call.done(name);
}

std::string simpleName(const std::string& className) {
    std::size_t cut = className.find_last_of("/.");
    return cut == std::string::npos ? className : className.substr(cut + 1);
}

} // namespace

std::string JavaCall::arg(std::size_t index) const {
    if (index >= args.size() || !args[index]) return "<null>";
    return *args[index];
}

bool JavaCall::argIsNull(std::size_t index) const { return index < args.size() && !args[index]; }

std::vector<JavaCall> JavaCallLog::calls() {
    Static countCall(kCallLog, "count", "()I");
    jint total = countCall.env->CallStaticIntMethod(countCall.cls, countCall.method);
    countCall.done("CallLog.count");
    Static entry(kCallLog, "call", "(I)[Ljava/lang/String;");
    std::vector<JavaCall> out;
    for (jint i = 0; i < total; ++i) {
        auto array = static_cast<jobjectArray>(entry.env->CallStaticObjectMethod(entry.cls, entry.method, i));
        entry.done("CallLog.call");
        jsize length = entry.env->GetArrayLength(array);
        std::vector<std::optional<std::string>> fields;
        for (jsize k = 0; k < length; ++k) {
            auto text = static_cast<jstring>(entry.env->GetObjectArrayElement(array, k));
            fields.push_back(javaStringText(entry.env, text));
            entry.env->DeleteLocalRef(text);
        }
        entry.env->DeleteLocalRef(array);
        JavaCall call;
        call.className = fields.at(0).value_or("");
        call.method = fields.at(1).value_or("");
        call.thread = fields.at(2).value_or("");
        call.args.assign(fields.begin() + 3, fields.end());
        out.push_back(std::move(call));
    }
    return out;
}

std::vector<JavaCall> JavaCallLog::callsOf(const std::string& className, const std::string& method) {
    std::string wanted = simpleName(className);
    std::vector<JavaCall> out;
    for (auto& call : calls())
        if (call.className == wanted && (method.empty() || call.method == method)) out.push_back(std::move(call));
    return out;
}

std::size_t JavaCallLog::count(const std::string& className, const std::string& method) {
    return callsOf(className, method).size();
}

std::vector<std::string> JavaCallLog::describe() {
    std::vector<std::string> out;
    for (const auto& call : calls()) {
        std::string line = call.className + "." + call.method + "(";
        for (std::size_t i = 0; i < call.args.size(); ++i) line += (i ? ", " : "") + call.arg(i);
        out.push_back(line + ")");
    }
    return out;
}

bool JavaCallLog::waitForCount(std::size_t count, long millis) {
    Static call(kCallLog, "waitForCount", "(IJ)Z");
    jboolean reached = call.env->CallStaticBooleanMethod(call.cls, call.method, static_cast<jint>(count),
                                                         static_cast<jlong>(millis));
    call.done("CallLog.waitForCount");
    return reached;
}

void JavaCallLog::clearCalls() {
    Static call(kCallLog, "clearCalls", "()V");
    call.env->CallStaticVoidMethod(call.cls, call.method);
    call.done("CallLog.clearCalls");
}

void JavaCallLog::reset() {
    Static call(kCallLog, "reset", "()V");
    call.env->CallStaticVoidMethod(call.cls, call.method);
    call.done("CallLog.reset");
}

void JavaCallLog::setBooleanResult(const std::string& className, const std::string& method, bool value) {
    jvalue v;
    v.z = value ? JNI_TRUE : JNI_FALSE;
    scriptCall("setBooleanResult", "(Ljava/lang/String;Ljava/lang/String;Z)V", className, method, v);
}

void JavaCallLog::setIntResult(const std::string& className, const std::string& method, int value) {
    jvalue v;
    v.i = value;
    scriptCall("setIntResult", "(Ljava/lang/String;Ljava/lang/String;I)V", className, method, v);
}

void JavaCallLog::setFloatResult(const std::string& className, const std::string& method, float value) {
    jvalue v;
    v.f = value;
    scriptCall("setFloatResult", "(Ljava/lang/String;Ljava/lang/String;F)V", className, method, v);
}

void JavaCallLog::setDoubleResult(const std::string& className, const std::string& method, double value) {
    jvalue v;
    v.d = value;
    scriptCall("setDoubleResult", "(Ljava/lang/String;Ljava/lang/String;D)V", className, method, v);
}

void JavaCallLog::setStringResult(const std::string& className, const std::string& method,
                                  const std::optional<std::string>& value) {
    jvalue v;
    v.l = value ? newJavaString(JavaVm::instance().env(), *value) : nullptr;
    scriptCall("setStringResult", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", className, method, v,
               true);
}

void JavaCallLog::clearResult(const std::string& className, const std::string& method) {
    scriptCall("clearResult", "(Ljava/lang/String;Ljava/lang/String;)V", className, method);
}

void JavaCallLog::setThrows(const std::string& className, const std::string& method, const std::string& message) {
    jvalue v;
    v.l = newJavaString(JavaVm::instance().env(), message);
    scriptCall("setThrows", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", className, method, v, true);
}

void JavaCallLog::clearThrows(const std::string& className, const std::string& method) {
    scriptCall("clearThrows", "(Ljava/lang/String;Ljava/lang/String;)V", className, method);
}

void JavaCallLog::hideClass(const std::string& className) {
    Static call(kLoader, "hideClass", "(Ljava/lang/String;)V");
    jstring name = call.str(className);
    call.env->CallStaticVoidMethod(call.cls, call.method, name);
    call.env->DeleteLocalRef(name);
    call.done("StandInClassLoader.hideClass");
}

void JavaCallLog::hideMethod(const std::string& className, const std::string& method) {
    Static call(kLoader, "hideMethod", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring name = call.str(className);
    jstring methodName = call.str(method);
    call.env->CallStaticVoidMethod(call.cls, call.method, name, methodName);
    call.env->DeleteLocalRef(name);
    call.env->DeleteLocalRef(methodName);
    call.done("StandInClassLoader.hideMethod");
}

} // namespace testkit
