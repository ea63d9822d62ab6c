/*
 * Exercises the Java bridge against a simulated device. A test describes the device in a Profile,
 * installs it with Device::SetProfile, and then makes calls through JavaClass and JavaObject,
 * whose answers or exceptions must follow that profile. The device is global state shared by all
 * the tests, so the fixture resets it around each one.
 */
#include "platform/android.h"

#include <gtest/gtest.h>

using namespace Engine::Android;

namespace {

// Resetting before as well as after keeps a test independent of whatever ran earlier and leaves
// nothing behind for later tests.
class AndroidBridge : public ::testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
};

JavaObject Activity() { return JavaClass(PlayerClass).GetStatic<JavaObject>("currentActivity"); }

// What a consent plugin call answers for the caller: the value, or the text of the exception.
std::string AskPlugin(const char* method) {
    // Folding answer and exception into one string lets a table row state either outcome. Looking
    // up the class happens inside the try as well, so a missing plugin is reported in the same way
    // as a failing call.
    try {
        return JavaClass(ConsentPluginClass).CallStatic<bool>(method, Activity()) ? "true" : "false";
    } catch (const JavaException& e) {
        return e.what();
    }
}

TEST_F(AndroidBridge, ProfileSetsTheConsentPluginAnswers) {
    struct Case {
        Answer canShowAds, isGdpr;
        std::string expectCanShow, expectGdpr;
    };
    // The last two rows make one method throw while the other still answers, which shows that the
    // two are set independently. Without a class name, the exception is a
    // java.lang.RuntimeException.
    const Case cases[] = {
        {Answer::Of(true), Answer::Of(true), "true", "true"},
        {Answer::Of(false), Answer::Of(false), "false", "false"},
        {Answer::Throws("plugin crashed"), Answer::Of(true), "java.lang.RuntimeException: plugin crashed", "true"},
        {Answer::Of(true), Answer::Throws("no activity", "java.lang.NullPointerException"), "true",
         "java.lang.NullPointerException: no activity"},
    };
    for (const auto& c : cases) {
        // A fresh profile for each row keeps one row's answers out of the next.
        Profile p;
        p.canShowAds = c.canShowAds;
        p.isGdpr = c.isGdpr;
        Device::SetProfile(p);
        EXPECT_EQ(AskPlugin("canShowAds"), c.expectCanShow);
        EXPECT_EQ(AskPlugin("isGDPR"), c.expectGdpr);
    }
}

TEST_F(AndroidBridge, MissingPluginOrRuntimeRaisesClassNotFound) {
    Profile p;
    p.consentPluginPresent = false;
    Device::SetProfile(p);
    EXPECT_EQ(AskPlugin("canShowAds"), "java.lang.ClassNotFoundException: com.korvalen.umputils.ConsentChecker");
    EXPECT_THROW(JavaObject::New(ConsentPluginClass), JavaException);
    EXPECT_EQ(JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 33);  // the rest is there

    // Starts again from the defaults, so the plugin counts as present and only the absent runtime
    // can cause the exception.
    p = Profile{};
    p.available = false;
    Device::SetProfile(p);
    try {
        // Naming the class is enough to throw here; no member has to be called.
        JavaClass("android.os.Build$VERSION");
        FAIL() << "no Android runtime, yet the class was found";
    } catch (const std::exception& e) {  // callers catch it as any exception
        EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: android.os.Build$VERSION");
    }
}

TEST_F(AndroidBridge, PluginObjectIsMadeWithoutArguments) {
    JavaObject plugin = JavaObject::New(ConsentPluginClass);
    EXPECT_FALSE(plugin.isNull());
    EXPECT_EQ(plugin.className(), ConsentPluginClass);
    EXPECT_THROW(JavaObject::New("android.os.Build$VERSION"), JavaException);  // not constructible
}

TEST_F(AndroidBridge, BuildVersionAndCutoutModeFollowTheProfile) {
    Profile p;
    p.sdkInt = 28;
    p.cutoutMode = 2;
    Device::SetProfile(p);
    EXPECT_EQ(JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), 28);

    // -1 is not the configured mode, so a callback that never ran would show up as a mismatch with
    // 2.
    int seen = -1;
    JavaObject activity = Activity();
    // The callback captures locals by reference and seen is read straight afterwards, so the test
    // relies on RunOnUiThread finishing the callback before it returns.
    activity.RunOnUiThread([&] {
        JavaObject window = activity.Call<JavaObject>("getWindow");
        JavaObject attrs = window.Call<JavaObject>("getAttributes");
        seen = attrs.Get<int>("layoutInDisplayCutoutMode");
        attrs.Set("layoutInDisplayCutoutMode", 1);
        window.Call("setAttributes", attrs);
    });
    EXPECT_EQ(seen, 2);
    // Fetches activity, window and attributes all over again, so the 1 must have been stored in
    // the device and not just in the local attrs object.
    const int now = Activity()
                        .Call<JavaObject>("getWindow")
                        .Call<JavaObject>("getAttributes")
                        .Get<int>("layoutInDisplayCutoutMode");
    EXPECT_EQ(now, 1);
}

TEST_F(AndroidBridge, ProgrammingSlipsSurfaceAsJavaExceptions) {
    struct Case {
        std::function<void()> call;
        std::string javaClass;
    };
    // One slip per row, in order: reading an int field as bool, a field that does not exist, a
    // method name missing its last letter, a call on a null object, and a window method called on
    // the activity.
    const Case cases[] = {
        {[] { JavaClass("android.os.Build$VERSION").GetStatic<bool>("SDK_INT"); }, "java.lang.ClassCastException"},
        {[] { JavaClass("android.os.Build$VERSION").GetStatic<int>("RELEASE_CODE"); }, "java.lang.NoSuchFieldError"},
        {[] { JavaClass(ConsentPluginClass).CallStatic<bool>("canShowAd", Activity()); },
         "java.lang.NoSuchMethodError"},
        {[] { JavaObject().Call<int>("hashCode"); }, "java.lang.NullPointerException"},
        {[] { Activity().Call("setAttributes", 5); }, "java.lang.NoSuchMethodError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.javaClass);
        try {
            c.call();
            // ADD_FAILURE records the miss and lets the loop go on, so one silent row does not
            // hide the others.
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.javaClass(), c.javaClass);
        }
    }
}

TEST_F(AndroidBridge, OwnClassesAndTheCallRecord) {
    // A computed answer receives the call's arguments, so a test can give an invented class real
    // behaviour. The string literal passed below arrives as a std::string, which is what std::get
    // asks for.
    Device::SetStatic("com.example.Echo", "twice",
                      Answer::Computed([](const JavaObject&, const std::vector<JavaValue>& a) {
                          return JavaValue(std::get<std::string>(a.at(0)) + std::get<std::string>(a.at(0)));
                      }));
    Device::ClearCalls();
    EXPECT_EQ(JavaClass("com.example.Echo").CallStatic<std::string>("twice", "ab"), "abab");
    JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");
    // The record keeps call order and writes static method calls and static field reads alike, as
    // class name, dot, member name.
    EXPECT_EQ(Device::calls(),
              (std::vector<std::string>{"com.example.Echo.twice", "android.os.Build$VERSION.SDK_INT"}));
}

}  // namespace
