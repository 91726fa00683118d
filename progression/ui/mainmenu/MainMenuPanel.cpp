/*
 * Builds the main menu, with its currency counters, tab windows and tab bar, and runs it from
 * opening to closing. Build creates the objects and fills in the panel's references; Initialize
 * then connects the purchase buttons and the level selection, and those connections stay across
 * openings. Each opening adds the currency and earnings listeners and each closing drops them, so
 * the counters follow changes only in between. Popups are offered once the opening has finished.
 */
#include "progression/ui/mainmenu/MainMenuPanel.h"

#include "battle/ui/FloatingUiObjectsController.h"
#include "core/ui/TvkFrameRegistry.h"
#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/quests/QuestManager.h"
#include "progression/ui/ResourceIndicatorElementBase.h"
#include "progression/ui/earnings/EarningsDisplayPopup.h"
#include "progression/ui/mainmenu/MainMenuBadgeTabButton.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"
#include "progression/ui/mainmenu/MainMenuTutorialSeam.h"
#include "progression/ui/inventory/InventoryTab.h"
#include "progression/ui/perks/PerksTab.h"
#include "progression/ui/shop/ShopTab.h"
#include "progression/ui/map/MainMenuLevelSelectionManager.h"
#include "progression/ui/map/MapTab.h"
#include "progression/ui/widgets/NotificationIndicatorBehaviour.h"
#include "progression/ui/widgets/UpgradeIndicator.h"

#include <fmt/format.h>

namespace varnok {

namespace {

// Hands Build to the frame registry during static initialisation, so the panel is known there
// without a call from elsewhere.
const TvkFrameRegistration registration("MainMenuPanel", TvkFrameRegistry::Kind::Panel, 10, &MainMenuPanel::Build);

// Where the panel's parts sit, in UI units of the 960-high screen.
struct Layout {
    static constexpr float TopBarHeight = 96.0f;
    static constexpr float TabBarHeight = 112.0f;
    // The advertising banner's strip along the bottom stays clear.
    static constexpr float BannerSpace = 84.0f;
    static constexpr float CounterWidth = 168.0f;
    static constexpr float CounterHeight = 56.0f;
    // Measured from centre to centre: counters 168 wide at -176, 0 and 176 leave gaps of 8 and
    // span 520 units in all.
    static constexpr float CounterSpacing = 176.0f;
    static constexpr float PurchaseButtonSize = 48.0f;
};

// Null stands for no controller, no player data or no currencies yet, so callers have to check the
// result before registering listeners.
ResourceContainer* Currencies() {
    PlayerDataController* player = PlayerDataController::Instance();
    if (!player || !player->HasPlayerData() || !player->Inventory().HasCurrencies()) return nullptr;
    return &player->Inventory().Currencies();
}

// A counter of the top bar with its purchase button at its right end.
template <class T>
T* BuildCounter(engine::Object* parent, const std::string& name, float x, engine::Ref<engine::ui::Button>& purchase) {
    T* counter = ResourceIndicatorElementBase::Create<T>(parent, name, {Layout::CounterWidth, Layout::CounterHeight});
    engine::Object* root = counter->gameObject();
    root->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {x, 0.0f}, {Layout::CounterWidth, Layout::CounterHeight});
    // The amount leaves room for the button.
    if (engine::ui::Text* amount = counter->_collectibleAmountText.Get()) {
        // The insets are 56 * 1.05 = 58.8 on the left and 48 + 4 = 52 on the right, which leaves
        // 57.2 of a 168 wide counter for the text.
        amount->rectTransform()->Stretch(Layout::CounterHeight * 1.05f, 0.0f, Layout::PurchaseButtonSize + 4.0f, 0.0f);
    }
    // Fills the caller's reference, which SubscribeConstantEvents later uses to connect the click.
    purchase.Reset(MenuLook::GlyphButton(root, "PurchaseButton", "+", {1.0f, 0.5f}, {-4.0f, 0.0f}, Layout::PurchaseButtonSize,
                                         MenuLook::GoodColor()));
    return counter;
}

} // namespace

void MainMenuPanel::Initialize() {
    TvkPanelBase::Initialize();
    SubscribeConstantEvents();
    if (MainMenuTabManager* tabs = _tabManager.Get()) tabs->Initialize();
    if (MainMenuLevelSelectionManager* levels = _levelSelectionManager.Get()) levels->Initialize();
    // Comes last so that the tutorial receives a panel whose tabs and level selection are already
    // initialised.
    MainMenuTutorialSeam::Initialize(*this);
}

