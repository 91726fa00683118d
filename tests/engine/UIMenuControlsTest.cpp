// The controls the menu screens lean on: option icons, a placeholder and the empty choice of
// the dropdown, its overridable press, list and blocker, the event system's selection, drawn
// sprites and the named colour close of rich text.
#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Input, the event system, the sprite library and the screen size are shared by the whole process,
// so they are reset around each test.
class UIMenuControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
        SpriteLibrary::Clear();
        // Set before the canvas is made. The taps in the tests are points on this 540 by 960
        // screen.
        Screen::Set(540, 960);
        canvas = Widgets::CreateCanvas("Canvas");
    }
    void TearDown() override {
        World::Reset();
        Input::Reset();
        EventSystem::Reset();
        // The registered draw functions capture local variables of a test by reference and must
        // not outlive it.
        SpriteLibrary::Clear();
    }
    Object* Root() { return canvas->gameObject(); }
    // Queues the event, begins a frame so that it becomes current input, then lets the UI handle
    // it. The order matters: the UI would otherwise look before the event has arrived.
    void Pointer(PointerPhase phase, glm::vec2 p) {
        Input::Queue({0, phase, p});
        Input::BeginFrame();
        UISystem::Get().ProcessInput();
    }
    // Down and up arrive in separate frames at the same point, which makes a click.
    void Tap(glm::vec2 p) {
        Pointer(PointerPhase::Down, p);
        Pointer(PointerPhase::Up, p);
    }
    Dropdown* PlacedDropdown(Dropdown* d) {
        // Covers x from 50 to 410 and y from 600 to 672, so a tap at (100, 630) hits it and one at
        // (500, 100) does not.
        d->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {50, 600}, {360, 72});
        return d;
    }
    Canvas* canvas = nullptr;
};

// A dropdown that can be locked, as a daily-challenge slot is.
class LockableDropdown : public Dropdown {
public:
    bool locked = false;
    int refusedPresses = 0;
    int listsMade = 0;
    int blockersMade = 0;
    // A refused press is counted and not passed on, so the base class never gets to open its list.
    void OnPointerClick(PointerEventData& data) override {
        if (locked) {
            ++refusedPresses;
            return;
        }
        Dropdown::OnPointerClick(data);
    }

protected:
    // Counts the call and leaves the work to the base class, which shows that opening goes through
    // this override.
    Object* CreateDropdownList(Object* root, const glm::vec2& low, const glm::vec2& high) override {
        ++listsMade;
        return Dropdown::CreateDropdownList(root, low, high);
    }
    Object* CreateBlocker(Object* root) override {
        ++blockersMade;
        return Dropdown::CreateBlocker(root);
    }
};

} // namespace

// WCAG contrast of two opaque colours.
float Contrast(const glm::vec4& a, const glm::vec4& b) {
    // Relative luminance: each channel is converted from sRGB to linear light, then weighted by
    // how bright the eye sees it. Alpha is ignored, hence opaque colours only.
    auto lum = [](const glm::vec4& c) {
        auto f = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * f(c.r) + 0.7152f * f(c.g) + 0.0722f * f(c.b);
    };
    const float la = lum(a), lb = lum(b);
    // The lighter colour is always on top, so the order of the arguments does not matter. The
    // ratio runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(RichTextTest, GreenCanBeReadOnTheDarkCards) {
    glm::vec4 green;
    // An ASSERT, since green is uninitialised and meaningless if the name is not recognised.
    ASSERT_TRUE(TextLayout::ParseColor("green", green));
    // The theme's card colour and the lighter card of the menus.
    for (const glm::vec4& card : {UITheme().panel, glm::vec4(0x2E / 255.0f, 0x38 / 255.0f, 0x58 / 255.0f, 1.0f)}) {
        // 4.5 is the WCAG AA minimum for text of normal size.
        EXPECT_GE(Contrast(green, card), 4.5f);
    }
    // Contrast alone could be met by white, so the colour must also remain recognisably green.
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
}

