#include "engine/Resources.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

#include "support/Allocations.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>

#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
        Screen::Set(540, 960);
        canvas = Widgets::CreateCanvas("Canvas");
    }
    void TearDown() override {
        World::Reset();
        Input::Reset();
        EventSystem::Reset();
        Screen::Set(540, 960);
    }
    Object* Root() { return canvas->gameObject(); }
    Image* Box(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color = glm::vec4(1)) {
        Image* img = Widgets::CreatePanel(parent, name, color, 0.0f);
        img->rectTransform()->Place({0.0f, 0.0f}, pos, size);
        return img;
    }
    // One frame of pointer 0: the events are applied, then the UI handles them.
    void Pointer(PointerPhase phase, glm::vec2 p) {
        Input::Queue({0, phase, p});
        Input::BeginFrame();
        UISystem::Get().ProcessInput();
    }
    void Tap(glm::vec2 p) {
        Pointer(PointerPhase::Down, p);
        Pointer(PointerPhase::Up, p);
    }
    std::vector<std::string> HitNames(glm::vec2 p) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(p, hits);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.gameObject->Name());
        return names;
    }
    Canvas* canvas = nullptr;
};

TEST_F(UITest, RectanglesFollowAnchorsPivotsAndTheWindowScale) {
    struct Case {
        int screenW, screenH;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UIRect expected; // pixels
    };
    const Case cases[] = {
        // Fixed size at the centre.
        {540, 960, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{220, 455}, {320, 505}}},
        // Hung from the top-right corner by its own top-right corner.
        {540, 960, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{430, 890}, {530, 940}}},
        // Stretched with insets.
        {540, 960, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {{20, 30}, {520, 930}}},
        // A window twice as high doubles every unit.
        {1080, 1920, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}, {{460, 910}, {660, 1010}}},
        // A wider window keeps the unit but shows more of it.
        {1080, 960, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}, {{0, 430}, {100, 530}}},
    };
    for (const auto& c : cases) {
        Screen::Set(c.screenW, c.screenH);
        RectTransform* rt = Widgets::CreateRect(Root(), "r");
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.sizeDelta);
        UIRect r = rt->ScreenRect();
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f);
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f);
    }
}

TEST_F(UITest, ScaleShrinksAroundThePivotAndReachesChildren) {
    Image* parent = Box(Root(), "p", {100, 100}, {200, 200});
    parent->rectTransform()->SetPivot({0.5f, 0.5f});
    parent->rectTransform()->SetAnchoredPosition({200, 200});
    Image* child = Box(parent->gameObject(), "c", {0, 0}, {100, 100});
    parent->transform().SetLocalScale(glm::vec3(0.5f));
    UIRect p = parent->ScreenRect();
    EXPECT_EQ(p.min, glm::vec2(150, 150));
    EXPECT_EQ(p.max, glm::vec2(250, 250));
    UIRect c = child->ScreenRect();
    EXPECT_EQ(c.min, glm::vec2(150, 150));
    EXPECT_EQ(c.max, glm::vec2(200, 200));
    EXPECT_EQ(child->rectTransform()->ScreenToLocal({175, 175}), glm::vec2(50, 50));
}

// Rectangles keep where they are from frame to frame: every kind of change above one reaches it.
TEST_F(UITest, AKeptRectangleFollowsEveryChangeAboveIt) {
    Image* panel = Box(Root(), "panel", {100, 100}, {200, 100});
    Image* other = Box(Root(), "other", {300, 500}, {100, 100});
    Image* bar = Box(panel->gameObject(), "bar", {10, 20}, {50, 10});
    Image* strip = Widgets::CreatePanel(bar->gameObject(), "strip", glm::vec4(1), 0.0f);
    strip->rectTransform()->Stretch(1, 1, 1, 1);
    struct Step {
        const char* what;
        std::function<void()> change;
        UIRect expected; // the strip, in pixels
    };
    const Step steps[] = {
        {"as made", [] {}, {{111, 121}, {159, 129}}},
        {"the bar moved", [&] { bar->rectTransform()->SetAnchoredPosition({30, 40}); }, {{131, 141}, {179, 149}}},
        {"its panel moved", [&] { panel->rectTransform()->SetAnchoredPosition({0, 0}); }, {{31, 41}, {79, 49}}},
        {"its panel hung from its top right corner",
         [&] {
             panel->rectTransform()->SetPivot({1, 1});
             panel->rectTransform()->SetAnchoredPosition({300, 300});
         },
         {{131, 241}, {179, 249}}},
        {"its panel scaled", [&] { panel->transform().SetLocalScale(glm::vec3(0.5f)); }, {{215.5f, 270.5f}, {239.5f, 274.5f}}},
        {"the bar grown", [&] { bar->rectTransform()->SetSizeDelta({100, 10}); }, {{215.5f, 270.5f}, {264.5f, 274.5f}}},
        {"the bar moved to another panel", [&] { bar->transform().SetParent(&other->transform(), false); },
         {{331, 541}, {429, 549}}},
        {"the window twice as high", [] { Screen::Set(1080, 1920); }, {{662, 1082}, {858, 1098}}},
        // Above every canvas a rectangle covers the screen.
        {"the rectangle it hangs from gone",
         [&] {
             Screen::Set(540, 960);
             Object::Destroy(other->rectTransform());
             World::Get().FlushDestroyQueue();
         },
         {{1, 1}, {539, 959}}},
    };
    for (const Step& step : steps) {
        step.change();
        const UIRect r = strip->ScreenRect();
        EXPECT_NEAR(r.min.x, step.expected.min.x, 1e-3f) << step.what;
        EXPECT_NEAR(r.min.y, step.expected.min.y, 1e-3f) << step.what;
        EXPECT_NEAR(r.max.x, step.expected.max.x, 1e-3f) << step.what;
        EXPECT_NEAR(r.max.y, step.expected.max.y, 1e-3f) << step.what;
    }
}