void MainMenuPanel::SubscribeConstantEvents() {
    // Keeps a repeated Initialize from connecting a button twice, which would run its handler
    // twice for one click.
    _constantConnections.DisconnectAll();
    if (auto* b = _purchaseCoinIcon.Get()) _constantConnections.Add(b->Clicked.Subscribe([this] { OnPurchaseCoinButtonClicked(); }));
    if (auto* b = _purchaseGemIcon.Get()) _constantConnections.Add(b->Clicked.Subscribe([this] { OnPurchaseGemButtonClicked(); }));
    if (auto* b = _purchaseEnergyIcon.Get()) _constantConnections.Add(b->Clicked.Subscribe([this] { OnPurchaseEnergyButtonClicked(); }));
    if (auto* levels = _levelSelectionManager.Get()) {
        _constantConnections.Add(levels->GameTriedToBePlayedWithoutTowerInDeck.Subscribe([this] { OnGameTriedToBePlayedWithoutTowerInDeck(); }));
    }
}

void MainMenuPanel::OnPurchaseCoinButtonClicked() {
    if (auto* tabs = _tabManager.Get()) tabs->OpenShopTab();
}

void MainMenuPanel::OnPurchaseGemButtonClicked() {
    if (auto* tabs = _tabManager.Get()) tabs->OpenShopTab();
}

// Energy has a popup of its own, while coins and gems both lead to the shop tab.
void MainMenuPanel::OnPurchaseEnergyButtonClicked() {
    if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithName("PurchaseEnergyPopup");
}

void MainMenuPanel::OnGameTriedToBePlayedWithoutTowerInDeck() {
    // The inventory is where towers are added to the deck, so the player lands where the missing
    // tower can be chosen.
    if (auto* tabs = _tabManager.Get()) tabs->OpenInventoryTab();
}

void MainMenuPanel::DoBeforeOpening() {
    TvkPanelBase::DoBeforeOpening();
    // Every opening starts on the map, whichever tab was open when the menu last closed.
    if (auto* tabs = _tabManager.Get()) tabs->OpenMapTab();
    // The event belongs to the popup class, not to one popup, so it can be subscribed to before a
    // popup exists. The handler captures this panel, which is why DoBeforeClosing has to
    // disconnect it.
    _resourceClaimedConnection = EarningsDisplayPopup::ResourceClaimed.Subscribe(
        [this](const ResourceType& type, int value) { OnResourceCollectedAt(type, value); });
    // Done even when there are no currencies, so a listener on an earlier container does not
    // linger.
    for (auto& c : _currencyListeners) c.Disconnect();
    if (ResourceContainer* currencies = Currencies()) {
        _currencyListeners[0] = currencies->RegisterForUpdate(ResourceType::Coin, [this](int v) { OnCoinUpdated(v); });
        _currencyListeners[1] = currencies->RegisterForUpdate(ResourceType::Gem, [this](int v) { OnGemUpdated(v); });
        _currencyListeners[2] = currencies->RegisterForUpdate(ResourceType::Energy, [this](int v) { OnEnergyUpdated(v); });
    }
    // Shown at once on opening; later changes count up.
    if (auto* c = _coinIndicatorElement.Get()) c->UpdateOwnCurrency();
    if (auto* c = _gemIndicatorElement.Get()) c->UpdateOwnCurrency();
    if (auto* c = _energyIndicatorElement.Get()) c->UpdateOwnCurrency();
    if (auto* levels = _levelSelectionManager.Get()) levels->RefreshView();
}

// The order of the calls is the order in which the popups are asked for: new level, unfinished
// battle, weekly login. A later one can wait behind an earlier one, and DoBeforeClosing drops
// those still waiting.
void MainMenuPanel::DoAfterOpening() {
    TvkPanelBase::DoAfterOpening();
    MainMenuTutorialSeam::DoOnMainMenuPanelOpened();
    if (auto* levels = _levelSelectionManager.Get()) levels->TryOpenNewLevelPopup();
    TryOpenUnfinishedLevelPopup();
    TryOpenWeeklyLoginQuestRewardPopup();
}

void MainMenuPanel::DoBeforeClosing() {
    TvkPanelBase::DoBeforeClosing();
    _resourceClaimedConnection.Disconnect();
    // Amounts that change while the menu is closed are not lost to the counters: the next opening
    // reads them afresh through UpdateOwnCurrency. The button connections stay, as only Initialize
    // makes them.
    for (auto& c : _currencyListeners) c.Disconnect();
    MainMenuTutorialSeam::OnMainMenuPanelClosing();
    // The popups it offered on opening and that still wait (the weekly login behind "Unfinished
    // Battle" when Continue leaves for the battle) belong to the menu: the battle has none of the
    // menu's systems to answer them, and the next opening offers them again.
    if (TvkUIController* ui = TvkUIController::Instance()) ui->DropQueuedPopupRequests();
}

