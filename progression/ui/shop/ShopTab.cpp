/*
 * Builds the shop tab's objects and passes opening and refreshing on to its groups of tiles. Build
 * comes first: it creates the scroll view and the groups and fills the references the other
 * methods read, skipping those that are empty. Initialize then sets the groups up, and opening the
 * tab subscribes to the shop's affordability event, which leads to RefreshTab until the tab
 * closes. Scrolling is separate: one tween at a time moves the content, and a new scroll or the
 * tab's destruction ends the one before.
 */
#include "progression/ui/shop/ShopTab.h"

#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "progression/shop/ShopManager.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/shop/ShopChapterPacksContentViewerElement.h"
#include "progression/ui/shop/ShopGroup.h"
#include "progression/ui/shop/ShopItemElement.h"
#include "progression/ui/shop/ShopLayout.h"

#include <algorithm>

namespace varnok {

using engine::ui::RectTransform;

void ShopTab::Initialize() {
    MainMenuTabBase::Initialize();
    // Without the shop's configuration (a start-up that failed to read it) the tab stays empty.
    const GameConfiguration* config = GameConfiguration::Instance();
    if (!config || !config->IsLoaded()) return;
    for (const auto& ref : _shopGroups) {
        if (ShopGroup* group = ref.Get()) group->Initialize();
    }
}

void ShopTab::DoOnTabOpened() {
    // One subscription however often the tab opens: the new one replaces the old.
    if (ShopManager* shop = ShopManager::Instance()) {
        // The callback holds a plain `this`, so the connection is kept as a member and dropped on
        // closing. It is made before the groups hear of the opening.
        _affordabilityConnection = shop->AffordabilityRefreshRequired.Subscribe([this] { RefreshTab(); });
    }
    for (const auto& ref : _shopGroups) {
        if (ShopGroup* group = ref.Get()) group->OnTabOpened();
    }
}

void ShopTab::DoOnTabClosed() { _affordabilityConnection.Disconnect(); }

void ShopTab::RefreshTab() {
    // Counts calls, not groups: it goes up once even if no group is there to refresh.
    ++_refreshCount;
    for (const auto& ref : _shopGroups) {
        if (ShopGroup* group = ref.Get()) group->RefreshGroup();
    }
}

// Null for an index out of range and also for an entry whose group is gone, so callers test the
// result once for both.
ShopGroup* ShopTab::Group(int index) const {
    if (index < 0 || index >= static_cast<int>(_shopGroups.size())) return nullptr;
    return _shopGroups[static_cast<size_t>(index)].Get();
}

// The first match in the order of `_shopGroups`, passing over empty entries; null when no group
// has the id.
ShopGroup* ShopTab::FirstGroupOf(int shopGroupId) const {
    for (const auto& ref : _shopGroups) {
        ShopGroup* group = ref.Get();
        if (group && static_cast<int>(group->ShopGroupId()) == shopGroupId) return group;
    }
    return nullptr;
}

void ShopTab::ScrollToPosition(float y) {
    // Ends the running scroll first, or two tweens would pull the content to different places.
    KillScroll();
    RectTransform* content = _scrolledContent.Get();
    if (!content) return;
    // Movement left over from a drag would work against the tween.
    if (engine::ui::ScrollRect* scroll = _scrollView.Get()) scroll->StopMovement();
    // `y` is used as it comes, so the caller keeps it within the range the content can scroll.
    _scrollTween = engine::ui::UITweens::AnchorPos(*content, {0.0f, y}, ShopLayout::ScrollDuration);
    _scrollTween->SetLink(gameObject());
}

void ShopTab::SetShopScrollToChests() {
    // The crates' group, as far as the content can scroll.
    ShopGroup* crates = FirstGroupOf(static_cast<int>(ShopGroupId::SupplyCrates));
    RectTransform* content = _scrolledContent.Get();
    engine::ui::ScrollRect* scroll = _scrollView.Get();
    if (!crates || !content || !scroll) return;
    auto* rt = crates->gameObject()->GetComponent<RectTransform>();
    // The anchored position is that of the pivot and goes negative downwards; this turns it into
    // the distance from the content's top to the group's upper edge. With y -900, height 400 and
    // pivot 0.5 it is 900 - 200 = 700.
    const float top = -rt->AnchoredPosition().y - rt->Size().y * (1.0f - rt->Pivot().y);
    // Content shorter than the viewport gives 0 rather than a negative room, as std::clamp needs
    // its upper bound not below its lower one.
    const float room = std::max(0.0f, content->Size().y - scroll->Viewport()->Size().y);
    // Stops half a group spacing (13) above the group: a top of 700 scrolls to 687, or to 600 if
    // the room is only 600.
    ScrollToPosition(std::clamp(top - ShopLayout::GroupSpacing * 0.5f, 0.0f, room));
}

// Takes the tile at the front of the crates' group, so the result depends on the order in which
// that group lists its tiles. Null without the group or without tiles.
engine::ui::Button* ShopTab::GetSilverKeyUnlockedChestButton() const {
    ShopGroup* crates = FirstGroupOf(static_cast<int>(ShopGroupId::SupplyCrates));
    if (!crates) return nullptr;
    const std::vector<ShopItemElement*> tiles = crates->ShopItems();
    return tiles.empty() ? nullptr : tiles.front()->SelfButton();
}

// A tween that has run to its end may still be held here, so holding one is not enough to count as
// scrolling.
bool ShopTab::Scrolling() const { return _scrollTween && _scrollTween->IsActive() && !_scrollTween->IsComplete(); }

void ShopTab::KillScroll() {
    if (_scrollTween) _scrollTween->Kill();
    _scrollTween.reset();
}

void ShopTab::OnDestroy() {
    KillScroll();
    MainMenuTabBase::OnDestroy();
}

namespace {

// A group: its title over its tiles. A grid lays the tiles out in `columns`; without columns
// the tiles sit on one another in a box of `cell` (the pack viewer).
template <class G>
G* BuildGroup(engine::Object* content, const std::string& name, const glm::vec2& cell, int columns) {
    // The title is created before the tiles' box, and the vertical layout stacks them in that
    // order. The group component is returned with its title and tile parent wired; the title's
    // text is left empty for later.
    RectTransform* rt = engine::ui::Widgets::CreateRect(content, name);
    auto* column = rt->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 8.0f;
    column->childForceExpandWidth = true;
    auto* group = rt->gameObject()->AddComponent<G>();
    engine::ui::Text* title = MenuLook::Label(rt->gameObject(), "Title", "", 30.0f, {0.5f, 1.0f}, {0.0f, 0.0f},
                                              {ShopLayout::ContentWidth, ShopLayout::GroupTitleHeight}, MenuLook::AccentColor(),
                                              engine::ui::TextAnchor::MiddleLeft);
    title->SetShadow(true, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), 2.0f);
    auto* titleSize = title->gameObject()->AddComponent<engine::ui::LayoutElement>();
    titleSize->preferredHeight = ShopLayout::GroupTitleHeight;
    group->_shopGroupTitle.Reset(title);
    RectTransform* tiles = engine::ui::Widgets::CreateRect(rt->gameObject(), "Tiles");
    if (columns > 0) {
        // The cells fill the content width of 508 exactly: three small tiles take 3 * 156 + 2 *
        // 20, two crates 2 * 244 + 20. A change to a tile's width or the spacing must keep that
        // sum.
        auto* grid = tiles->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
        grid->cellSize = cell;
        grid->spacing = glm::vec2(ShopLayout::TileSpacing);
        grid->constraintCount = columns;
        grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    } else {
        auto* box = tiles->gameObject()->AddComponent<engine::ui::LayoutElement>();
        // Nothing here lays out the tiles in this box, so its height is stated outright for the
        // column to reserve.
        box->preferredHeight = cell.y;
    }
    group->_shopItemElementParent.Reset(tiles->gameObject());
    return group;
}

} // namespace

