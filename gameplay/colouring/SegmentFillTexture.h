#pragma once
// One region of a stage picture that the player colours: its palette, the cover that the
// pencil paints away, the fill display under it (the picked colour and texture) and the test
// that decides, from the average colour of the cover, when enough of it has been painted.
#include <memory>
#include <vector>

#include "gameplay/lines/PaintableObject.h"
#include "gameplay/lines/Pattern.h"
#include "platform/paint.h"
#include "platform/render/SpriteRenderer.h"

class SegmentFillTexture : public PaintableObject {
public:
    // Set in the stage template.
    std::vector<Pattern> _patterns;
    Engine::Ref<Engine::GameObject> _goDisplay;
    Engine::Ref<Engine::SpriteRenderer> _textureErase;
    Engine::Ref<Engine::SpriteRenderer> _textureDisplay;
    Engine::Ref<Engine::SpriteRenderer> _patternDisplay;
    Engine::Ref<Engine::PaintManager> _paintManager;
    float _ratioToFill = 0.0f;
    Engine::Ref<Engine::GameObject> _notiPaint;
    Engine::Vector3 _pencilAppearPos{};
    float _pencilEulerAngle = 0.0f;
    Engine::Vector3 _praiseLocalPos{};
    bool _canShowAd = true;
    Engine::Ref<Engine::GameObject> _edgeBound;
    // 1-based position in the stage, given by the stage root when it starts.
    int segmentStep = 0;

    Engine::Action<SegmentFillTexture*> onActiveSegment;
    Engine::Action<SegmentFillTexture*> onCompleteSegment;

    std::vector<Pattern>& Patterns() { return _patterns; }
    const std::vector<Pattern>& Patterns() const { return _patterns; }
    Engine::GameObject* GoDisplay() const { return _goDisplay.get(); }
    Engine::SpriteRenderer* TextureErase() const { return _textureErase.get(); }
    Engine::SpriteRenderer* TexDisplay() const { return _textureDisplay.get(); }
    Engine::SpriteRenderer* PatterDisplay() const { return _patternDisplay.get(); }
    Engine::PaintManager* paintManager() const { return _paintManager.get(); }
    Engine::GameObject* NotiPaint() const { return _notiPaint.get(); }
    Engine::Vector3 PencilAppearPos() const { return _pencilAppearPos; }
    float PencilEulerAngle() const { return _pencilEulerAngle; }
    Engine::Vector3 PraiseLocalPos() const { return _praiseLocalPos; }
    bool CanShowAd() const { return _canShowAd; }
    void SetCanShowAd(bool on) { _canShowAd = on; }
    Engine::GameObject* EdgeBound() const { return _edgeBound.get(); }
    bool IsDone() const { return _isDone; }
    float RatioFilling() const { return _ratioFilling; }
    Engine::Color FillColor() const { return _fillColor; }
    Engine::PaintLayer* CurrentLayer() const { return _currentLayer.get(); }
    Engine::AverageColorCalculator* AverageColorCalculator() const { return _averageColorCalculator.get(); }

    // The cover and its paint surface: a fresh cover layer; the fill colour from the threshold.
    void Start() override;

    // Shows the cover, the fill display and the paint hint and enables painting.
    void ActiveSegment();
    // Shows the picked pattern under the cover and starts the fill test.
    void ActiveFillTexture(const Pattern& pattern);
    // The fill test's handler of a measured average colour of the cover.
    void CaculatorColor(Engine::Color color);
    void CompleteSegment();
    void CancelCaculationAverageColor();
    // Back to inactive with a fresh cover.
    void DeActiveSegment();

private:
    Engine::Routine FillTest();
    void StopFillTest();
    void AddCoverLayer();

    Engine::Ref<Engine::AverageColorCalculator> _averageColorCalculator;
    bool _isDone = false;
    float _ratioFilling = 0.0f;
    std::shared_ptr<Engine::PaintLayer> _currentLayer;
    Engine::Color _fillColor;
    // The authored cover: the renderer shows the paint surface once the segment has started.
    std::shared_ptr<Engine::Sprite> _coverSprite;
    Engine::Coroutine _fillTest;
};
