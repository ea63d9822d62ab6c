/*
 * Simulates the Java side of an Android device as a table of classes whose static and instance
 * members hold prepared answers. Invoke, Read, Write and Construct log the call, look up the class
 * and member, and throw a JavaException named after the Java error when the lookup fails;
 * FromValue converts a value to the C++ type asked for. Device changes the profile or single
 * classes and members. They all share one World under g_Mutex, and setting a profile rebuilds the
 * class table, so members defined by hand must be set after it.
 */
#include "platform/android/Bridge.h"

#include <map>

#include "platform/android/Device.h"

namespace Engine::Android {
namespace detail {

// Holds field values only; methods live in the class table, so redefining a class also affects
// objects already handed out.
struct SimObject {
    std::string className;
    std::map<std::string, JavaValue> fields;
};

}  // namespace detail

namespace {

// Statics and members are separate tables, each serving both methods and fields by plain name, so
// overloads share one answer.
struct SimClass {
    bool constructible = true;
    std::map<std::string, Answer> statics;
    std::map<std::string, Answer> members;
};

struct World {
    Profile profile;
    std::map<std::string, SimClass> classes;
    std::vector<std::string> calls;
};

// Recursive because a computed answer runs with the lock held and may call the bridge or Device
// again on the same thread.
std::recursive_mutex g_Mutex;

void Build(World& w);

World& TheWorld() {
    // Never deleted, so code running at exit still finds it. Build takes the world as an argument
    // because calling TheWorld() from inside this initialiser would re-enter it.
    static World* w = [] {
        auto* world = new World();
        Build(*world);
        return world;
    }();
    return *w;
}

ObjectRef NewObject(const std::string& className) {
    auto o = std::make_shared<detail::SimObject>();
    o->className = className;
    return o;
}

// A missing field gives the empty value, which FromValue<JavaObject> reads as a null object. The
// object itself must not be null.
JavaValue Field(const JavaObject& self, const std::string& name) {
    auto it = self.ref()->fields.find(name);
    return it == self.ref()->fields.end() ? JavaValue{} : it->second;
}

// The classes of the device the profile describes.
void Build(World& w) {
    // Clearing first drops the classes of the previous profile and those defined by hand. An
    // unavailable device leaves the table empty, so looking up a class throws
    // ClassNotFoundException.
    w.classes.clear();
    const Profile& p = w.profile;
    if (!p.available) return;

    ObjectRef attrs = NewObject("android.view.WindowManager$LayoutParams");
    attrs->fields["layoutInDisplayCutoutMode"] = p.cutoutMode;
    ObjectRef window = NewObject("android.view.Window");
    window->fields["mAttrs"] = attrs;
    ObjectRef activity = NewObject("android.app.Activity");
    activity->fields["mWindow"] = window;

    // The answer keeps the activity alive and hands out the same one each time, so attributes set
    // on its window stay visible to later calls until the next Build.
    w.classes[PlayerClass].statics["currentActivity"] = Answer::Of(activity);
    w.classes[PlayerClass].constructible = false;
    SimClass& act = w.classes["android.app.Activity"];
    act.constructible = false;
    act.members["getWindow"] =
        Answer::Computed([](const JavaObject& self, const auto&) { return Field(self, "mWindow"); });
    SimClass& win = w.classes["android.view.Window"];
    win.constructible = false;
    win.members["getAttributes"] =
        Answer::Computed([](const JavaObject& self, const auto&) { return Field(self, "mAttrs"); });
    win.members["setAttributes"] = Answer::Computed([](const JavaObject& self, const std::vector<JavaValue>& args) {
        if (args.size() != 1 || !std::holds_alternative<ObjectRef>(args[0]))
            throw JavaException("java.lang.IllegalArgumentException", "setAttributes expects the layout parameters");
        self.ref()->fields["mAttrs"] = args[0];
        return JavaValue{};
    });
    // The fallback for layout parameters made through Construct, which start without fields. It
    // also lets Write accept this field on them.
    w.classes["android.view.WindowManager$LayoutParams"].members["layoutInDisplayCutoutMode"] = Answer::Of(0);

    w.classes["android.os.Build$VERSION"].statics["SDK_INT"] = Answer::Of(p.sdkInt);
    w.classes["android.os.Build$VERSION"].constructible = false;

    SimClass& adSize = w.classes["com.google.android.gms.ads.AdSize"];
    auto sizeObject = [](int heightPx) {
        ObjectRef o = NewObject("com.google.android.gms.ads.AdSize");
        o->fields["mHeightPx"] = heightPx;
        return o;
    };
    adSize.statics["SMART_BANNER"] = Answer::Of(sizeObject(p.smartBannerHeightPx));
    adSize.statics["BANNER"] = Answer::Of(sizeObject(p.bannerHeightPx));
    // One computed member serves both sizes, since each size object carries its own height.
    adSize.members["getHeightInPixels"] =
        Answer::Computed([](const JavaObject& self, const auto&) { return Field(self, "mHeightPx"); });

    // Without the plugin the class is absent, so callers get ClassNotFoundException rather than a
    // false answer.
    if (p.consentPluginPresent) {
        SimClass& plugin = w.classes[ConsentPluginClass];
        plugin.statics["canShowAds"] = p.canShowAds;
        plugin.statics["isGDPR"] = p.isGdpr;
    }
}

SimClass& ClassOrThrow(World& w, const std::string& name) {
    auto it = w.classes.find(name);
    if (it == w.classes.end()) throw JavaException("java.lang.ClassNotFoundException", name);
    return it->second;
}

// A set exception wins over a computation, and a computation over the fixed value.
JavaValue Answered(const Answer& a, const ObjectRef& self, const std::vector<JavaValue>& args) {
    if (a.throws()) throw JavaException(a.throwClass, a.throwMessage);
    if (a.compute) return a.compute(JavaObject(self), args);
    return a.value;
}

const char* TypeName(const JavaValue& v) {
    // Indexed by the variant's position, so the names must stay in the order of JavaValue's
    // alternatives.
    static const char* const kNames[] = {"void", "boolean", "int", "long", "float", "double", "String", "Object"};
    return kNames[v.index()];
}

[[noreturn]] void WrongType(const JavaValue& v, const char* wanted, const std::string& what) {
    throw JavaException("java.lang.ClassCastException", what + " answered " + TypeName(v) + ", not " + wanted);
}

}  // namespace

// The base is initialised first, so the message is built before javaClass is moved from.
JavaException::JavaException(std::string javaClass, const std::string& message)
    : std::runtime_error(javaClass + ": " + message), m_JavaClass(std::move(javaClass)) {}

namespace detail {

JavaValue ToValue(const JavaObject& o) { return JavaValue(o.ref()); }

template <>
void FromValue<void>(const JavaValue&, const std::string&) {}
template <>
bool FromValue<bool>(const JavaValue& v, const std::string& what) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    WrongType(v, "boolean", what);
}
// Nothing is narrowed: a long answer throws here even if its value would fit an int.
template <>
int FromValue<int>(const JavaValue& v, const std::string& what) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    WrongType(v, "int", what);
}
template <>
int64_t FromValue<int64_t>(const JavaValue& v, const std::string& what) {
    if (auto* l = std::get_if<int64_t>(&v)) return *l;
    // Widens as Java does: an int answer such as SDK_INT can be read as a long.
    if (auto* i = std::get_if<int>(&v)) return *i;
    WrongType(v, "long", what);
}
template <>
float FromValue<float>(const JavaValue& v, const std::string& what) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    WrongType(v, "float", what);
}
template <>
double FromValue<double>(const JavaValue& v, const std::string& what) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    // A float widens to double, but an int answer throws.
    if (auto* f = std::get_if<float>(&v)) return *f;
    WrongType(v, "double", what);
}
template <>
std::string FromValue<std::string>(const JavaValue& v, const std::string& what) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    WrongType(v, "String", what);
}
template <>
JavaObject FromValue<JavaObject>(const JavaValue& v, const std::string& what) {
    if (auto* o = std::get_if<ObjectRef>(&v)) return JavaObject(*o);
    // An empty value counts as a null object, so the failure comes only when something is called
    // on it.
    if (std::holds_alternative<std::monostate>(v)) return JavaObject();
    WrongType(v, "Object", what);
}

