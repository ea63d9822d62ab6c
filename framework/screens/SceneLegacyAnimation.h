#pragma once
// A screen animation of two authored clips, "Show" and "Hide", played on real time.
#include <string>

#include "framework/screens/SceneAnimation.h"
#include "platform/animation/Animation.h"

namespace Zarn::View {

class SceneLegacyAnimation : public SceneAnimation {
public:
    std::string m_ShowAnimName = "Show";
    std::string m_HideAnimName = "Hide";

    // The object's clip player, looked up once.
    Engine::Animation* Animation();
    void Update() override;

protected:
    void Awake() override;
    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;

private:
    void StartClip(const std::string& name);

    float m_TimeAtLastFrame = 0.0f;
    float m_TimeAtCurrentFrame = 0.0f;
    float m_DeltaTime = 0.0f;
    float m_AccumTime = 0.0f;
    Engine::AnimationClipState* m_CurrState = nullptr;
    bool m_IsPlayingLegacyAnim = false;
    bool m_IsEndAnim = false;
    std::string m_CurrClipName;
    Engine::Ref<Engine::Animation> m_Animation;
    bool m_AnimationLookedUp = false;
};

}  // namespace Zarn::View
