#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <deque>

#include "ads/AdsManager.h"
#include "framework/screens/Controller.h"
#include "framework/screens/Manager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/PencilFollowFinger.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/IHomeControl.h"
#include "gameplay/lines/CmFollowPath.h"
#include "gameplay/lines/PencilControl.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/paint.h"
#include "platform/sdk/AdvertCard.h"
#include "platform/ui/Button.h"
#include "screens/MainLoading.h"

using namespace Engine;

namespace App {

namespace {

// Rows of the sweep, in world units apart.
constexpr float SweepRowSpacing = 0.45f;
constexpr float SweepMargin = 0.2f;
constexpr int MaxSweepRows = 1000;
constexpr float ReachedDistance = 0.2f;
// Seconds a person takes to read an advert card before pressing its close button.
constexpr double CardReadSeconds = 2.0;
// Where the finger may swipe: clear of the screen's edges, the header and the bottom controls.
const Rect FingerArea(60, 560, 960, 900);

class MergedBackend : public Backend {
public:
    explicit MergedBackend(std::unique_ptr<Backend> inner) : m_Inner(std::move(inner)) {}
    double NextFrameDelta() override { return m_Inner->NextFrameDelta(); }
    void PollEvents(std::vector<InputEvent>& out) override {
        m_Inner->PollEvents(out);
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
    }
    void Present() override { m_Inner->Present(); }
    bool headless() const override { return m_Inner->headless(); }
    std::unique_ptr<AudioDevice> CreateAudioDevice() override { return m_Inner->CreateAudioDevice(); }
    std::unique_ptr<GraphicsDevice> CreateOffscreenDevice(int width, int height) override {
        return m_Inner->CreateOffscreenDevice(width, height);
    }
    TextRasterizer* textRasterizer() override { return m_Inner->textRasterizer(); }
    bool OpenURL(const std::string& url) override { return m_Inner->OpenURL(url); }

    std::vector<InputEvent> pending;

private:
    std::unique_ptr<Backend> m_Inner;
};

MergedBackend* g_merged = nullptr;

Button* ActiveButton(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name && root->gameObject()->activeInHierarchy())
        if (auto* b = root->gameObject()->GetComponent<Button>()) return b;
    for (int i = 0; i < root->childCount(); ++i)
        if (Button* b = ActiveButton(root->GetChild(i), name)) return b;
    return nullptr;
}

}  // namespace

AutoPlayer* AutoPlayer::Create() {
    GameObject* go = GameObject::Create("AutoPlayer");
    Object::DontDestroyOnLoad(go);
    return go->AddComponent<AutoPlayer>();
}

std::unique_ptr<Backend> AutoPlayer::WrapBackend(std::unique_ptr<Backend> backend) {
    auto merged = std::make_unique<MergedBackend>(std::move(backend));
    g_merged = merged.get();
    return merged;
}

void AutoPlayer::Send(InputEvent e) {
    if (HeadlessBackend* headless = CurrentHeadless()) {
        headless->Push(e);
        return;
    }
    if (g_merged && Runtime::backend() == g_merged) g_merged->pending.push_back(e);
}

void AutoPlayer::Press(Vector2 p) {
    _finger = p;
    _down = true;
    Send({InputEvent::Kind::PointerDown, p, KeyCode::None});
}

void AutoPlayer::MoveTo(Vector2 p) {
    _finger = p;
    Send({InputEvent::Kind::PointerMove, p, KeyCode::None});
}

void AutoPlayer::Lift() {
    if (!_down) return;
    _down = false;
    Send({InputEvent::Kind::PointerUp, _finger, KeyCode::None});
}

bool AutoPlayer::Ready() {
    if (_wait < reactionFrames) {
        ++_wait;
        return false;
    }
    _wait = 0;
    return true;
}