JavaValue Invoke(const ObjectRef& self, const std::string& className, const std::string& method,
                 const std::vector<JavaValue>& args) {
    std::lock_guard lock(g_Mutex);
    World& w = TheWorld();
    // Logged before the lookup, so failed calls also appear in Device::calls().
    w.calls.push_back(className + "." + method);
    SimClass& c = ClassOrThrow(w, className);
    // The presence of an object picks the table; a static method called through an object is not
    // found.
    auto& table = self ? c.members : c.statics;
    auto it = table.find(method);
    if (it == table.end()) throw JavaException("java.lang.NoSuchMethodError", className + "." + method);
    const Answer answer = it->second;  // the answer may redefine the class
    return Answered(answer, self, args);
}

JavaValue Read(const ObjectRef& self, const std::string& className, const std::string& field) {
    std::lock_guard lock(g_Mutex);
    World& w = TheWorld();
    w.calls.push_back(className + "." + field);
    // The object's own field wins over the class's answer: the activity's layout parameters give
    // the profile's cutout mode, not the class default 0. This path needs no class entry.
    if (self) {
        auto f = self->fields.find(field);
        if (f != self->fields.end()) return f->second;
    }
    SimClass& c = ClassOrThrow(w, className);
    auto& table = self ? c.members : c.statics;
    auto it = table.find(field);
    if (it == table.end()) throw JavaException("java.lang.NoSuchFieldError", className + "." + field);
    const Answer answer = it->second;
    return Answered(answer, self, {});
}

