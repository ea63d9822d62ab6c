#pragma once
// Drives every show/hide animation component of its element together.
#include <functional>
#include <vector>

#include "framework/core/anim/SimpleAnimBase.h"

namespace Korvalen::SimpleAnimation {

class SimpleAnimObject : public Engine::Component {
public:
    std::vector<Engine::Ref<SimpleAnimBase>> simpleAnim;
    bool checkInit = false;
    bool hasShown = false;

    void Awake() override { Initialize(); }
    void Initialize();

    // Shows through every enabled component, also while the object is inactive.
    void Show(bool immediately);
    void Show(std::function<void()> onEndShow, bool immediately);
    // Hides through every enabled component of an active object.
    void Hide(bool immediately);
    void Hide(std::function<void()> onEndHide, bool immediately);
    bool HasShown() const { return hasShown; }

    // The first component's duration; throws std::logic_error when there is none.
    float TimeDuration();
    void SetTimeDuration(float seconds);
    // The first component, or nullptr (logged) when there is none.
    SimpleAnimBase* GetAnimBase();
};

}  // namespace Korvalen::SimpleAnimation