// Pictures, labels, fades and masks come and go all battle long (cards, popups, texts). Each is
// seen by the next walk and hit test, while every rectangle keeps its frame; a move works out
// again the frames of what moved and of nothing else.
TEST_F(UITest, PartsMadeOrGoneKeepTheRectanglesFramesAndAMoveWorksOutOnlyWhatMoved) {
    Image* panel = Box(Root(), "panel", {300, 0}, {100, 100});
    Image* spill = Box(panel->gameObject(), "spill", {0, 0}, {200, 200});
    Image* other = Box(Root(), "other", {0, 300}, {100, 100});
    RectTransform* const rects[] = {Root()->GetComponent<RectTransform>(), panel->rectTransform(), spill->rectTransform(),
                                    other->rectTransform()};
    auto frameAll = [&] {
        for (RectTransform* r : rects) r->ScreenRect();
    };
    RectMask* mask = nullptr;
    CanvasGroup* fade = nullptr;
    const glm::vec2 pastPanel{450, 150}, inPanel{350, 50};
    struct Step {
        const char* what;
        std::function<void()> change;
        uint64_t framesWorkedOut;
        glm::vec2 touch;
        std::vector<std::string> hits;
    };
    const Step steps[] = {
        {"a mask added to the panel", [&] { mask = panel->gameObject()->AddComponent<RectMask>(); }, 0, pastPanel, {}},
        {"a fade that lets touches through",
         [&] { (fade = panel->gameObject()->AddComponent<CanvasGroup>())->SetBlocksRaycasts(false); }, 0, inPanel, {}},
        {"the fade gone",
         [&] {
             Object::Destroy(fade);
             World::Get().FlushDestroyQueue();
         },
         0, inPanel, {"spill", "panel"}},
        {"a second picture on the other box, and colours changed",
         [&] {
             other->gameObject()->AddComponent<Image>();
             other->SetColor({0, 1, 0, 0.5f});
             spill->SetAlpha(0.25f);
         },
         0, inPanel, {"spill", "panel"}},
        {"a label made under the other box", [&] { Widgets::CreateLabel(other->gameObject(), "label", "12", 20, glm::vec4(1)); },
         0, inPanel, {"spill", "panel"}},
        {"the mask gone",
         [&] {
             Object::Destroy(mask);
             World::Get().FlushDestroyQueue();
         },
         0, pastPanel, {"spill"}},
        {"the spill moved under the other box", [&] { spill->transform().SetParent(&other->transform(), false); }, 1,
         {150, 450}, {"spill"}},
        {"the panel moved", [&] { panel->rectTransform()->SetAnchoredPosition({300, 600}); }, 1, inPanel, {}},
        {"the other box moved where the panel was", [&] { other->rectTransform()->SetAnchoredPosition({300, 0}); }, 2,
         pastPanel, {"spill"}},
    };
    frameAll();
    for (const Step& step : steps) {
        const uint64_t before = RectTransform::FramesWorkedOut();
        step.change();
        frameAll();
        EXPECT_EQ(RectTransform::FramesWorkedOut() - before, step.framesWorkedOut) << step.what;
        EXPECT_EQ(HitNames(step.touch), step.hits) << step.what;
    }
}

// Where a colour was drawn in the last frame's draw lists, in pixels with y up; empty if nowhere.
UIRect DrawnBox(ImU32 colour) {
    ImDrawData* data = UISystem::Get().BuildFrame();
    UIRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int l = 0; data && l < data->CmdListsCount; ++l) {
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
            if (v.col != colour) continue;
            const glm::vec2 p(v.pos.x, static_cast<float>(Screen::Height()) - v.pos.y);
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
    }
    return box.Empty() ? UIRect{} : box;
}

// A health bar's life over a battle: it follows what moves it and what it hangs from, and it is
// drawn where it is now after it was hidden, or its canvas was off, while it moved.
TEST_F(UITest, ABarIsDrawnWhereItIsAfterMovesHidingAndItsCanvasOff) {
    RectTransform* layer = Widgets::CreateRect(Root(), "bars");
    layer->Stretch();
    Image* bar = Box(layer->gameObject(), "bar", {100, 100}, {54, 9}, {1, 0, 0, 1});
    const ImU32 red = IM_COL32(255, 0, 0, 255);
    struct Step {
        const char* what;
        std::function<void()> change;
        UIRect expected; // empty: not drawn
    };
    const Step steps[] = {
        {"as shown", [] {}, {{100, 100}, {154, 109}}},
        {"moved", [&] { bar->rectTransform()->SetAnchoredPosition({200, 300}); }, {{200, 300}, {254, 309}}},
        {"hidden", [&] { bar->gameObject()->SetActive(false); }, {}},
        {"moved while hidden", [&] { bar->rectTransform()->SetAnchoredPosition({20, 40}); }, {}},
        {"shown again", [&] { bar->gameObject()->SetActive(true); }, {{20, 40}, {74, 49}}},
        {"its layer moved", [&] { layer->Stretch(10, 0, -10, 0); }, {{30, 40}, {84, 49}}},
        {"its canvas off", [&] { canvas->SetEnabled(false); }, {}},
        {"moved with the canvas off", [&] { bar->rectTransform()->SetAnchoredPosition({300, 500}); }, {}},
        {"its canvas on again", [&] { canvas->SetEnabled(true); }, {{310, 500}, {364, 509}}},
        {"the window resized", [] { Screen::Set(1080, 1920); }, {{620, 1000}, {728, 1018}}},
    };
    for (const Step& step : steps) {
        step.change();
        const UIRect r = DrawnBox(red);
        EXPECT_EQ(r.min, step.expected.min) << step.what;
        EXPECT_EQ(r.max, step.expected.max) << step.what;
    }
}