TEST(RichTextTest, NamedColourCloseEndsTheColour) {
    const glm::vec4 white{1.0f};
    glm::vec4 green;
    ASSERT_TRUE(TextLayout::ParseColor("green", green));
    const auto spans = TextLayout::Parse("<color=green>Cleared!</color=green> again", white, false, true);
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, "Cleared!");
    EXPECT_EQ(spans[0].color, green);
    EXPECT_EQ(spans[1].text, " again");
    EXPECT_EQ(spans[1].color, white);
    // With no colour open, the tag is only text.
    const auto plain = TextLayout::Parse("a</color=green>", white, false, true);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "a</color=green>");
}

TEST_F(UIMenuControlsTest, EmptyChoiceIsSetQuietlyAndLeavingItIsAChange) {
    Dropdown* d = PlacedDropdown(Widgets::CreateDropdown(Root(), "slot", {"Gun", "Ice"}));
    Object* placeholder = Widgets::CreateRect(d->gameObject(), "Plus")->gameObject();
    d->SetPlaceholder(placeholder);
    std::vector<int> changes;
    d->ValueChanged.Subscribe([&](int v) { changes.push_back(v); });

    // The first option is chosen from the start, so the placeholder is hidden until the value
    // becomes -1.
    EXPECT_FALSE(placeholder->ActiveSelf());
    d->SetValueWithoutNotify(-1);
    EXPECT_EQ(d->Value(), -1);
    EXPECT_TRUE(placeholder->ActiveSelf());
    EXPECT_TRUE(changes.empty());
    // The first option of an empty slot is a change.
    d->SetValue(0);
    EXPECT_EQ(changes, (std::vector<int>{0}));
    EXPECT_FALSE(placeholder->ActiveSelf());
    // Choosing the current value again notifies nobody.
    d->SetValue(0);
    EXPECT_EQ(changes.size(), 1u);
    // Far past the end is the last option; anything negative is nothing chosen.
    d->SetValue(9);
    d->SetValue(-5);
    EXPECT_EQ(changes, (std::vector<int>{0, 1, -1}));
    // New options keep the empty choice.
    d->SetOptions({"Tesla"});
    EXPECT_EQ(d->Value(), -1);
}

TEST_F(UIMenuControlsTest, OptionIconsShowInTheCaptionAndTheRows) {
    Dropdown* d = PlacedDropdown(Widgets::CreateDropdown(Root(), "slot", {}));
    RectTransform* captionRt = Widgets::CreateRect(d->gameObject(), "CaptionIcon");
    auto* caption = captionRt->gameObject()->AddComponent<Image>();
    d->SetCaptionImage(caption);
    // The first option is current, so its icon must reach the caption without a call to SetValue.
    d->SetOptionData({{"Gun", "Icons/Towers/MachineGunTower"}, {"Plain", ""}});
    EXPECT_EQ(caption->Sprite(), "Icons/Towers/MachineGunTower");
    EXPECT_TRUE(caption->Enabled());
    d->SetValue(1);
    // An option without a picture switches the image off rather than leaving the previous icon on
    // show.
    EXPECT_FALSE(caption->Enabled());

    d->Show();
    ASSERT_TRUE(d->IsExpanded());
    Object* first = d->List()->FindChild("Item 0");
    Object* second = d->List()->FindChild("Item 1");
    // Both rows are dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Object* icon = first->FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<Image>()->Sprite(), "Icons/Towers/MachineGunTower");
    // A row without a picture gets no icon child at all.
    EXPECT_EQ(second->FindChild("Icon"), nullptr);
}

TEST_F(UIMenuControlsTest, SubclassTakesOverPressListAndBlocker) {
    // Built by hand because the widget helper returns a plain Dropdown, and this test needs the
    // subclass on the object.
    Object* o = Widgets::CreatePanel(Root(), "slot", glm::vec4(1.0f), 8.0f)->gameObject();
    o->GetComponent<RectTransform>()->Place({0, 0}, {50, 600}, {360, 72});
    auto* d = o->AddComponent<LockableDropdown>();
    d->SetOptions({"Gun", "Ice"});
    d->locked = true;
    // The press reaches the override, which counts it. The list must stay closed.
    Tap({100, 630});
    EXPECT_EQ(d->refusedPresses, 1);
    EXPECT_FALSE(d->IsExpanded());
    d->locked = false;
    Tap({100, 630});
    EXPECT_TRUE(d->IsExpanded());
    EXPECT_EQ(d->listsMade, 1);
    EXPECT_EQ(d->blockersMade, 1);
    // The blocker made by the override still closes the list.
    Tap({500, 100});
    EXPECT_FALSE(d->IsExpanded());
}