void AutoPlayer::Update() {
    // An advert card in a window waits for its close button: pressed a moment after it is offered,
    // as a person reads the card first. Headless the advert closes by itself.
    if (auto card = Engine::Sdk::AdvertCard::Current()) {
        const Backend* backend = Runtime::backend();
        if (backend && !backend->headless() &&
            Time::unscaledTimeAsDouble() - card->openedAt >= card->countdown + CardReadSeconds) {
            Lift();
            Engine::Sdk::AdvertCard::PressClose();
            return;
        }
    }
    // Nothing can be touched under an advert (the booster's too) or the loading overlay.
    if (AdsManager* ads = AdsManager::instance.get();
        AdsManager::LoadingActive() || Engine::Sdk::AdvertCard::Current() ||
        (ads && (ads->ShowingInterstitial() || ads->ShowingRewardAd() || ads->ShowingAppOpenAd()))) {
        Lift();
        return;
    }
    // The privacy policy on the loading bar: accept it.
    if (MainLoading* bar = MainLoading::TryGetInstance())
        if (GameObject* policy = bar->_policy.get(); policy && policy->activeInHierarchy()) {
            if (Ready())
                if (Button* accept = ActiveButton(policy->transform(), "AcceptButton")) accept->onClick();
            return;
        }
    Zarn::View::Controller* top = Zarn::View::Manager::TopController();
    auto* game = dynamic_cast<GameplayController*>(top);
    if (!game) {
        Lift();
        if (!top) return;
        // The chat bubble waits for a tap anywhere once its prompt shows.
        if (top->SceneName() == "ChatBox") {
            if (Transform* prompt = top->transform()->Find("Canvas/Content/TapToContinue");
                prompt && prompt->gameObject()->activeInHierarchy() && Ready()) {
                Press(restPoint);  // lifted on the next frame
            }
            return;
        }
        // A popup or a level-complete screen in the way: confirm it, taking a free item.
        if (!Ready()) return;
        for (const char* name : {"OkButton", "GetFree", "Free", "NextButton", "NoThanks", "LoseIt"})
            if (Button* b = ActiveButton(top->transform(), name)) {
                b->onClick();
                return;
            }
        return;
    }
    if (_tapHome) {
        _tapHome = false;
        Lift();
        return;
    }
    if (IHomeControl* home = game->_home.get(); home && home->gameObject()->activeInHierarchy()) {
        if (Ready()) {
            Press(restPoint);
            _tapHome = true;
        }
        return;
    }
    CmBehavior* current = game->LinkCmBehavior().Current();
    if (game->LinkCmBehavior().isComplete() || !current) {
        Lift();
        return;
    }
    if (auto* line = dynamic_cast<CmFollowPath*>(current)) PlayLine(*line);
    if (auto* segment = dynamic_cast<CmFollowFinger*>(current)) PlaySegment(*game, *segment);
}

void AutoPlayer::PlayLine(CmFollowPath& step) {
    using S = CmFollowPath::CmState;
    _planned = nullptr;
    _sweep.clear();
    switch (step.State()) {
        case S::Up:
            if (!_down && Ready()) Press(restPoint);
            break;
        case S::MovingDown:
        case S::Down:
            // Lift a moment after the pencil has reached the end, within its grace: a perfect line.
            if (!step.CanEndPath()) {
                _liftWait = 0;
            } else if (++_liftWait > liftFrames) {
                _liftWait = 0;
                Lift();
            }
            break;
        default:
            _liftWait = 0;
            Lift();
            break;
    }
}