void Write(const ObjectRef& self, const std::string& className, const std::string& field, JavaValue value) {
    std::lock_guard lock(g_Mutex);
    World& w = TheWorld();
    w.calls.push_back(className + "." + field);
    SimClass& c = ClassOrThrow(w, className);
    if (self) {
        // A field must be known to the object or its class before it can be written. The value
        // goes to this object alone, leaving the class's answer for the others.
        if (!self->fields.count(field) && !c.members.count(field))
            throw JavaException("java.lang.NoSuchFieldError", className + "." + field);
        self->fields[field] = std::move(value);
        return;
    }
    auto it = c.statics.find(field);
    if (it == c.statics.end()) throw JavaException("java.lang.NoSuchFieldError", className + "." + field);
    // A static set to throw does so on writing too and keeps its answer; otherwise the written
    // value replaces even a computed one.
    if (it->second.throws()) throw JavaException(it->second.throwClass, it->second.throwMessage);
    it->second = Answer::Of(std::move(value));
}

}  // namespace detail

JavaObject JavaObject::Construct(const std::string& className, const std::vector<JavaValue>& args) {
    std::lock_guard lock(g_Mutex);
    World& w = TheWorld();
    w.calls.push_back(className + ".<init>");
    SimClass& c = ClassOrThrow(w, className);
    if (!c.constructible) throw JavaException("java.lang.InstantiationException", className);
    ObjectRef o = NewObject(className);
    auto init = c.members.find("<init>");
    // The constructor is optional: without one, any arguments are accepted. With one, it can fill
    // the new object's fields or throw, and its result is ignored.
    if (init != c.members.end()) {
        const Answer answer = init->second;
        Answered(answer, o, args);
    }
    return JavaObject(std::move(o));
}

const std::string& JavaObject::className() const {
    // Static, so the returned reference stays valid for a null object too.
    static const std::string kNull = "null";
    return m_Object ? m_Object->className : kNull;
}

const ObjectRef& JavaObject::Checked() const {
    if (!m_Object) throw JavaException("java.lang.NullPointerException", "call on a null object");
    return m_Object;
}

void JavaObject::RunOnUiThread(const std::function<void()>& fn) const {
    {
        // The lock covers only the log entry, made even for a null object. The function then runs
        // on the calling thread, before this returns.
        std::lock_guard lock(g_Mutex);
        TheWorld().calls.push_back(className() + ".runOnUiThread");
    }
    Checked();
    if (fn) fn();
}

// Fails at once for an unknown class instead of at the first use, and leaves no entry in the call
// log.
JavaClass::JavaClass(std::string className) : m_Name(std::move(className)) {
    std::lock_guard lock(g_Mutex);
    ClassOrThrow(TheWorld(), m_Name);
}

void Device::SetProfile(const Profile& profile) {
    std::lock_guard lock(g_Mutex);
    World& w = TheWorld();
    // The call log survives a profile change; Reset clears it.
    w.profile = profile;
    Build(w);
}

Profile Device::profile() {
    std::lock_guard lock(g_Mutex);
    return TheWorld().profile;
}

void Device::Reset() {
    std::lock_guard lock(g_Mutex);
    World& w = TheWorld();
    w.profile = Profile{};
    w.calls.clear();
    Build(w);
}

void Device::DefineClass(const std::string& className, bool constructible) {
    std::lock_guard lock(g_Mutex);
    // An existing class keeps its members and changes only this flag; an unknown one is added
    // empty.
    TheWorld().classes[className].constructible = constructible;
}

void Device::RemoveClass(const std::string& className) {
    std::lock_guard lock(g_Mutex);
    // Objects of the class survive, and the fields they hold can still be read.
    TheWorld().classes.erase(className);
}

void Device::SetStatic(const std::string& className, const std::string& member, Answer answer) {
    std::lock_guard lock(g_Mutex);
    // Adds the class if needed, constructible by default; this also brings back a removed class
    // with just this member.
    TheWorld().classes[className].statics[member] = std::move(answer);
}

void Device::SetMember(const std::string& className, const std::string& member, Answer answer) {
    std::lock_guard lock(g_Mutex);
    TheWorld().classes[className].members[member] = std::move(answer);
}

std::vector<std::string> Device::calls() {
    std::lock_guard lock(g_Mutex);
    // Returns a copy, so the caller can walk it while other threads add calls.
    return TheWorld().calls;
}

void Device::ClearCalls() {
    std::lock_guard lock(g_Mutex);
    TheWorld().calls.clear();
}

}  // namespace Engine::Android
