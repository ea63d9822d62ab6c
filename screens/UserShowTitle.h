#pragma once
// The title badge: the player's title from the ladder as an avatar, a name, a progress bar and
// a percentage. Static, it shows the state and raises onShowOnly; with a transition it animates
// the step the last win made (after a rank-up: the old title filling up, then the new one) and
// raises onEndFill with the bar's final value. It reads the profile once, when it starts.
#include "platform/engine.h"
#include "platform/tasks.h"
#include "platform/tween.h"
#include "services/UserTitle.h"

namespace Engine {
class Image;
class Slider;
class Text;
}  // namespace Engine

class UserShowTitle : public Engine::Component {
public:
    // Scene wiring; each may be absent.
    Engine::Ref<Engine::Image> _avatar;
    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Slider> _slider;
    Engine::Ref<Engine::Text> _ratioText;
    UserTitle::AvatarSize _size = UserTitle::AvatarSize::None;
    bool _hasTransition = false;
    float _timeTranstion = 0.7f;
    Engine::Action<float> onEndFill;
    Engine::Action<float> onShowOnly;

    // Shows the title's picture of the badge's size at its native size.
    void SetAvatar(const UserTitle::TitleData& data);

    // The share of a title done: progress / levels to pass; a title with nothing to pass is full.
    static float Share(int progress, int levelPassRequire);
    // The share as "{0}%", truncated toward zero.
    static int Percent(float share);

    void Start() override;

private:
    void ShowStatic(const UserTitle::TitleData& title);
    void ShowTransition(const UserTitle::TitleData& title);
    void SetRatio(int percent);
    Engine::Task SwapAvatar(const UserTitle::TitleData* next);
};
