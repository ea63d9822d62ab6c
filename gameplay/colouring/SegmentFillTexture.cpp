/*
 * Manages a segment's cover, fill display and fill test. Start keeps the authored cover and hands
 * its renderer over to the live paint surface; ActiveSegment enables painting, and
 * ActiveFillTexture shows the pick and starts the test. Each measured average goes through
 * CaculatorColor, which completes the segment at the threshold. DeActiveSegment undoes all this
 * and lays a fresh cover for another run.
 */
#include "gameplay/colouring/SegmentFillTexture.h"

#include "gameplay/lines/Const.h"
#include "gameplay/lines/Utilities.h"

using namespace Engine;

namespace {
// The pattern's texture repeated over the segment's shape, so the display stays inside it.
std::shared_ptr<Sprite> ShapedPattern(const Sprite& cover, const Sprite& pattern) {
    const Texture2D& mask = *cover.texture;
    const Texture2D& tile = *pattern.texture;
    auto tex = std::make_shared<Texture2D>(mask.width(), mask.height());
    tex->name = pattern.name;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // The pattern tiles by remainder: with a tile 64 wide, x = 70 reads column 6.
            Color32 c = tile.GetPixel32(x % tile.width(), y % tile.height());
            // The alphas are multiplied, so 200 under a mask of 128 gives 100, and nothing shows
            // where the cover is transparent.
            c.a = static_cast<uint8_t>(c.a * mask.GetPixel32(x, y).a / 255);
            tex->SetPixel32(x, y, c);
        }
    }
    tex->Apply();
    auto s = Sprite::Create(tex, cover.rect, cover.pivot, cover.pixelsPerUnit);
    s->name = tex->name;
    return s;
}

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void SegmentFillTexture::Start() {
    PaintManager* pm = _paintManager.get();
    SpriteRenderer* cover = _textureErase.get();
    if (!pm || !cover || !cover->sprite) {
        Debug::LogError("SegmentFillTexture: " + gameObject()->name() + " has no cover or paint surface");
        return;
    }
    // Saved before the renderer's sprite is replaced below; each later fresh cover is made from
    // it.
    _coverSprite = cover->sprite;
    pm->Init();
    AddCoverLayer();
    // The target colour is white with the share left unpainted as alpha: a _ratioToFill of 0.8
    // gives 0.2.
    _fillColor = Color(1, 1, 1, 1 - _ratioToFill);
    pm->Render();
    // The renderer shows the live paint surface from now on.
    cover->sprite = pm->resultSprite();
}

void SegmentFillTexture::AddCoverLayer() {
    PaintManager* pm = _paintManager.get();
    _currentLayer = pm->AddLayer(Const::PaintLayer, _coverSprite->texture);
    // The new layer is added before the one at index 0 goes, so the surface is never without a
    // layer.
    pm->RemoveLayer(0);
}

void SegmentFillTexture::ActiveSegment() {
    Show(_goDisplay, true);
    if (SpriteRenderer* cover = _textureErase.get()) cover->SetEnabled(true);
    if (PaintManager* pm = _paintManager.get()) pm->SetEnabled(true);
    Show(_notiPaint, true);
    onActiveSegment.Invoke(this);
}

void SegmentFillTexture::ActiveFillTexture(const Pattern& pattern) {
    Show(_goDisplay, true);
    if (SpriteRenderer* r = _textureDisplay.get()) r->color = pattern.color;
    if (SpriteRenderer* r = _patternDisplay.get())
        r->sprite = pattern.texture && pattern.texture->texture && _coverSprite
                        ? ShapedPattern(*_coverSprite, *pattern.texture)
                        : nullptr;
    Show(_notiPaint, false);
    // Ends an earlier test first, so two calculators never report to the same segment.
    StopFillTest();
    _fillTest = StartCoroutine(FillTest());
}

Routine SegmentFillTexture::FillTest() {
    // Measuring starts a second after the pick.
    co_await WaitForSeconds(1.0f);
    auto* calc = gameObject()->AddComponent<Engine::AverageColorCalculator>();
    calc->skipTransparentPixels = true;
    calc->paintManager = _paintManager;
    calc->OnAverageColorCalculated += [this](Color c) { CaculatorColor(c); };
    _averageColorCalculator = calc;
}

void SegmentFillTexture::CaculatorColor(Color color) {
    float ratio = Utilities::InverseLerpColor(Color(1, 1, 1, 1), _fillColor, color);
    _ratioFilling = ratio;
    if (ratio >= _ratioToFill) CompleteSegment();
}

void SegmentFillTexture::CompleteSegment() {
    _isDone = true;
    // Listeners run before the test stops, because stopping it resets _ratioFilling to 0.
    // Afterwards _isDone is what records completion.
    onCompleteSegment.Invoke(this);
    StopFillTest();
}

void SegmentFillTexture::CancelCaculationAverageColor() {
    if (Engine::AverageColorCalculator* calc = _averageColorCalculator.get()) {
        // Handlers are cleared before the calculator is destroyed, so no late result reaches this
        // segment.
        calc->OnAverageColorCalculated.Clear();
        Object::Destroy(calc);
        _averageColorCalculator.reset();
        _ratioFilling = 0;
    }
}

void SegmentFillTexture::StopFillTest() {
    // Stopping the coroutine covers a test still in its delay; the call below covers one whose
    // calculator already exists.
    if (_fillTest) StopCoroutine(_fillTest);
    _fillTest = {};
    CancelCaculationAverageColor();
}

void SegmentFillTexture::DeActiveSegment() {
    if (SpriteRenderer* cover = _textureErase.get()) cover->SetEnabled(false);
    Show(_goDisplay, false);
    Show(_notiPaint, false);
    _isDone = false;
    StopFillTest();
    PaintManager* pm = _paintManager.get();
    // A segment whose Start ended early has no layer or saved cover, so there is nothing to renew.
    if (_currentLayer && pm && _coverSprite) {
        AddCoverLayer();
        pm->Render();
    }
    // Disabled after the render, so the fresh cover is already drawn when the segment is next
    // activated.
    if (pm) pm->SetEnabled(false);
}
