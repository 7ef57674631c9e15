// Reaching natives the way the host does: bound to the exported functions of the process by their
// standard JNI names, and called from Java (on this thread or on several Java threads at once).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace testkit {

// A Java argument: null, boolean, int, float, double or String.
using JavaArg = std::variant<std::nullptr_t, bool, int, float, double, std::string>;

struct JavaOutcome {
    std::optional<std::string> value; // the result's text (String.valueOf); nullopt for null or void
    std::string exception;            // what the call threw, "" when nothing
    bool threw() const { return !exception.empty(); }
};

class JavaNatives {
public:
    // Binds every native the class declares to the process's function of its standard JNI name
    // (short form, else the long form with the mangled argument types). Returns "name signature" of
    // each native that found no function; empty when all are bound. The binary must export its
    // symbols (linking testkit_jvm adds -rdynamic) and must hold the objects that define them.
    static std::vector<std::string> bindExported(const std::string& className);
    // Binds one native to a given function.
    static void bind(const std::string& className, const std::string& name, const std::string& signature,
                     void* function);

    // "Java_<class>_<method>", or the long form when the signature is given ("(Ljava/lang/String;)V").
    static std::string jniName(const std::string& className, const std::string& method,
                               const std::string& signature = "");

    // Calls a method of the class from Java on the calling thread (natives included).
    static JavaOutcome call(const std::string& className, const std::string& method,
                            const std::vector<JavaArg>& args = {});
    // Calls it `rounds` times on each of `threads` Java threads started together. Returns "" or
    // the text of the first failure.
    static std::string callOnThreads(int threads, int rounds, const std::string& className, const std::string& method,
                                     const std::vector<JavaArg>& args = {});
};

} // namespace testkit
