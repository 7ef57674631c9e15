// Native access to the Java stand-ins' call record (com.lqt.testkit.CallLog) and its scripting:
// answers per method, methods that throw, classes or methods that go missing.
// Class names may be simple ("PXJni") or full ("com/zindle/morvi/template/PXJni").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct JavaCall {
    std::string className; // simple name
    std::string method;
    std::string thread;    // the Java thread's name
    std::vector<std::optional<std::string>> args; // text of each argument; nullopt for null

    // The argument's text, or "<null>" for null (and for a missing index).
    std::string arg(std::size_t index) const;
    bool argIsNull(std::size_t index) const;
};

class JavaCallLog {
public:
    static std::vector<JavaCall> calls();
    // Calls of one class, or one method of it when `method` is given.
    static std::vector<JavaCall> callsOf(const std::string& className, const std::string& method = "");
    static std::size_t count(const std::string& className, const std::string& method = "");
    // "PXJni.showAD(true)", one per call, for readable failure messages.
    static std::vector<std::string> describe();
    static bool waitForCount(std::size_t count, long millis = 10000);

    static void clearCalls();
    // Calls, answers, failures and missing classes and methods all forgotten.
    static void reset();

    static void setBooleanResult(const std::string& className, const std::string& method, bool value);
    static void setIntResult(const std::string& className, const std::string& method, int value);
    static void setFloatResult(const std::string& className, const std::string& method, float value);
    static void setDoubleResult(const std::string& className, const std::string& method, double value);
    // nullopt makes the method answer a null string.
    static void setStringResult(const std::string& className, const std::string& method,
                                const std::optional<std::string>& value);
    static void clearResult(const std::string& className, const std::string& method);

    // The method records its call, then throws IllegalStateException(message).
    static void setThrows(const std::string& className, const std::string& method, const std::string& message);
    static void clearThrows(const std::string& className, const std::string& method);

    // The stand-in class loader (what Context.getClassLoader hands out) no longer finds the class,
    // or finds it without the named method. Full class name needed.
    static void hideClass(const std::string& className);
    static void hideMethod(const std::string& className, const std::string& method);
};

} // namespace testkit