// Layout groups are laid out wherever they are enabled in a drawn tree, and only there.
TEST_F(UITest, LayoutFollowsTheWindowAndLeavesWhatIsNotShown) {
    RectTransform* rowRt = Widgets::CreateRect(Root(), "row");
    rowRt->Stretch(0, 860, 0, 0);
    auto* row = rowRt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    std::vector<RectTransform*> cells;
    auto addCell = [&] {
        RectTransform* rt = Widgets::CreateRect(rowRt->gameObject(), "cell");
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->preferredWidth = 10;
        le->flexibleWidth = 1;
        cells.push_back(rt);
    };
    addCell();
    addCell();
    auto widths = [&] {
        UISystem::Get().UpdateLayout();
        std::vector<float> w;
        for (RectTransform* c : cells) w.push_back(c->Size().x);
        return w;
    };
    EXPECT_EQ(widths(), (std::vector<float>{270, 270}));
    // A wider window gives the row more room.
    Screen::Set(1080, 960);
    EXPECT_EQ(widths(), (std::vector<float>{540, 540}));
    EXPECT_EQ(cells[1]->ScreenRect().min.x, 540.0f);

    // A canvas switched off is not laid out until it is back.
    Screen::Set(540, 960);
    canvas->SetEnabled(false);
    EXPECT_EQ(widths(), (std::vector<float>{540, 540}));
    canvas->SetEnabled(true);
    EXPECT_EQ(widths(), (std::vector<float>{270, 270}));

    // Nor is a group switched off, or one on a hidden object.
    row->SetEnabled(false);
    addCell();
    EXPECT_EQ(widths(), (std::vector<float>{270, 270, 100}));
    row->SetEnabled(true);
    EXPECT_EQ(widths(), (std::vector<float>{180, 180, 180}));
    rowRt->gameObject()->SetActive(false);
    addCell();
    EXPECT_EQ(widths(), (std::vector<float>{180, 180, 180, 100}));
    rowRt->gameObject()->SetActive(true);
    EXPECT_EQ(widths(), (std::vector<float>{135, 135, 135, 135}));

    // A canvas inside a switched-off one belongs to that one's tree.
    Canvas* inner = rowRt->gameObject()->AddComponent<Canvas>();
    canvas->SetEnabled(false);
    addCell();
    EXPECT_EQ(widths(), (std::vector<float>{135, 135, 135, 135, 100}));
    canvas->SetEnabled(true);
    EXPECT_EQ(widths(), (std::vector<float>{108, 108, 108, 108, 108}));
    Object::Destroy(inner);
}

// What tops a tree is found again when a branch moves: a row hung under a canvas from a tree of
// its own is laid out from the next frame, and a canvas moved into another one's tree is hit as
// part of that tree (under the other's later siblings), and on its own again once moved out.
TEST_F(UITest, ABranchMovedIntoOrOutOfACanvasTreeIsLaidOutAndHitAsPartOfItsNewTree) {
    // A row in a tree that no canvas tops: not laid out.
    RectTransform* holderRt = Widgets::CreateRect(nullptr, "holder");
    holderRt->Stretch();
    RectTransform* rowRt = Widgets::CreateRect(holderRt->gameObject(), "row");
    rowRt->Stretch(0, 860, 0, 0);
    rowRt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* cell = Widgets::CreateRect(rowRt->gameObject(), "cell");
    cell->gameObject()->AddComponent<LayoutElement>()->flexibleWidth = 1;
    UISystem::Get().UpdateLayout();
    EXPECT_EQ(cell->Size().x, 100.0f);
    // The holder (not the row itself) is moved under the canvas.
    holderRt->transform().SetParent(&Root()->transform(), false);
    UISystem::Get().UpdateLayout();
    EXPECT_EQ(cell->Size().x, 540.0f);

    Image* under = Box(Root(), "under", {0, 0}, {200, 200});
    Canvas* popup = Widgets::CreateCanvas("Popup");
    popup->SetSortingOrder(-5);
    Box(popup->gameObject(), "popupBox", {0, 0}, {200, 200});
    // Sorted below the first canvas: hit after it.
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"under", "popupBox"}));
    // Inside the first canvas's tree, as the last child of "under", it is hit first.
    popup->transform().SetParent(&under->transform(), false);
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"popupBox", "under"}));
    Box(Root(), "later", {0, 0}, {200, 200});
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"later", "popupBox", "under"}));
    popup->transform().SetParent(nullptr, false);
    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"later", "under", "popupBox"}));
}