void AutoPlayer::PlanSweep(CmFollowFinger& step) {
    _planned = &step;
    _sweep.clear();
    _next = 0;
    SegmentFillTexture* segment = step.Segment();
    PaintManager* pm = segment ? segment->paintManager() : nullptr;
    if (!pm) return;
    const Vector3 c = pm->transform()->position();
    // A surface seeded from its cover takes the cover's size.
    const int w = pm->width > 0 ? pm->width : pm->sourceTexture ? pm->sourceTexture->width() : 0;
    const int h = pm->height > 0 ? pm->height : pm->sourceTexture ? pm->sourceTexture->height() : 0;
    if (w <= 0 || h <= 0 || pm->pixelsPerUnit <= 0) return;
    const float halfW = std::max(0.0f, w / pm->pixelsPerUnit * 0.5f - SweepMargin);
    const float halfH = std::max(0.0f, h / pm->pixelsPerUnit * 0.5f - SweepMargin);
    // At most as many rows as a finger could ever sweep: on a surface too large for the spacing
    // to add to its coordinates the rows would never end.
    bool leftToRight = true;
    int rows = 0;
    for (float y = c.y - halfH; y <= c.y + halfH && rows < MaxSweepRows; y += SweepRowSpacing, ++rows) {
        _sweep.push_back({leftToRight ? c.x - halfW : c.x + halfW, y});
        _sweep.push_back({leftToRight ? c.x + halfW : c.x - halfW, y});
        leftToRight = !leftToRight;
    }
}

void AutoPlayer::PlaySegment(GameplayController& controller, CmFollowFinger& step) {
    using S = CmFollowFinger::CmState;
    switch (step.State()) {
        case S::WaitForPickColor: {
            Lift();
            // A new segment: forget the last sweep (a new step may reuse a freed step's address).
            _planned = nullptr;
            _sweep.clear();
            PalettePicker* palette = controller.Palette();
            SegmentFillTexture* segment = step.Segment();
            if (!palette || !segment || !palette->gameObject()->activeInHierarchy() || !Ready()) return;
            const auto& patterns = segment->Patterns();
            for (size_t i = 0; i < patterns.size(); ++i)
                if (!patterns[i].requireAd2Unlock) {
                    palette->OnClickColor(static_cast<int>(i));
                    break;
                }
            return;
        }
        case S::Painting: {
            if (Button* confirm = controller.CompleteSegmentButton();
                confirm && confirm->gameObject()->activeInHierarchy()) {
                Lift();
                if (Ready()) confirm->onClick();
                return;
            }
            if (_planned != &step || _sweep.empty()) PlanSweep(step);
            if (_sweep.empty()) return;
            if (!_down) {
                Press(restPoint);
                return;
            }
            PencilControl* pencil = PencilControl::Instance();
            PencilFollowFinger* wiring = pencil ? pencil->FollowFinger() : nullptr;
            if (!pencil || !wiring || wiring->Speed() <= 0) return;
            const Vector3 p = pencil->transform()->position();
            Vector2 delta = _sweep[_next] - Vector2(p.x, p.y);
            if (delta.magnitude() < ReachedDistance) {
                _next = (_next + 1) % _sweep.size();
                delta = _sweep[_next] - Vector2(p.x, p.y);
            }
            // The finger moves so that the pencil heads for the target: the colouring step turns
            // a finger movement of n pixels per physics step into a pencil speed of
            // n / 100 x Speed, so a pencil speed v needs v x 100 / Speed pixels per step. The
            // finger never moves faster than MaxFingerSpeed, whatever the pencil could do.
            const float stepTime = Time::fixedDeltaTime();
            const float distance = delta.magnitude();
            const float speed = std::min(distance / stepTime, wiring->MaxSpeed());
            float pixelsPerSecond = speed * 100.0f / wiring->Speed() / stepTime;
            pixelsPerSecond = std::min(pixelsPerSecond, MaxFingerSpeed);
            const Vector2 direction = distance > 0 ? delta / distance : Vector2{};
            const Vector2 next = _finger + direction * (pixelsPerSecond * Time::unscaledDeltaTime());
            // A finger about to reach the screen's edge or its controls lifts and starts again
            // from the middle, as a person would.
            if (next.x < FingerArea.xMin() || next.x > FingerArea.xMax() || next.y < FingerArea.yMin() ||
                next.y > FingerArea.yMax()) {
                Lift();
                return;
            }
            MoveTo(next);
            return;
        }
        default: Lift(); return;
    }
}

}  // namespace App
