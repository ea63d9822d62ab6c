// The consent service: the requirement mapping from the consent plugin's answers, the consent
// button, and the development device ids.
#include "ads/consent/ButtonShowConsentForm.h"
#include "platform/android/Device.h"
#include "platform/mediation_sdk.h"
#include "platform/ui.h"
#include "tests/ads/BoosterFixture.h"

namespace {

using namespace Korvalen::Ump;
using Engine::Android::Answer;

// Sets what the simulated consent plugin answers, then checks what the consent code makes of it.
// The plugin tests edit a copy of the device profile and hand it back with SetProfile, since
// changes to the copy alone reach nothing. From there one path goes through UMPManager to a
// requirement and a consent status, and another through the button, which hides itself or opens
// the consent form. The stored device ids are tested apart from the plugin, through the player
// preferences.
struct PluginCase {
    const char* label;
    Answer isGdpr;
    Answer canShowAds;
    PrivacyOptionsRequirementStatus requirement;
    ConsentStatus consent;
    bool warning;
    bool requiredToShow;
};

class ConsentRequirementTest : public BoosterTest, public ::testing::WithParamInterface<PluginCase> {};

TEST_P(ConsentRequirementTest, MapsThePluginAnswers) {
    const PluginCase& c = GetParam();
    auto profile = Engine::Android::Device::profile();
    profile.isGdpr = c.isGdpr;
    profile.canShowAds = c.canShowAds;
    Engine::Android::Device::SetProfile(profile);
    PrivacyOptionsRequirementStatus requirement;
    ConsentStatus consent;
    UMPManager::GetConsentRequirement(requirement, consent);
    EXPECT_EQ(requirement, c.requirement) << c.label;
    EXPECT_EQ(consent, c.consent) << c.label;
    // The warning belongs to a plain false from canShowAds. An answer that throws gives Unknown
    // for both statuses and must not log it.
    EXPECT_EQ(log.Contains(Engine::LogType::Warning, "canShowAd is false, consent status can be wrong."), c.warning)
        << c.label;
    EXPECT_EQ(UMPManager::RequiredToShowForm(), c.requiredToShow) << c.label;
}

// The form is due when consent applies and is still open: isGdpr true with canShowAds false gives
// Required and Required, and RequiredToShowForm is true. With canShowAds true the same region
// counts as Obtained, so no form is due. Unknown does not ask for the form either.
INSTANTIATE_TEST_SUITE_P(
    Consent, ConsentRequirementTest,
    ::testing::Values(PluginCase{"true/true", Answer::Of(true), Answer::Of(true),
                                 PrivacyOptionsRequirementStatus::Required, ConsentStatus::Obtained, false, false},
                      PluginCase{"false/false", Answer::Of(false), Answer::Of(false),
                                 PrivacyOptionsRequirementStatus::NotRequired, ConsentStatus::NotRequired, true, false},
                      PluginCase{"true/false", Answer::Of(true), Answer::Of(false),
                                 PrivacyOptionsRequirementStatus::Required, ConsentStatus::Required, true, true},
                      PluginCase{"throws", Answer::Throws("boom"), Answer::Throws("boom"),
                                 PrivacyOptionsRequirementStatus::Unknown, ConsentStatus::Unknown, false, false}));

// A plugin that cannot be reached gives no value, which callers must keep apart from false.
// Because initialized stays false after the failure, the second call tries again and finds the
// plugin that has been added to the profile meanwhile.
TEST_F(BoosterTest, AnUnreachablePluginIsLoggedAndRetriedAtTheNextCall) {
    auto profile = Engine::Android::Device::profile();
    profile.consentPluginPresent = false;
    Engine::Android::Device::SetProfile(profile);
    EXPECT_FALSE(ConsentChecker::GetCanShowAds().has_value());
    EXPECT_FALSE(ConsentChecker::initialized);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, ""));
    profile.consentPluginPresent = true;
    profile.canShowAds = Answer::Of(true);
    Engine::Android::Device::SetProfile(profile);
    EXPECT_EQ(ConsentChecker::GetCanShowAds(), std::optional<bool>(true));
    EXPECT_TRUE(ConsentChecker::initialized);
}