// The walk over a drawn tree keeps what it found on each object: every change of the tree's
// parts shows at the next frame.
TEST_F(UITest, EveryChangeToADrawnTreeShowsInTheNextFrame) {
    const ImU32 red = IM_COL32(255, 0, 0, 255), blue = IM_COL32(0, 0, 255, 255), green = IM_COL32(0, 255, 0, 255),
                white = IM_COL32(255, 255, 255, 255);
    Image* redBox = Box(Root(), "red", {0, 0}, {100, 100}, {1, 0, 0, 1});
    Image* blueBox = Box(Root(), "blue", {200, 0}, {100, 100}, {0, 0, 1, 1});
    Image* greenBox = nullptr;
    CanvasGroup* fade = nullptr;
    // Colours of the vertices in the order they were drawn, duplicates folded.
    auto order = [] {
        ImDrawData* data = UISystem::Get().BuildFrame();
        std::vector<ImU32> out;
        for (int l = 0; data && l < data->CmdListsCount; ++l) {
            for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
                if (out.empty() || out.back() != v.col) out.push_back(v.col);
            }
        }
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<ImU32> expected;
    };
    const Step steps[] = {
        {"as made", [] {}, {red, blue}},
        {"blue moved first", [&] { blueBox->transform().SetAsFirstSibling(); }, {blue, red}},
        {"a child added to red", [&] { greenBox = Box(redBox->gameObject(), "green", {10, 10}, {20, 20}, {0, 1, 0, 1}); },
         {blue, red, green}},
        {"red faded out", [&] { (fade = redBox->gameObject()->AddComponent<CanvasGroup>())->SetAlpha(0.0f); }, {blue}},
        {"the fade gone",
         [&] {
             Object::Destroy(fade);
             World::Get().FlushDestroyQueue();
         },
         {blue, red, green}},
        {"a second picture on blue's object", [&] { blueBox->gameObject()->AddComponent<Image>(); }, {blue, white, red, green}},
        {"red's picture gone",
         [&] {
             Object::Destroy(redBox);
             World::Get().FlushDestroyQueue();
         },
         {blue, white, green}},
        {"blue moved last", [&] { blueBox->transform().SetAsLastSibling(); }, {green, blue, white}},
        {"green moved under blue", [&] { greenBox->transform().SetParent(&blueBox->transform(), false); }, {blue, white, green}},
        {"blue hidden", [&] { blueBox->gameObject()->SetActive(false); }, {}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(order(), step.expected) << step.what;
    }
}

TEST_F(UITest, HitTestsListTheTopmostFirstAndReportTheUILayer) {
    Image* back = Box(Root(), "back", {0, 0}, {300, 300});
    Box(back->gameObject(), "child", {50, 50}, {100, 100});
    Box(Root(), "front", {100, 100}, {300, 300});
    Image* hidden = Box(Root(), "hidden", {0, 0}, {540, 960});
    hidden->gameObject()->SetActive(false);
    Image* ghost = Box(Root(), "ghost", {0, 0}, {540, 960});
    ghost->SetRaycastTarget(false);

    EXPECT_EQ(HitNames({120, 120}), (std::vector<std::string>{"front", "child", "back"}));
    EXPECT_EQ(HitNames({20, 20}), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(HitNames({500, 900}).empty());
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({120, 120}, hits);
    for (auto& h : hits) EXPECT_EQ(h.layer, UILayer);

    // Moving a sibling to the end puts it on top.
    back->transform().SetAsLastSibling();
    EXPECT_EQ(HitNames({120, 120}), (std::vector<std::string>{"child", "back", "front"}));
}

TEST_F(UITest, CanvasGroupsMasksAndCanvasOrderShapeHitTests) {
    Image* group = Box(Root(), "group", {0, 0}, {200, 200});
    group->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Box(group->gameObject(), "inside", {0, 0}, {100, 100});
    EXPECT_TRUE(HitNames({50, 50}).empty());

    Image* mask = Box(Root(), "mask", {300, 0}, {100, 100});
    mask->gameObject()->AddComponent<RectMask>();
    Box(mask->gameObject(), "spill", {0, 0}, {200, 200});
    EXPECT_EQ(HitNames({350, 50}), (std::vector<std::string>{"spill", "mask"}));
    EXPECT_TRUE(HitNames({450, 150}).empty());

    Canvas* over = Widgets::CreateCanvas("Over", nullptr, 10);
    Box(over->gameObject(), "overlay", {300, 0}, {100, 100});
    Canvas* under = Widgets::CreateCanvas("Under", nullptr, -10);
    Box(under->gameObject(), "underlay", {300, 0}, {100, 100});
    EXPECT_EQ(HitNames({350, 50}), (std::vector<std::string>{"overlay", "spill", "mask", "underlay"}));

    // A canvas switched off, or on an object switched off, takes no touches until it is back.
    over->SetEnabled(false);
    EXPECT_EQ(HitNames({350, 50}), (std::vector<std::string>{"spill", "mask", "underlay"}));
    over->SetEnabled(true);
    under->gameObject()->SetActive(false);
    EXPECT_EQ(HitNames({350, 50}), (std::vector<std::string>{"overlay", "spill", "mask"}));
    under->gameObject()->SetActive(true);
    EXPECT_EQ(HitNames({350, 50}), (std::vector<std::string>{"overlay", "spill", "mask", "underlay"}));
}

TEST_F(UITest, ButtonsClickWhenPressedAndReleasedOnThem) {
    Button* b = Widgets::CreateButton(Root(), "ok", "OK");
    b->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {200, 100});
    int clicks = 0;
    b->Clicked.Subscribe([&] { ++clicks; });
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // Released elsewhere: no click.
    Pointer(PointerPhase::Down, {50, 50});
    EXPECT_TRUE(b->IsPressed());
    Pointer(PointerPhase::Up, {400, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->IsPressed());
    // Pressed and released inside one frame still clicks.
    Input::Queue({0, PointerPhase::Down, {60, 60}});
    Input::Queue({0, PointerPhase::Up, {60, 60}});
    Input::BeginFrame();
    UISystem::Get().ProcessInput();
    EXPECT_EQ(clicks, 2);
    // Not interactable, by itself or through a group above.
    b->SetInteractable(false);
    Tap({50, 50});
    b->SetInteractable(true);
    Root()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UITest, ADragInAScrollViewCancelsTheButtonUnderIt) {
    ScrollRect* scroll = Widgets::CreateScrollView(Root(), "list");
    scroll->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {400, 300});
    scroll->movementType = ScrollRect::MovementType::Clamped;
    std::vector<Button*> rows;
    for (int i = 0; i < 6; ++i) {
        Button* b = Widgets::CreateButton(scroll->Content()->gameObject(), "row" + std::to_string(i), "Row");
        b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 100.0f;
        rows.push_back(b);
    }
    int clicks = 0;
    rows[0]->Clicked.Subscribe([&] { ++clicks; });
    UISystem::Get().UpdateLayout();
    // 6 rows of 100 with 12 between: the content is 660 high in a 300 high view.
    EXPECT_FLOAT_EQ(scroll->Content()->Size().y, 660.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    Pointer(PointerPhase::Down, {200, 250});
    Pointer(PointerPhase::Move, {200, 300});
    Pointer(PointerPhase::Move, {200, 350});
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 100.0f);
    Pointer(PointerPhase::Up, {200, 350});
    EXPECT_EQ(clicks, 0);

    // Dragging past the end stops there with clamped movement.
    Pointer(PointerPhase::Down, {200, 100});
    Pointer(PointerPhase::Move, {200, 900});
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 360.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    Pointer(PointerPhase::Up, {200, 900});
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 0.0f);
}