TEST_F(UIMenuControlsTest, SelectionFollowsThePressedControl) {
    Image* bubble = Widgets::CreatePanel(Root(), "Bubble", glm::vec4(1.0f), 8.0f);
    bubble->rectTransform()->Place({0, 0}, {0, 0}, {300, 300});
    Button* buy = Widgets::CreateButton(bubble->gameObject(), "Buy", "Buy", {200, 80});
    // Placed within the bubble, which sits at the screen's origin, so the button covers x from 20
    // to 220 and y from 20 to 100. The tap at (60, 50) hits it.
    buy->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {20, 20}, {200, 80});
    Button* outside = Widgets::CreateButton(Root(), "Other", "Other", {200, 80});
    outside->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {300, 700}, {200, 80});

    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
    Tap({60, 50});
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), buy->gameObject());
    // The selected object is the button, a child of the bubble: being inside covers descendants.
    EXPECT_TRUE(EventSystem::IsSelectionInside(bubble->gameObject()));
    Tap({350, 720});
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), outside->gameObject());
    EXPECT_FALSE(EventSystem::IsSelectionInside(bubble->gameObject()));
    // A touch on the bubble's plain background hits no control: nothing is selected.
    Tap({250, 250});
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
    EXPECT_FALSE(EventSystem::IsSelectionInside(bubble->gameObject()));
    // A hidden selection reads as none.
    Tap({60, 50});
    // Hides the selected button through its parent. No tap follows, so the selection has to be
    // checked against visibility when it is read.
    bubble->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
}

TEST_F(UIMenuControlsTest, SpritesAreDrawnByNameOrLongestPrefix) {
    std::vector<std::string> drawn;
    SpriteLibrary::RegisterPrefix("Icons/", [&](UIPainter&, const UIRect&, const glm::vec4&, const std::string& n) {
        drawn.push_back("icons:" + n);
    });
    SpriteLibrary::RegisterPrefix("Icons/Towers/", [&](UIPainter&, const UIRect&, const glm::vec4&, const std::string& n) {
        drawn.push_back("towers:" + n);
    });
    // This name also matches both prefixes above, and the exact registration must win.
    SpriteLibrary::Register("Icons/Towers/IceTower", [&](UIPainter&, const UIRect&, const glm::vec4&, const std::string& n) {
        drawn.push_back("ice:" + n);
    });
    std::vector<std::string> warnings;
    // The sink captures the local list of warnings, so it has to be removed before the test ends.
    const int sink = Debug::AddSink([&](Debug::Level level, const std::string& m) {
        if (level == Debug::Level::Warning) warnings.push_back(m);
    });
    UIFonts fonts;
    UIPainter painter(nullptr, fonts, 960.0f);
    const UIRect r{{0, 0}, {10, 10}};
    // In turn these test an exact name, the longer of two matching prefixes, the shorter prefix,
    // and a name nothing matches, drawn twice to see whether it is reported twice.
    for (const char* name : {"Icons/Towers/IceTower", "Icons/Towers/LaserTower", "Icons/Coin", "Levels/Forest", "Levels/Forest"}) {
        SpriteLibrary::Draw(painter, r, glm::vec4(1.0f), name);
    }
    Debug::RemoveSink(sink);
    EXPECT_EQ(drawn, (std::vector<std::string>{"ice:Icons/Towers/IceTower", "towers:Icons/Towers/LaserTower", "icons:Icons/Coin"}));
    // Any name under a registered prefix counts as present, even one that was never drawn.
    EXPECT_TRUE(SpriteLibrary::Has("Icons/Anything"));
    EXPECT_FALSE(SpriteLibrary::Has("Levels/Forest"));
    // A missing picture is reported once, however often it is drawn.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Levels/Forest"), std::string::npos);
}
