/*
 * Fills the badge from the player's rank and progress, either at once or as an animation from the
 * state before the last win. Start picks the path, and both paths share the avatar and percentage
 * setters. The animation's callbacks hold a weak reference to the badge, because they can fire
 * after it is gone.
 */
#include "screens/UserShowTitle.h"

#include "platform/format.h"
#include "platform/tasks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/User.h"

using namespace Engine;

float UserShowTitle::Share(int progress, int levelPassRequire) {
    // Also avoids dividing by zero.
    if (levelPassRequire <= 0) return 1.0f;
    return static_cast<float>(progress) / static_cast<float>(levelPassRequire);
}

// Truncation keeps an unfinished title below 100: 2 of 3 gives 66.
int UserShowTitle::Percent(float share) { return static_cast<int>(share * 100.0f); }

void UserShowTitle::SetAvatar(const UserTitle::TitleData& data) {
    Image* avatar = _avatar.get();
    if (!avatar) return;
    if (_size == UserTitle::AvatarSize::Medium) avatar->sprite = data.mediumSize;
    if (_size == UserTitle::AvatarSize::Small) avatar->sprite = data.smallSize;
    // Done after the sprite is chosen, since the native size comes from the sprite.
    avatar->SetNativeSize();
}

void UserShowTitle::SetRatio(int percent) {
    if (Text* ratio = _ratioText.get()) ratio->text = Format("{0}%", percent);
}

void UserShowTitle::Start() {
    const UserTitle::TitleData* title = UserTitle::GetTitle(User::Rank());
    if (!title) {
        Debug::LogError(Format("UserShowTitle: no title of rank {0}", User::Rank()));
        return;
    }
    if (_hasTransition)
        ShowTransition(*title);
    else
        ShowStatic(*title);
}

void UserShowTitle::ShowStatic(const UserTitle::TitleData& title) {
    SetAvatar(title);
    if (Text* name = _title.get()) name->text = title.name;
    Slider* slider = _slider.get();
    if (slider) slider->SetValue(Share(User::TitleProgress(), title.levelPassRequire));
    // The value is read back from the slider, so the text and the callback match what the bar
    // shows.
    const float value = slider ? slider->value() : 0.0f;
    SetRatio(Percent(value));
    onShowOnly(value);
}

void UserShowTitle::ShowTransition(const UserTitle::TitleData& title) {
    const int progress = User::TitleProgress();
    float from = 0, to = 0;
    const UserTitle::TitleData* previous = nullptr;
    if (progress != 0) {
        // The last title is complete and has no successor, so the full bar is shown without
        // animation and onShowOnly is raised instead of onEndFill.
        if (!UserTitle::NextTitle(title.rank) && progress == title.levelPassRequire) {
            SetAvatar(title);
            if (Text* name = _title.get()) name->text = title.name;
            if (Slider* slider = _slider.get()) slider->SetValue(1.0f);
            SetRatio(100);
            onShowOnly(1.0f);
            return;
        }
        // Progress 3 of 4 animates the bar from 0.5 to 0.75 and the text from 50 to 75.
        from = Share(progress - 1, title.levelPassRequire);
        to = Share(progress, title.levelPassRequire);
        SetAvatar(title);
    } else {
        // Zero progress is taken as a fresh rank-up, so the step shown is the previous title's
        // last one: with 5 levels to pass, from 0.8 to 1. The first title has no predecessor and
        // cannot be animated this way.
        previous = UserTitle::PreTitle(User::Rank());
        if (!previous) {
            Debug::LogError("Wrong logic set title. Check...");
            return;
        }
        from = Share(previous->levelPassRequire - 1, previous->levelPassRequire);
        to = 1.0f;
    }
    Ref<UserShowTitle> self = this;
    if (Slider* slider = _slider.get()) {
        slider->SetValue(from);
        Tweens::Value(slider, to, _timeTranstion).OnComplete([self, to] {
            if (self) self->onEndFill(to);
        });
    }
    if (_ratioText) {
        SetRatio(Percent(from));
        Tweens::FromTo<int>(
            Percent(from), Percent(to),
            [self](int percent) {
                if (self) self->SetRatio(percent);
            },
            _timeTranstion, _ratioText.get());
    }
    if (previous) {
        SetAvatar(*previous);
        // Owned by the badge: a badge unloaded before the swap never swaps.
        Tasks::Run(this, SwapAvatar(&title));
    }
}

Task UserShowTitle::SwapAvatar(const UserTitle::TitleData* next) {
    // Waits for the fill plus one second, about 1.7 seconds by default, so the full bar is seen
    // before it empties. The title pointed to must stay valid for that long.
    co_await Tasks::Delay(static_cast<int>((_timeTranstion + 1.0f) * 1000.0f));
    if (Slider* slider = _slider.get()) slider->SetValue(0.0f);
    SetAvatar(*next);
}