TEST_F(UITest, TogglesFlipAndAGroupKeepsOneOn) {
    RectTransform* rowRt = Widgets::CreateRect(Root(), "row");
    rowRt->Stretch();
    Object* row = rowRt->gameObject();
    auto* group = row->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    const char* names[] = {"t0", "t1", "t2"};
    for (int i = 0; i < 3; ++i) {
        Toggle* t = Widgets::CreateToggle(row, names[i], "Option", i == 0);
        t->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {0, 100.0f * i}, {300, 64});
        t->SetGroup(group);
        toggles.push_back(t);
    }
    std::vector<bool> changes;
    toggles[1]->ValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    Tap({20, 130});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[1]->GetGraphic()->Enabled());
    EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());
    // The one that is on cannot be switched off by itself.
    Tap({20, 130});
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    group->SetAllowSwitchOff(true);
    Tap({20, 130});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UITest, SlidersFollowThePointerAndKeepToTheirRange) {
    Slider* s = Widgets::CreateSlider(Root(), "volume", 0.0f, 10.0f, 5.0f);
    s->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {400, 60});
    std::vector<float> seen;
    s->ValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    Pointer(PointerPhase::Down, {200, 130});
    EXPECT_FLOAT_EQ(s->Value(), 2.5f);
    Pointer(PointerPhase::Move, {450, 130});
    Pointer(PointerPhase::Move, {900, 130});
    EXPECT_FLOAT_EQ(s->Value(), 10.0f);
    Pointer(PointerPhase::Up, {900, 130});
    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->Value(), 3.0f);
    EXPECT_EQ(seen.front(), 2.5f);
    s->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->Value(), 3.0f);
}

TEST_F(UITest, DropdownListOpensOnTopAndChoosesOrCloses) {
    Dropdown* d = Widgets::CreateDropdown(Root(), "speed", {"Slow", "Normal", "Fast"});
    d->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {50, 600}, {360, 72});
    Box(Root(), "later sibling", {0, 0}, {540, 960})->SetRaycastTarget(false);
    std::vector<int> chosen;
    d->ValueChanged.Subscribe([&](int i) { chosen.push_back(i); });
    Tap({100, 630});
    ASSERT_TRUE(d->IsExpanded());
    Object* list = d->List();
    UISystem::Get().UpdateLayout();
    // The list opens below the dropdown and lies above everything else.
    UIRect lr = list->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(lr.max.y, 594.0f, 1e-3f);
    Object* third = list->FindChild("Item 2");
    ASSERT_NE(third, nullptr);
    glm::vec2 p = third->GetComponent<RectTransform>()->ScreenRect().Center();
    EXPECT_EQ(HitNames(p).front(), "Item 2");
    Tap(p);
    EXPECT_EQ(d->Value(), 2);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    World::Get().FlushDestroyQueue();
    // A touch beside the open list closes it without choosing.
    Tap({100, 630});
    ASSERT_TRUE(d->IsExpanded());
    Tap({500, 100});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 2);
}

TEST_F(UITest, ADropdownInACanvasWithinAnotherOpensItsListOnTheOuterOne) {
    // A popup's own canvas inside the screen's canvas, and a later panel of the screen over both.
    Canvas* inner = Widgets::CreateCanvas("Popup", Root());
    Dropdown* d = Widgets::CreateDropdown(inner->gameObject(), "slot", {"Gun", "Ice"});
    d->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {50, 600}, {360, 72});
    Box(Root(), "later panel", {0, 0}, {540, 960});
    d->Show();
    ASSERT_TRUE(d->IsExpanded());
    EXPECT_EQ(d->List()->Parent(), Root());
    UISystem::Get().UpdateLayout();
    Object* second = d->List()->FindChild("Item 1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(HitNames(second->GetComponent<RectTransform>()->ScreenRect().Center()).front(), "Item 1");
}