void MainMenuPanel::TryOpenUnfinishedLevelPopup() {
    PlayerDataController* player = PlayerDataController::Instance();
    // Missing player data counts as nothing to resume, so the menu opens without the popup.
    if (!player || !player->HasPlayerData() || !player->HasUnfinishedLevel()) return;
    if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithName("ResumeSavedGamePopup");
}

void MainMenuPanel::TryOpenWeeklyLoginQuestRewardPopup() {
    QuestManager* quests = QuestManager::Instance();
    // A login reward that is due waits until all tutorials are completed; the question is asked
    // again on each opening, so holding it back here does not use it up.
    if (!quests || !quests->ShouldShowWeeklyLoginRewardPopup() || !MainMenuTutorialSeam::AreAllTutorialsCompleted()) return;
    if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithName("WeeklyLoginRewardPopup");
}

// A change counts up from the amount shown, as earnings should (showing the new amount at once
// would cut the count short).
void MainMenuPanel::OnCoinUpdated(int newValue) {
    if (auto* c = _coinIndicatorElement.Get()) c->OnResourceAmountChanged(newValue);
}

void MainMenuPanel::OnGemUpdated(int newValue) {
    if (auto* c = _gemIndicatorElement.Get()) c->OnResourceAmountChanged(newValue);
}

void MainMenuPanel::OnEnergyUpdated(int newValue) {
    if (auto* c = _energyIndicatorElement.Get()) c->OnResourceAmountChanged(newValue);
}

// Sends the claimed value to the matching counter's particle burst. It sets no amount itself: the
// new total reaches the counter separately, through the currency listeners.
void MainMenuPanel::OnResourceCollectedAt(const ResourceType& resourceType, int value) {
    const std::string type = resourceType.ToString();
    ResourceIndicatorElementBase* counter = nullptr;
    if (type == "Coin") counter = _coinIndicatorElement.Get();
    else if (type == "Gem") counter = _gemIndicatorElement.Get();
    else if (type == "Energy") counter = _energyIndicatorElement.Get();
    // A resource without a counter in the top bar ends here, before the floating layer is made for
    // nothing.
    if (!counter) return;
    // The menu scene makes its floating layer on the first burst.
    FloatingUiObjectsController::EnsureExists();
    counter->SpawnParticle(value);
}