class ConsentButtonTest : public BoosterTest {
protected:
    ButtonShowConsentForm* MakeButton() {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("ConsentButton");
        go->AddComponent<Engine::Button>();
        return go->AddComponent<ButtonShowConsentForm>();
    }
    void SetPlugin(Answer gdpr) {
        auto profile = Engine::Android::Device::profile();
        profile.isGdpr = gdpr;
        Engine::Android::Device::SetProfile(profile);
    }
};

TEST_F(ConsentButtonTest, HidesOnlyOutsideAConsentRegion) {
    struct Case {
        Answer gdpr;
        bool visible;
    };
    // A definite false hides the button. When the plugin throws, the region is unknown and the
    // button stays, so a user who may need the form can still reach it.
    for (const Case& c :
         {Case{Answer::Of(false), false}, Case{Answer::Of(true), true}, Case{Answer::Throws("x"), true}}) {
        SetPlugin(c.gdpr);
        ButtonShowConsentForm* button = MakeButton();
        Frames(1);
        EXPECT_EQ(button->gameObject()->activeSelf(), c.visible);
    }
}

// The simulated flow fails after the click, and one list collects the events of both the manager
// and the button, so their order relative to each other is checked too.
TEST_F(ConsentButtonTest, AFailedConsentFlowReportsTheErrorAndHidesTheLoadingOverlay) {
    Engine::Sdk::MediationSim::settings().cmpFails = true;
    SetPlugin(Answer::Of(true));
    std::vector<std::string> record;
    UMPManager::OnToggleLoading += [&](bool on) { record.push_back(on ? "loading on" : "loading off"); };
    UMPManager::OnFormError +=
        [&](const UMPManager::CallbackData& d) { record.push_back("form error " + d.Message.value_or("")); };
    UMPManager::OnFormShown += [&] { record.push_back("form shown"); };
    ButtonShowConsentForm* button = MakeButton();
    button->onShowError += [&](const std::string& text) { record.push_back("show error: " + text); };
    Frames(1);
    ASSERT_TRUE(button->gameObject()->activeSelf());
    button->GetComponent<Engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return record.size() >= 5; }, 300));
    // The error is reported twice: first the bare message from the manager, then the button's text
    // with its own prefix. The overlay goes last, so error handlers run while it is still up.
    EXPECT_EQ(record,
              (std::vector<std::string>{"loading on", "form shown", "form error Consent flow unavailable",
                                        "show error: CMP Form not supported on this device. Consent flow unavailable",
                                        "loading off"}));
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "Form error. Code: FormUnavailable, message: Consent flow unavailable"));
}

// Pieces are neither trimmed nor dropped: "a,,b" gives three ids with an empty one in the middle,
// and " a, b" keeps both leading spaces.
TEST_F(BoosterTest, StoredDeviceIdsSplitAtEveryCommaKeepingEmptyPieces) {
    struct Case {
        const char* stored;
        std::optional<std::vector<std::string>> ids;
    };
    for (const Case& c :
         {Case{"a,,b", std::vector<std::string>{"a", "", "b"}}, Case{"abc", std::vector<std::string>{"abc"}},
          Case{" a, b", std::vector<std::string>{" a", " b"}}, Case{"", std::nullopt}}) {
        UMPDebugger::SetSavedDeviceIdDebug(c.stored);
        EXPECT_EQ(UMPDebugger::GetSavedDeviceIdDebugList(), c.ids) << c.stored;
    }
    // With the key deleted the result is no list at all, not a list of length zero, so callers
    // have to test for a value first.
    Engine::PlayerPrefs::DeleteKey(UMPDebugger::DEVICE_ID_FOR_DEBUG_PP);
    EXPECT_FALSE(UMPDebugger::GetSavedDeviceIdDebugList().has_value());
}

}  // namespace
