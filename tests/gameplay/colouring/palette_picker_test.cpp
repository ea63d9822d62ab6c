// The palette: shown only when its slots match the segment's patterns, its badges and
// swatches, and picks, free or through a rewarded advert.
#include <gtest/gtest.h>

#include "framework/core/MMEventManager.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "platform/ui/RectTransform.h"
#include "tests/gameplay/stages/StageTestKit.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// Listens for as long as it is in scope: the constructor registers this object and the destructor
// removes it. Tests create it before the click whose pick they want to see.
struct PickRecorder : MMEventListener<SegmentFillTextureEvent> {
    std::vector<int> picks;
    PickRecorder() { MMEventManager::AddListener<SegmentFillTextureEvent>(this); }
    ~PickRecorder() override { MMEventManager::RemoveListener<SegmentFillTextureEvent>(this); }
    void OnMMEvent(SegmentFillTextureEvent e) override {
        // The name is tested before the cast because other events, such as InitSegment, reach this
        // listener too, and any_cast throws when the sender does not hold an int.
        if (e.name == SegmentFillTextureEvent::PickPattern) picks.push_back(std::any_cast<int>(e.sender));
    }
};

class PalettePickerTest : public EngineTesting::EngineTest {
protected:
    // Builds a palette whose five lists run in parallel: index i means the same slot in each of
    // them. The slot count is what the palette compares with the segment's pattern count. No
    // segment event may be triggered before the frame at the end, as the palette subscribes there.
    PalettePicker* MakePalette(int slots) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Palette");
        auto* p = go->AddComponent<PalettePicker>();
        for (int i = 0; i < slots; ++i) {
            GameObject* slot = GameObject::CreateWith<RectTransform>("Slot", go->transform());
            p->_displayColor.push_back(slot->AddComponent<Image>());
            p->_displayTexture.push_back(GameObject::CreateWith<RectTransform>("Tex", slot->transform())->AddComponent<Image>());
            p->_adIcons.push_back(GameObject::CreateWith<RectTransform>("Ad", slot->transform()));
            p->_freeIcons.push_back(GameObject::CreateWith<RectTransform>("Free", slot->transform()));
            p->_handTuts.push_back(GameObject::CreateWith<RectTransform>("Hand", slot->transform()));
        }
        Frames(1);  // Start: subscribes and hides itself
        return p;
    }
    // Edits the patterns in place so that each badge has exactly one owner: 0 the hand, 2 the free
    // icon and the texture, 3 the advert lock. Patterns 1 and 4 stay plain.
    SegmentFillTexture* MakeSegment() {
        GameManager* gm = StageTestKit::Instantiate(StageTestKit::Stage({{0, 0, 1}}));
        Frames(1);
        SegmentFillTexture* seg = gm->SegmentFillColors().front();
        auto& p = seg->Patterns();
        p[2].texture = Sprite::FromTexture(std::make_shared<Texture2D>(4, 4));
        p[2].showFreeIcon = true;
        p[3].requireAd2Unlock = true;
        p[0].showHandTut = true;
        return seg;
    }
};

TEST_F(PalettePickerTest, PaletteOfAnotherSizeStaysHidden) {
    PalettePicker* palette = MakePalette(4);
    SegmentFillTexture* seg = MakeSegment();  // five patterns
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::InitSegment, seg);
    EXPECT_TRUE(log.Contains(LogType::Error, "Color palette not match. Check..."));
    EXPECT_FALSE(palette->gameObject()->activeSelf());
}

TEST_F(PalettePickerTest, ShowsSwatchesAndBadgesOfTheSegment) {
    PalettePicker* palette = MakePalette(5);
    // Hidden, yet it must still react to InitSegment below, so its subscription has to survive
    // deactivation.
    EXPECT_FALSE(palette->gameObject()->activeSelf());
    SegmentFillTexture* seg = MakeSegment();
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::InitSegment, seg);
    ASSERT_TRUE(palette->gameObject()->activeSelf());
    EXPECT_EQ(palette->Segment(), seg);
    EXPECT_EQ(palette->_displayColor[1]->color, Color(0, 1, 0, 1));
    EXPECT_EQ(palette->_displayTexture[2]->color, Color::white());  // textured: texture over white
    EXPECT_EQ(palette->_displayTexture[2]->sprite, seg->Patterns()[2].texture);
    EXPECT_EQ(palette->_displayTexture[1]->color, Color::clear());  // plain: only the colour
    // Runs over all slots so that a badge lit on the wrong one fails as well as a missing one.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(palette->_adIcons[i]->activeSelf(), i == 3) << i;
        EXPECT_EQ(palette->_freeIcons[i]->activeSelf(), i == 2) << i;
        EXPECT_EQ(palette->_handTuts[i]->activeSelf(), i == 0) << i;
    }
}

TEST_F(PalettePickerTest, ClickBeforeAnySegmentIsLogged) {
    PalettePicker* palette = MakePalette(5);
    PickRecorder recorder;
    // With no segment there is no pattern to look up, so the click ends in a logged error and
    // raises no pick.
    palette->OnClickColor(0);
    EXPECT_TRUE(log.Contains(LogType::Error, "segment not init"));
    EXPECT_TRUE(recorder.picks.empty());
}

TEST_F(PalettePickerTest, LockedPatternIsPickedOnlyAfterAFinishedAdvert) {
    PalettePicker* palette = MakePalette(5);
    SegmentFillTexture* seg = MakeSegment();
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::InitSegment, seg);
    PickRecorder recorder;
    bool finished = false;
    int adverts = 0;
    // Stands in for the advert and reports back before returning, so results can be checked right
    // after the click. finished is captured by reference: changing it later changes the next
    // outcome.
    PalettePicker::RequestRewarded = [&](std::function<void(bool)> done) {
        ++adverts;
        done(finished);
    };

    // An unfinished advert changes nothing: no pick, the lock stays, and the palette remains open
    // for another try.
    palette->OnClickColor(3);
    EXPECT_EQ(adverts, 1);
    EXPECT_TRUE(recorder.picks.empty());
    EXPECT_TRUE(seg->Patterns()[3].requireAd2Unlock);
    EXPECT_TRUE(palette->gameObject()->activeSelf());

    finished = true;
    palette->OnClickColor(3);
    EXPECT_EQ(recorder.picks, std::vector<int>{3});
    // The lock is cleared on the segment's own pattern, which is why it stays cleared when the
    // palette is opened again.
    EXPECT_FALSE(seg->Patterns()[3].requireAd2Unlock);
    EXPECT_FALSE(palette->gameObject()->activeSelf());

    // Unlocked for good: the next time the palette opens the badge is gone and no advert runs.
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::InitSegment, seg);
    EXPECT_FALSE(palette->_adIcons[3]->activeSelf());
    palette->OnClickColor(3);
    // Still 2, one from each earlier click; the third click reached the pick without a request.
    EXPECT_EQ(adverts, 2);
    EXPECT_EQ(recorder.picks, (std::vector<int>{3, 3}));
}

TEST_F(PalettePickerTest, FreePatternIsPickedAtOnce) {
    PalettePicker* palette = MakePalette(5);
    SegmentFillTexture* seg = MakeSegment();
    SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::InitSegment, seg);
    PickRecorder recorder;
    palette->OnClickColor(1);
    EXPECT_EQ(recorder.picks, std::vector<int>{1});
    // The pick itself carries only an index, so the event's segment tells listeners which segment
    // it belongs to.
    EXPECT_EQ(SegmentFillTextureEvent::e.segment.get(), seg);
}

}  // namespace