TEST_F(UITest, LayoutGroupsPlaceChildren) {
    RectTransform* columnRt = Widgets::CreateRect(Root(), "column");
    columnRt->Place({0, 0}, {0, 0}, {300, 500});
    auto* column = columnRt->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {10, 10, 20, 20};
    column->spacing = 10;
    column->childForceExpandWidth = true;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = Widgets::CreateRect(columnRt->gameObject(), "i");
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->preferredHeight = 100;
        if (i == 2) le->flexibleHeight = 1;
        items.push_back(rt);
    }
    UISystem::Get().UpdateLayout();
    // Inner height 460: 100 + 10 + 100 + 10, and the flexible last one takes the other 240.
    EXPECT_EQ(items[0]->ScreenRect().max, glm::vec2(290, 480));
    EXPECT_EQ(items[0]->ScreenRect().min, glm::vec2(10, 380));
    EXPECT_EQ(items[2]->ScreenRect().min, glm::vec2(10, 20));
    EXPECT_FLOAT_EQ(items[2]->Size().y, 240.0f);
    // Without preferred widths the children's own widths count; the flexible one prefers 100.
    EXPECT_EQ(column->PreferredSize(), glm::vec2(300, 360));

    RectTransform* rowRt = Widgets::CreateRect(Root(), "row");
    rowRt->Place({0, 0}, {0, 600}, {400, 100});
    auto* row = rowRt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    row->spacing = 20;
    row->childControlWidth = row->childControlHeight = false;
    for (int i = 0; i < 2; ++i) Widgets::CreateRect(rowRt->gameObject(), "b")->SetSizeDelta({100, 50});
    UISystem::Get().UpdateLayout();
    // 220 wide in 400: centred from 90, and 25 down from the row's top.
    auto* first = rowRt->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<RectTransform>();
    EXPECT_EQ(first->ScreenRect().min, glm::vec2(90, 625));

    RectTransform* gridRt = Widgets::CreateRect(Root(), "grid");
    gridRt->Place({0, 0}, {0, 0}, {330, 400});
    auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    for (int i = 0; i < 5; ++i) Widgets::CreateRect(gridRt->gameObject(), "cell");
    UISystem::Get().UpdateLayout();
    auto* fourth = gridRt->gameObject()->transform().GetChild(3)->gameObject()->GetComponent<RectTransform>();
    EXPECT_EQ(fourth->ScreenRect().min, glm::vec2(0, 190)); // second row, first column
    EXPECT_EQ(grid->PreferredSize(), glm::vec2(320, 210));
}

TEST_F(UITest, ScreensWithMoreVerticesThanSixteenBitIndicesStillDraw) {
    // Enough shadowed rounded panels that their vertices pass 65,536.
    for (int i = 0; i < 420; ++i) {
        Image* row = Widgets::CreatePanel(Root(), "row", {0.2f, 0.3f, 0.5f, 1.0f}, 16, true);
        row->rectTransform()->Place({0, 0}, {10.0f, 2.0f * static_cast<float>(i)}, {520, 60});
    }
    Box(Root(), "far below", {0, -5000}, {100, 100}, {1, 0, 1, 1});
    ImDrawData* data = UISystem::Get().BuildFrame();
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->TotalVtxCount, 1 << 16);
    bool offset = false;
    bool farDrawn = false;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        for (const ImDrawCmd& c : data->CmdLists[l]->CmdBuffer) offset |= c.VtxOffset > 0;
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) farDrawn |= v.col == IM_COL32(255, 0, 255, 255);
    }
    EXPECT_TRUE(offset);
    // Wholly off the screen: not drawn at all.
    EXPECT_FALSE(farDrawn);
}