ShopTab* ShopTab::Build(engine::Object* parent) {
    RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "ShopTab");
    rt->Stretch();
    engine::Object* root = rt->gameObject();
    // Hidden before the tab component and the parts are added, and Build returns it still hidden.
    root->SetActive(false);
    auto* tab = root->AddComponent<ShopTab>();

    engine::ui::ScrollRect* scroll = engine::ui::Widgets::CreateScrollView(root, "ScrollView", ShopLayout::GroupSpacing);
    scroll->gameObject()->GetComponent<RectTransform>()->Stretch();
    scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
    RectTransform* content = scroll->Content();
    auto* column = content->gameObject()->GetComponent<engine::ui::VerticalLayoutGroup>();
    // The side paddings of 16 around the 508 of content make up the window's 540.
    column->padding = {ShopLayout::SidePadding, ShopLayout::SidePadding, 14.0f, ShopLayout::BottomPadding};
    tab->_scrollView.Reset(scroll);
    tab->_scrolledContent.Reset(content);

    engine::Object* c = content->gameObject();
    auto* packs = BuildGroup<ChapterPacksShopGroup>(c, "ChapterPacks", ShopLayout::PackTile, 0);
    // The pack viewer: the packs on one another, the arrows over their sides.
    engine::Object* box = packs->_shopItemElementParent.Get();
    // The packs get a box of their own, made before the arrows, and it replaces the tile parent
    // BuildGroup set. Packs put straight into `box` would come after the arrows and lie over them.
    RectTransform* stack = engine::ui::Widgets::CreateRect(box, "Packs");
    stack->Stretch();
    packs->_shopItemElementParent.Reset(stack->gameObject());
    auto* viewer = box->AddComponent<ShopChapterPacksContentViewerElement>();
    viewer->_previousPackButton.Reset(MenuLook::GlyphButton(box, "PreviousPackButton", "\xE2\x97\x80", {0.0f, 0.5f}, {-6.0f, ShopLayout::PackBandY},
                                                            ShopLayout::PackArrowButton, MenuLook::BlueColor())); // ◀
    viewer->_nextPackButton.Reset(MenuLook::GlyphButton(box, "NextPackButton", "\xE2\x96\xB6", {1.0f, 0.5f}, {6.0f, ShopLayout::PackBandY},
                                                        ShopLayout::PackArrowButton, MenuLook::BlueColor())); // ▶
    packs->_viewer.Reset(viewer);

    // A braced list is evaluated from left to right, so the groups are created, and stacked in the
    // column, in the order written. Group(index) follows it too: 0 is the packs, 3 the crates.
    tab->_shopGroups = {
        engine::Ref<ShopGroup>(packs),
        engine::Ref<ShopGroup>(BuildGroup<DailyShopShopGroup>(c, "DailyShop", ShopLayout::SmallTile, 3)),
        engine::Ref<ShopGroup>(BuildGroup<LegendaryChestShopGroup>(c, "LegendaryChest", ShopLayout::ChestTile, 1)),
        engine::Ref<ShopGroup>(BuildGroup<SupplyCratesShopGroup>(c, "SupplyCrates", ShopLayout::CrateTile, 2)),
        engine::Ref<ShopGroup>(BuildGroup<GemsShopGroup>(c, "Gems", ShopLayout::SmallTile, 3)),
        engine::Ref<ShopGroup>(BuildGroup<GoldsShopGroup>(c, "Golds", ShopLayout::SmallTile, 3)),
    };
    return tab;
}

} // namespace varnok
