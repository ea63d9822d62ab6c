#pragma once
// The bridge to Android platform classes, simulated: classes are reached by their Java name,
// static and instance members by name, and every answer comes from the simulated device, which
// the device profile sets. A member set to throw raises JavaException in the caller, as a Java
// exception crossing the bridge does; so does a missing class or member.
//
//   JavaClass version("android.os.Build$VERSION");
//   int sdk = version.GetStatic<int>("SDK_INT");
//   JavaObject activity = JavaClass(Android::PlayerClass).GetStatic<JavaObject>("currentActivity");
//   bool can = JavaClass("com.korvalen.umputils.ConsentChecker").CallStatic<bool>("canShowAds", activity);
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine::Android {

// The player's own activity class, whose static "currentActivity" is the running activity.
inline constexpr const char* PlayerClass = "com.engine.player.GameActivity";

namespace detail {
struct SimObject;
}
using ObjectRef = std::shared_ptr<detail::SimObject>;
// A Java value: void/null, boolean, int, long, float, double, String or an object.
using JavaValue = std::variant<std::monostate, bool, int, int64_t, float, double, std::string, ObjectRef>;

class JavaException : public std::runtime_error {
public:
    // `javaClass` such as "java.lang.NoSuchMethodError"; what() reads "<javaClass>: <message>".
    JavaException(std::string javaClass, const std::string& message);
    const std::string& javaClass() const { return m_JavaClass; }

private:
    std::string m_JavaClass;
};

class JavaObject;

namespace detail {
JavaValue ToValue(const JavaObject& o);
template <class T>
JavaValue ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>)
        return JavaValue(v);
    else if constexpr (std::is_convertible_v<T, std::string>)
        return JavaValue(std::string(v));
    else
        static_assert(sizeof(T) == 0, "no Java type for this argument");
}
// The answer as the caller's type; a value of another type raises a ClassCastException.
template <class R>
R FromValue(const JavaValue& v, const std::string& what);
template <>
void FromValue<void>(const JavaValue&, const std::string&);
template <>
bool FromValue<bool>(const JavaValue&, const std::string&);
template <>
int FromValue<int>(const JavaValue&, const std::string&);
template <>
int64_t FromValue<int64_t>(const JavaValue&, const std::string&);
template <>
float FromValue<float>(const JavaValue&, const std::string&);
template <>
double FromValue<double>(const JavaValue&, const std::string&);
template <>
std::string FromValue<std::string>(const JavaValue&, const std::string&);
template <>
JavaObject FromValue<JavaObject>(const JavaValue&, const std::string&);
// The bridge's call paths: `self` null for static members.
JavaValue Invoke(const ObjectRef& self, const std::string& className, const std::string& method,
                 const std::vector<JavaValue>& args);
JavaValue Read(const ObjectRef& self, const std::string& className, const std::string& field);
void Write(const ObjectRef& self, const std::string& className, const std::string& field, JavaValue value);
}  // namespace detail

class JavaObject {
public:
    JavaObject() = default;  // null
    explicit JavaObject(ObjectRef o) : m_Object(std::move(o)) {}
    // new className(args...)
    template <class... Args>
    static JavaObject New(const std::string& className, const Args&... args) {
        return Construct(className, {detail::ToValue(args)...});
    }
    static JavaObject Construct(const std::string& className, const std::vector<JavaValue>& args);

    template <class R = void, class... Args>
    R Call(const std::string& method, const Args&... args) const {
        return detail::FromValue<R>(detail::Invoke(Checked(), className(), method, {detail::ToValue(args)...}),
                                    className() + "." + method);
    }
    template <class R>
    R Get(const std::string& field) const {
        return detail::FromValue<R>(detail::Read(Checked(), className(), field), className() + "." + field);
    }
    template <class T>
    void Set(const std::string& field, const T& value) const {
        detail::Write(Checked(), className(), field, detail::ToValue(value));
    }
    // Runs `fn` on the activity's UI thread (the simulated device runs it at once).
    void RunOnUiThread(const std::function<void()>& fn) const;

    const std::string& className() const;
    bool isNull() const { return !m_Object; }
    explicit operator bool() const { return static_cast<bool>(m_Object); }
    const ObjectRef& ref() const { return m_Object; }
    bool operator==(const JavaObject& o) const { return m_Object == o.m_Object; }

private:
    const ObjectRef& Checked() const;  // throws a NullPointerException on null
    ObjectRef m_Object;
};

class JavaClass {
public:
    // Throws ClassNotFoundException when the device has no such class.
    explicit JavaClass(std::string className);
    const std::string& className() const { return m_Name; }

    template <class R = void, class... Args>
    R CallStatic(const std::string& method, const Args&... args) const {
        return detail::FromValue<R>(detail::Invoke(nullptr, m_Name, method, {detail::ToValue(args)...}),
                                    m_Name + "." + method);
    }
    template <class R>
    R GetStatic(const std::string& field) const {
        return detail::FromValue<R>(detail::Read(nullptr, m_Name, field), m_Name + "." + field);
    }
    template <class T>
    void SetStatic(const std::string& field, const T& value) const {
        detail::Write(nullptr, m_Name, field, detail::ToValue(value));
    }

private:
    std::string m_Name;
};

// What one member answers: a value (a field's value or a method's result), a computed answer,
// or a Java exception.
struct Answer {
    JavaValue value;
    std::function<JavaValue(const JavaObject& self, const std::vector<JavaValue>& args)> compute;
    std::string throwClass;  // empty: does not throw
    std::string throwMessage;

    static Answer Of(JavaValue v) { return Answer{std::move(v), nullptr, "", ""}; }
    static Answer Computed(std::function<JavaValue(const JavaObject&, const std::vector<JavaValue>&)> fn) {
        return Answer{{}, std::move(fn), "", ""};
    }
    static Answer Throws(std::string message, std::string javaClass = "java.lang.RuntimeException") {
        return Answer{{}, nullptr, std::move(javaClass), std::move(message)};
    }
    bool throws() const { return !throwClass.empty(); }
};

}  // namespace Engine::Android