TEST(TextLayoutTest, RichTextTagsColourAndEmbolden) {
    const glm::vec4 white(1.0f);
    auto spans = TextLayout::Parse("Get <color=#FF0000>10 <b>gems</b></color> now <i>!</i> <color=nope>x</color>", white,
                                   false, true);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, "Get ");
    EXPECT_EQ(spans[1].text, "10 ");
    EXPECT_EQ(spans[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(spans[2].text, "gems");
    EXPECT_TRUE(spans[2].bold);
    // Unknown and broken tags stay as written.
    EXPECT_EQ(spans[3].text, " now <i>!</i> <color=nope>x</color>");
    EXPECT_EQ(spans[3].color, white);

    auto plain = TextLayout::Parse("<b>x</b>", white, false, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<b>x</b>");
    glm::vec4 c;
    EXPECT_TRUE(TextLayout::ParseColor("#00FF0080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(TextLayout::ParseColor("yellow", c));
    EXPECT_FALSE(TextLayout::ParseColor("#12345", c));
}

TEST(TextLayoutTest, WrapsAtWordsAndBreaksLongWords) {
    UIFonts& fonts = UISystem::Get().Fonts();
    ASSERT_TRUE(fonts.HasDejaVu());
    TextLayout::Style style;
    style.pixelSize = 24.0f;
    float word = TextLayout::Measure(fonts, 24.0f, false, "tower");
    EXPECT_GT(word, 24.0f);
    style.wrapWidth = word * 2.5f;
    auto r = TextLayout::Layout("tower tower tower", style, fonts);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_LE(r.lines[0].width, style.wrapWidth);
    style.wrapWidth = word * 0.5f;
    auto broken = TextLayout::Layout("tower", style, fonts);
    EXPECT_GE(broken.lines.size(), 2u);
    auto lines = TextLayout::Layout("a\nb\n", TextLayout::Style{}, fonts);
    EXPECT_EQ(lines.lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines.size.y, lines.lineHeight * 3.0f);
}

// A window's fonts are drawn on a worker while the game starts up: built there into an atlas of
// their own they come out as they would on the caller's thread, and the UI's atlas is untouched.
TEST(UIFontsTest, FontsBuiltOnAWorkerIntoTheirOwnAtlasMatchFontsBuiltInPlace) {
    UISystem::Get().Fonts();
    ImFontAtlas& ui = *ImGui::GetIO().Fonts;
    const int uiFonts = ui.Fonts.Size, uiHeight = ui.TexHeight;
    ImFontAtlas here, aside;
    UIFonts inPlace, onWorker;
    EXPECT_TRUE(inPlace.Build(here, 1.5f));
    std::thread([&] { onWorker.Build(aside, 1.5f); }).join();
    unsigned char *a = nullptr, *b = nullptr;
    int aw = 0, ah = 0, bw = 0, bh = 0;
    here.GetTexDataAsAlpha8(&a, &aw, &ah);
    aside.GetTexDataAsAlpha8(&b, &bw, &bh);
    ASSERT_GT(aw * ah, 0);
    ASSERT_EQ(std::make_pair(aw, ah), std::make_pair(bw, bh));
    EXPECT_EQ(std::memcmp(a, b, static_cast<size_t>(aw) * ah), 0);
    EXPECT_FLOAT_EQ(onWorker.BuiltScale(), 1.5f);
    EXPECT_EQ(onWorker.Pick(36.0f, true)->ContainerAtlas, &aside);
    EXPECT_EQ(onWorker.Icons()->ContainerAtlas, &aside);
    EXPECT_EQ(ui.Fonts.Size, uiFonts);
    EXPECT_EQ(ui.TexHeight, uiHeight);
}

TEST_F(UITest, DrawingFollowsSiblingOrderInTheDrawLists) {
    Box(Root(), "red", {0, 0}, {100, 100}, {1, 0, 0, 1});
    Box(Root(), "blue", {50, 50}, {100, 100}, {0, 0, 1, 1});
    Text* t = Widgets::CreateLabel(Root(), "label", "Hello", 30, {0, 1, 0, 1});
    t->rectTransform()->Place({0, 0}, {0, 200}, {300, 60});
    ImDrawData* data = UISystem::Get().BuildFrame();
    ASSERT_NE(data, nullptr);
    // Colours of the vertices in the order they were drawn, duplicates folded.
    std::vector<ImU32> order;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawVert& v : list->VtxBuffer) {
            if (order.empty() || order.back() != v.col) order.push_back(v.col);
        }
    }
    const ImU32 red = IM_COL32(255, 0, 0, 255), blue = IM_COL32(0, 0, 255, 255), green = IM_COL32(0, 255, 0, 255);
    EXPECT_EQ(order, (std::vector<ImU32>{red, blue, green}));
    // The text becomes glyph quads: four vertices per letter.
    size_t greenVerts = 0;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) greenVerts += v.col == green;
    }
    EXPECT_EQ(greenVerts, 5u * 4u);
}

// A battle's screens are laid out, touched and drawn every frame: once their lists have room,
// a frame of them allocates nothing.
TEST_F(UITest, AFrameOfLaidOutTouchedAndDrawnScreensAllocatesNothing) {
    Box(Root(), "panel", {0, 0}, {200, 100}, {1, 0, 0, 1});
    Canvas* hud = Widgets::CreateCanvas("Hud");
    hud->SetSortingOrder(5);
    Box(hud->gameObject(), "bar", {10, 10}, {300, 40}, {0, 0, 1, 1});
    Text* t = Widgets::CreateLabel(hud->gameObject(), "label", "Wave: 1/35", 30, {0, 1, 0, 1});
    t->rectTransform()->Place({0, 0}, {0, 200}, {300, 60});
    // A column of buttons sized to them, as the battle screen's side buttons are.
    RectTransform* columnRt = Widgets::CreateRect(hud->gameObject(), "column");
    columnRt->Place({1, 0}, {-10, 10}, {100, 100});
    auto* column = columnRt->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 8;
    columnRt->gameObject()->AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 3; ++i) Box(columnRt->gameObject(), "button", {0, 0}, {80, 80}, {1, 1, 0, 1});
    auto frame = [] {
        Input::BeginFrame();
        UISystem::Get().ProcessInput();
        ASSERT_NE(UISystem::Get().BuildFrame(), nullptr);
    };
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(allocations::During([&] {
                  for (int i = 0; i < 60; ++i) frame();
              }),
              0);
    // A text kept from the last frame is laid out again once it changes: four vertices a letter.
    auto greenVertices = [] {
        size_t n = 0;
        ImDrawData* data = UISystem::Get().BuildFrame();
        for (int l = 0; l < data->CmdListsCount; ++l) {
            for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) n += v.col == IM_COL32(0, 255, 0, 255);
        }
        return n;
    };
    EXPECT_EQ(greenVertices(), 9u * 4u);
    t->SetText("Wave: 12/35");
    EXPECT_EQ(greenVertices(), 10u * 4u);
    t->SetText("Boss");
    EXPECT_EQ(greenVertices(), 4u * 4u);
}