// Makes the backdrop the panel's root and hangs everything else below it, keeping references to
// the parts that the other methods use. Nothing is connected yet: the purchase buttons respond
// after Initialize, and the counters follow the currencies after an opening.
engine::Object* MainMenuPanel::Build(engine::Object* parent) {
    engine::ui::Image* backdrop = engine::ui::Widgets::CreateBlocker(parent, "MainMenuPanel", MenuLook::BackdropColor());
    engine::Object* root = backdrop->gameObject();
    auto* panel = root->AddComponent<MainMenuPanel>();
    panel->OpeningAnimationType = panel->ClosingAnimationType = UITweenAnimations::AnimationTypes::FadeInOut;
    panel->openingAnimationDuration = panel->closingAnimationDuration = 0.3f;

    // The top bar with the three counters and their purchase buttons.
    engine::ui::Image* top = engine::ui::Widgets::CreatePanel(root, "TopBar", MenuLook::CardColor(), 0.0f, true);
    // Anchored to both upper corners with a width delta of 0, the bar is as wide as the panel; the
    // pivot at its top edge makes its 96 units hang downwards.
    top->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    top->rectTransform()->SetPivot({0.5f, 1.0f});
    top->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    top->rectTransform()->SetSizeDelta({0.0f, Layout::TopBarHeight});
    top->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 12.0f, {0.0f, -4.0f});
    panel->_coinIndicatorElement.Reset(
        BuildCounter<CoinIndicatorElement>(top->gameObject(), "CoinCounter", -Layout::CounterSpacing, panel->_purchaseCoinIcon));
    panel->_gemIndicatorElement.Reset(BuildCounter<GemIndicatorElement>(top->gameObject(), "GemCounter", 0.0f, panel->_purchaseGemIcon));
    panel->_energyIndicatorElement.Reset(
        BuildCounter<EnergyIndicatorElement>(top->gameObject(), "EnergyCounter", Layout::CounterSpacing, panel->_purchaseEnergyIcon));

    // The windows between the bars.
    engine::ui::RectTransform* windows = engine::ui::Widgets::CreateRect(root, "TabWindows");
    // The lower inset is 84 + 112 = 196 for the banner strip and the tab bar, the upper one 96 for
    // the top bar. On the 960-high screen the windows keep 960 - 196 - 96 = 668 units.
    windows->Stretch(0.0f, Layout::BannerSpace + Layout::TabBarHeight, 0.0f, Layout::TopBarHeight);
    engine::Object* shop = ShopTab::Build(windows->gameObject())->gameObject();
    MapTab* map = MapTab::Build(windows->gameObject());
    // Built inside the map tab's object but referenced by the panel, which initialises it,
    // refreshes it and listens to it.
    panel->_levelSelectionManager.Reset(MainMenuLevelSelectionManager::Build(map->gameObject()));
    engine::Object* perks = PerksTab::Build(windows->gameObject())->gameObject();
    engine::Object* inventory = InventoryTab::Build(windows->gameObject())->gameObject();

    // The tab bar.
    engine::ui::Image* bar = engine::ui::Widgets::CreatePanel(root, "TabBar", MenuLook::CardColor(), 0.0f, true);
    bar->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar->rectTransform()->SetPivot({0.5f, 0.0f});
    // Lifted by 84 to clear the banner strip, so the bar's top edge lies at 84 + 112 = 196,
    // exactly where the windows begin.
    bar->rectTransform()->SetAnchoredPosition({0.0f, Layout::BannerSpace});
    bar->rectTransform()->SetSizeDelta({0.0f, Layout::TabBarHeight});
    bar->SetShadow(glm::vec4(0.0f, 0.0f, 0.0f, 0.4f), 12.0f, {0.0f, 4.0f});
    auto* row = bar->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->padding = {10.0f, 10.0f, 8.0f, 8.0f};
    row->spacing = 8.0f;
    // The buttons share what the padding and the gaps leave: four buttons have three gaps of 8,
    // which take 24 units of the width.
    row->childForceExpandWidth = true;
    row->childForceExpandHeight = true;
    // The class given to Create decides the badge's condition; the map uses the plain tab button
    // and so has no badge.
    auto* shopButton = MainMenuTabButton::Create<MainMenuShopTabButton>(bar->gameObject(), "ShopTabButton", "Shop", "\xE2\x9B\x83");
    auto* mapButton = MainMenuTabButton::Create<MainMenuTabButton>(bar->gameObject(), "MapTabButton", "Map", "\xE2\x9A\x91");
    auto* perkButton = MainMenuTabButton::Create<MainMenuPerkTabButton>(bar->gameObject(), "PerksTabButton", "Perks", "\xE2\x98\x85");
    auto* inventoryButton =
        MainMenuTabButton::Create<MainMenuInventoryTabButton>(bar->gameObject(), "InventoryTabButton", "Cards", "\xE2\x99\x9C");
    // The shop button turns the pulse off and gets the indicator that moves by itself; the perk
    // and inventory badges are pulsed by their button's OnEnable.
    shopButton->_badge.Reset(NotificationIndicatorBehaviour::Build(shopButton->gameObject(), 30.0f)->gameObject());
    perkButton->_badge.Reset(UpgradeIndicator::Build(perkButton->gameObject(), 30.0f)->gameObject());
    inventoryButton->_badge.Reset(UpgradeIndicator::Build(inventoryButton->gameObject(), 30.0f)->gameObject());

    auto* tabs = root->AddComponent<MainMenuTabManager>();
    // Buttons and windows are listed in the same order, shop, map, perks, inventory, so entry 1 is
    // the map in both. A new tab needs its entry at the same place in each list.
    tabs->_tabButtons = {engine::Ref<MainMenuTabButton>(shopButton), engine::Ref<MainMenuTabButton>(mapButton),
                         engine::Ref<MainMenuTabButton>(perkButton), engine::Ref<MainMenuTabButton>(inventoryButton)};
    tabs->_tabWindows = {engine::Ref<MainMenuTabBase>(shop->GetComponent<MainMenuTabBase>()), engine::Ref<MainMenuTabBase>(map),
                         engine::Ref<MainMenuTabBase>(perks->GetComponent<MainMenuTabBase>()),
                         engine::Ref<MainMenuTabBase>(inventory->GetComponent<MainMenuTabBase>())};
    // The shop, inventory and map requests of the panel's handlers all go through this reference;
    // while it is empty they do nothing.
    panel->_tabManager.Reset(tabs);
    return root;
}

} // namespace varnok
