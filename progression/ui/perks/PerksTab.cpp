/*
 * Builds the two scrolled columns of perks and keeps them in step with what the player owns. Build
 * makes the scroll view, the lowest element of each column and the bubble; Initialize later adds
 * the remaining elements from the configuration, which must be loaded by then. A press goes from
 * an element to OnPerkElementClicked, which fills the bubble, and a purchase comes back through
 * OnPerkBought, which hides the bubble and refreshes the columns. RefreshView reads ownership from
 * PerkManager for the elements in _perkElements, while Update closes the bubble once the selection
 * leaves it.
 */
#include "progression/ui/perks/PerksTab.h"

#include "data/config/GameConfiguration.h"
#include "data/config/perks/PerkConfiguration.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "progression/perks/PerkManager.h"
#include "progression/ui/perks/PerkDetailPopup.h"
#include "progression/ui/perks/PerkElement.h"
#include "progression/ui/perks/PerksLayout.h"

#include <array>

namespace varnok {

namespace {

// Dereferences the configuration without a check, so callers test HasPerks first.
const PerkConfiguration& Perks() { return GameConfiguration::Instance()->PerkConfiguration(); }
bool HasPerks() {
    const GameConfiguration* config = GameConfiguration::Instance();
    return config && config->IsLoaded();
}
engine::ui::RectTransform* RectOf(engine::Component& c) { return c.gameObject()->GetComponent<engine::ui::RectTransform>(); }

// Puts `rt` on top of `below` in its column, the two overlapping a little.
void PlaceAbove(engine::ui::RectTransform& rt, const engine::ui::RectTransform& below) {
    rt.SetAnchors(below.AnchorMin(), below.AnchorMax());
    // Half of both heights is the centre distance at which the two would just touch, and the
    // overlap pulls them together. A 75 high link over a 112 high element sits (112 + 75) / 2 - 15
    // = 78.5 above its centre. This holds only while both pivots are in the middle.
    rt.SetAnchoredPosition(below.AnchoredPosition() +
                           glm::vec2(0.0f, (below.Size().y + rt.Size().y) * 0.5f - PerksLayout::Overlap));
}

} // namespace

void PerksTab::Initialize() {
    MainMenuTabBase::Initialize();
    // Without a configuration (a start-up that failed) there is nothing to show yet.
    if (_initializedBefore || !HasPerks()) return;
    // Set only after the configuration check, so a call that came too early can be repeated; after
    // that, a second call would append the columns again.
    _initializedBefore = true;
    if (CoinElement* first = _firstCoinElementInScene.Get()) BuildColumn(*first, false, PerksLayout::LeftConnectorCount);
    if (GemElement* first = _firstGemElementInScene.Get()) BuildColumn(*first, true, PerksLayout::RightConnectorCount);
    // Runs after both columns are complete, so that the links of owned perks are attached and
    // light up with them.
    RefreshView();
    if (PerkDetailPopup* bubble = _perkDetailPopup.Get()) {
        // The bubble was created before the elements BuildColumn adds, so it is moved to the end
        // of the siblings to be drawn over them.
        bubble->transform().SetAsLastSibling();
        bubble->Initialize([this] { OnPerkBought(); });
    }
    // The chains start at the bottom.
    if (_scrollView) _scrollView->SetVerticalNormalizedPosition(0.0f);
}

// Chains the perks of one column upward from `first`, in the order the configuration lists them.
// connectorCount must be at least 1, because each new element is placed on the last link below it.
// The running height starts at 112 + 200 = 312, and each further perk adds 157 in either column:
// 60 + 97 on the left, 6 * 10 + 97 on the right.
template <class T>
void PerksTab::BuildColumn(T& first, bool rightColumn, int connectorCount) {
    const PerkConfiguration& config = Perks();
    float height = RectOf(first)->Size().y;
    const PerkId& firstPerk = rightColumn ? config.GetFirstRightColumnPerk() : config.GetFirstLeftColumnPerk();
    first.Initialize(firstPerk, config.GetUISpecificationOf(firstPerk).Icon, [this](PerkElement* e) { OnPerkElementClicked(e); });
    _perkElements.emplace_back(&first);
    height += PerksLayout::FirstElementMargin;

    PerkElement* previous = &first;
    std::vector<ConnectorElement*> connectors;
    for (const PerkSpecification& perk : config.Perks()) {
        const PerkUISpecification& look = config.GetUISpecificationOf(perk.PerkId);
        // The first perk already has the element made in Build, so it is skipped here wherever it
        // stands in the list.
        if (look.PlaceRightColumn != rightColumn || perk.PerkId == firstPerk) continue;
        // The list is reused for each perk; AddConnectors has already stored its own references to
        // the previous links.
        connectors.clear();
        for (int i = 0; i < connectorCount; ++i) {
            ConnectorElement* c = AddConnector(*previous, rightColumn);
            // Each further link sits on the one before it.
            if (!connectors.empty()) PlaceAbove(*RectOf(*c), *RectOf(*connectors.back()));
            connectors.push_back(c);
            height += RectOf(*c)->Size().y - PerksLayout::Overlap;
        }
        T* element = AddPerkElement<T>(*connectors.back());
        element->AddConnectors(connectors);
        _perkElements.emplace_back(element);
        element->Initialize(perk.PerkId, look.Icon, [this](PerkElement* e) { OnPerkElementClicked(e); });
        height += RectOf(*element)->Size().y - PerksLayout::Overlap;
        previous = element;
    }
    // One column is enough to size the content, since both rise by the same amount per perk; the
    // left one sets it. The width delta is kept.
    if (!rightColumn && _scrollViewContent) _scrollViewContent->SetSizeDelta({_scrollViewContent->SizeDelta().x, height});
}

ConnectorElement* PerksTab::AddConnector(PerkElement& element, bool isRightColumn) {
    ConnectorElement* connector = ConnectorElement::Build(element.transform().Parent()->gameObject(), isRightColumn);
    connector->transform().SetAsFirstSibling();
    PlaceAbove(*RectOf(*connector), *RectOf(element));
    return connector;
}

template <class T>
T* PerksTab::AddPerkElement(ConnectorElement& connector) {
    T* element = T::Build(connector.transform().Parent()->gameObject());
    PlaceAbove(*RectOf(*element), *RectOf(connector));
    return element;
}

void PerksTab::RefreshView() {
    PerkManager* perks = PerkManager::Instance();
    if (!perks) return;
    for (const auto& ref : _perkElements) {
        PerkElement* element = ref.Get();
        if (!element) continue;
        // An element is only ever lit here, never dimmed, so a perk that stopped being unlocked
        // would keep its colours.
        if (perks->IsUnlocked(element->PerkId)) element->SetUnlocked();
        element->ToggleUpgradeHint(perks->CanBeUnlocked(element->PerkId));
    }
}

void PerksTab::DoOnTabOpened() {
    _hasFocus = true;
    RefreshView();
}

void PerksTab::OnPerkElementClicked(PerkElement* element) {
    PerkManager* perks = PerkManager::Instance();
    PerkDetailPopup* bubble = _perkDetailPopup.Get();
    if (!element || !perks || !bubble || !HasPerks()) return;
    const PerkConfiguration& config = Perks();
    const PerkSpecification& perk = config.GetSpecificationOf(element->PerkId);
    // The third argument says only that the perk's prerequisites are met; whether the player can
    // pay is left to the buy button, which gets the cost.
    bubble->Show(*element, perks->IsUnlocked(element->PerkId), perks->IsPreRequisitesSatisfied(element->PerkId), element->PerkId,
                 perk.UnlockCost, config.GetUISpecificationOf(element->PerkId).Description);
}

void PerksTab::OnPerkBought() {
    if (PerkDetailPopup* bubble = _perkDetailPopup.Get()) bubble->Hide();
    RefreshView();
}

void PerksTab::Update() {
    PerkDetailPopup* bubble = _perkDetailPopup.Get();
    if (!_hasFocus || !bubble) return;
    // A press anywhere but on a perk or inside the bubble closes it.
    engine::Object* selected = engine::ui::EventSystem::CurrentSelectedGameObject();
    const bool keep = selected && (selected->GetComponent<PerkElement>() || engine::ui::EventSystem::IsSelectionInside(bubble->gameObject()));
    // Reached on every frame without a kept selection, which relies on Hide leaving a closed
    // bubble alone. Pressing another perk keeps the bubble open, and its click then shows the new
    // perk in it.
    if (!keep) bubble->Hide();
}

PerksTab* PerksTab::Build(engine::Object* parent) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "PerksTab");
    rt->Stretch();
    engine::Object* root = rt->gameObject();
    root->SetActive(false);
    auto* tab = root->AddComponent<PerksTab>();

    // A plain scrolled view whose content is as tall as the columns and starts at the bottom.
    engine::ui::RectTransform* view = engine::ui::Widgets::CreateRect(root, "ScrollView");
    view->Stretch();
    view->gameObject()->AddComponent<engine::ui::Image>()->SetColor(glm::vec4(0.0f));
    engine::ui::RectTransform* viewport = engine::ui::Widgets::CreateRect(view->gameObject(), "Viewport");
    viewport->Stretch();
    viewport->gameObject()->AddComponent<engine::ui::RectMask>();
    engine::ui::RectTransform* content = engine::ui::Widgets::CreateRect(viewport->gameObject(), "Content");
    // Anchored and pivoted at the bottom edge, so the height BuildColumn sets extends the content
    // upward and the elements, anchored to the same edge, stay where they are. A width delta of 0
    // keeps it as wide as the viewport.
    content->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    content->SetPivot({0.5f, 0.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
    tab->_scrollView.Reset(scroll);
    tab->_scrollViewContent.Reset(content);

    // The elements are placed by their centre: 40 + 112 / 2 = 96 leaves 40 units free under the
    // first one.
    const float firstY = PerksLayout::FirstElementY + PerksLayout::ElementSize.y * 0.5f;
    CoinElement* coin = CoinElement::Build(content->gameObject());
    RectOf(*coin)->SetAnchoredPosition({-PerksLayout::ColumnX, firstY});
    GemElement* gem = GemElement::Build(content->gameObject());
    RectOf(*gem)->SetAnchoredPosition({PerksLayout::ColumnX, firstY});
    tab->_firstCoinElementInScene.Reset(coin);
    tab->_firstGemElementInScene.Reset(gem);
    tab->_perkDetailPopup.Reset(PerkDetailPopup::Build(content->gameObject()));
    return tab;
}

} // namespace varnok