// Touching the screens, as a battle's player does all the time, allocates nothing once the
// lists have grown: taps on a button (each one hit tested at its press and its release, and
// sent down, up and click) and drags in a scroll list (begin, drag, end) on a canvas over it.
TEST_F(UITest, TapsAndDragsOnTheScreensAllocateNothing) {
    Button* b = Widgets::CreateButton(Root(), "ok", "OK");
    b->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {200, 100});
    int clicks = 0;
    b->Clicked.Subscribe([&] { ++clicks; });
    Canvas* over = Widgets::CreateCanvas("Over");
    over->SetSortingOrder(3);
    ScrollRect* scroll = Widgets::CreateScrollView(over->gameObject(), "list");
    scroll->gameObject()->GetComponent<RectTransform>()->Place({0, 0}, {0, 400}, {400, 300});
    for (int i = 0; i < 6; ++i) {
        Button* row = Widgets::CreateButton(scroll->Content()->gameObject(), "row" + std::to_string(i), "Row");
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 100.0f;
    }
    int drags = 0;
    auto touches = [&] {
        Tap({50, 50});
        Pointer(PointerPhase::Down, {200, 550});
        Pointer(PointerPhase::Move, {200, 600});
        Pointer(PointerPhase::Move, {200, 650});
        drags += scroll->Dragging();
        Pointer(PointerPhase::Up, {200, 650});
        Pointer(PointerPhase::Down, {200, 650});
        Pointer(PointerPhase::Move, {200, 550});
        Pointer(PointerPhase::Up, {200, 550});
    };
    for (int i = 0; i < 3; ++i) touches();
    EXPECT_EQ(allocations::During([&] {
                  for (int i = 0; i < 20; ++i) touches();
              }),
              0);
    EXPECT_EQ(clicks, 23);
    EXPECT_EQ(drags, 23);
}

} // namespace

namespace {

TEST(UIThemeTest, TheShippedThemeLoadsAndBadFieldsAreNamed) {
    std::ifstream in(std::string(VARNOK_SOURCE_ASSETS_DIR) + "/UITheme.json");
    ASSERT_TRUE(in.good());
    UITheme shipped = UITheme::FromJson(nlohmann::ordered_json::parse(in), "UITheme.json");
    EXPECT_NEAR(shipped.button.r, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(shipped.blocker.a, 0x99 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(shipped.minimumTouchSize, 48.0f);
    // Cards are solid, the shipped ones and those of a theme that leaves the colour out: a popup
    // opened over another shows none of the texts of the one under it.
    EXPECT_FLOAT_EQ(shipped.panel.a, 1.0f);
    EXPECT_FLOAT_EQ(UITheme{}.panel.a, 1.0f);

    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"button": "blue"})", "UITheme.json: field \"button\": must be a colour such as \"#1E90FF\""},
        {R"({"button": "#12"})", "UITheme.json: field \"button\": must be a colour such as \"#1E90FF\""},
        {R"({"panelRadius": -1})", "UITheme.json: field \"panelRadius\": must be a number from 0.0 to 1000000.0"},
        {R"({"panelRadious": 3})", "UITheme.json: field \"panelRadious\": is not a field of the theme"},
        {R"([1])", "UITheme.json: must be an object"},
    };
    for (const auto& c : cases) {
        try {
            UITheme::FromJson(nlohmann::ordered_json::parse(c.json), "UITheme.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ResourceError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace

// A stamp set at a slant is drawn at that slant, with what is on it: an object turned about the
// screen's axis turns its pictures and its children's about its pivot, a turn under it adds to
// it, and touches still find the unturned rectangle.
TEST_F(UITest, ATurnedObjectIsDrawnTurnedAboutItsPivotWithItsChildren) {
    // Pivots at the bottom-left corner, as Box places them; the stamp turns about its middle.
    Image* stamp = Box(Root(), "stamp", {100, 300}, {200, 40}, {1, 0, 0, 1});
    stamp->rectTransform()->SetPivot({0.5f, 0.5f});
    Image* mark = Box(stamp->gameObject(), "mark", {0, 0}, {20, 20}, {0, 1, 0, 1});
    Box(Root(), "level", {100, 600}, {200, 40}, {0, 0, 1, 1});
    stamp->gameObject()->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The screen-space box (y down, as the draw list has it) of one colour's vertices.
    auto expectBox = [](ImU32 col, glm::vec2 lo, glm::vec2 hi) {
        glm::vec2 min(1e9f), max(-1e9f);
        ImDrawData* data = UISystem::Get().BuildFrame();
        for (int l = 0; l < data->CmdListsCount; ++l) {
            for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
                if (v.col != col) continue;
                min = glm::min(min, glm::vec2(v.pos.x, v.pos.y));
                max = glm::max(max, glm::vec2(v.pos.x, v.pos.y));
            }
        }
        EXPECT_NEAR(min.x, lo.x, 1.0f);
        EXPECT_NEAR(min.y, lo.y, 1.0f);
        EXPECT_NEAR(max.x, hi.x, 1.0f);
        EXPECT_NEAR(max.y, hi.y, 1.0f);
    };
    const ImU32 red = IM_COL32(255, 0, 0, 255), green = IM_COL32(0, 255, 0, 255), blue = IM_COL32(0, 0, 255, 255);
    // The stamp's middle is at (100, 300) up from the bottom left, 660 down from the top; turned
    // a quarter it stands 40 wide and 200 high there.
    expectBox(red, {80, 560}, {120, 760});
    // The mark sat at the stamp's bottom-left corner (0..20 from it): a quarter turn
    // anticlockwise takes that corner to the bottom right, (120, 760) down the screen.
    expectBox(green, {100, 740}, {120, 760});
    // A turn of the mark itself adds to the stamp's: a quarter turn about its own corner puts
    // it left of that corner, and the stamp's turn then below the stamp's foot.
    mark->gameObject()->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    expectBox(green, {100, 760}, {120, 780});
    // What is not turned is where it was.
    expectBox(blue, {100, 320}, {300, 360});
    EXPECT_EQ(HitNames({190.0f, 300.0f}), std::vector<std::string>{"stamp"});
}
