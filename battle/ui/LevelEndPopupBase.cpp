/*
 * Runs the shared course of the two level-end popups: layout, starting state, opening timeline and
 * the way back to the menu. BuildLayout binds the widgets, and Initialize then subscribes to the
 * return button. Before opening, the record is fetched and everything the timeline will animate is
 * set to its start; after opening, the timeline scales in the header and picture, counts the tally
 * up and reveals the button. Closing or destroying the popup kills the timeline. Widgets are
 * checked for null at each use, so a partly bound popup still runs.
 */
#include "battle/ui/LevelEndPopupBase.h"

#include "battle/level/LevelStatsContainer.h"
#include "battle/popups/LevelEndPopupParams.h"
#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"

#include <cmath>
#include <fmt/format.h>

namespace varnok {

using engine::ui::Image;
using engine::ui::Text;

std::string LevelEndPopupBase::StatText(int stat, float counter) {
    return fmt::format(": x{}", static_cast<int>(std::ceil(static_cast<float>(stat) * counter)));
}

void LevelEndPopupBase::Initialize() {
    TvkPopupBase::Initialize();
    // Needs the button already bound by BuildLayout; otherwise nothing is subscribed and a press
    // has no effect.
    if (engine::ui::Button* button = _returnToMainMenuButton.Get()) {
        _returnClicked = button->Clicked.Subscribe([this] { ReturnToMainMenu(); });
    }
}

void LevelEndPopupBase::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    if (HideReturnButtonBeforeOpening()) {
        if (engine::ui::Button* button = _returnToMainMenuButton.Get()) button->gameObject()->SetActive(false);
    }
    // Kept in a member because FillStats reads it again on each step of the count. Without a
    // record the level name is empty and the tallies are 0.
    _record = TakeRecord();
    const std::string levelName = _record ? _record->LevelName : std::string();
    if (Text* header = _headerText.Get()) header->SetText(levelName + HeaderSuffix());
    std::string image;
    try {
        image = GameConfiguration::Instance()->LevelConfiguration().GetWorldSpecification(levelName).LevelImage;
    } catch (const std::exception&) {
        // A level the configuration does not know keeps the pictures it had.
    }
    // An empty name means the lookup failed or gave no picture, and then the images are left
    // untouched.
    if (!image.empty()) MenuLook::ShowLevelPicture(_levelIcon.Get(), _levelShadowIcon.Get(), image);
    // Resets the rows to ": x0", so that numbers from an earlier opening do not show before the
    // count starts.
    FillStats(0.0f);
    // Header and shadow start at scale zero, since the timeline only grows them to one. This has
    // to happen before the popup becomes visible.
    if (Text* header = _headerText.Get()) header->gameObject()->transform().SetLocalScale(glm::vec3(0.0f));
    if (Image* shadow = _levelShadowIcon.Get()) shadow->gameObject()->transform().SetLocalScale(glm::vec3(0.0f));
}

void LevelEndPopupBase::DoAfterOpening() {
    TvkPopupBase::DoAfterOpening();
    // Ends a timeline left from an earlier opening, so that two never drive the same widgets.
    KillTimeline();
    auto sequence = engine::Tweens::NewSequence();
    // Hides the button as the timeline starts, which also covers a popup that left it visible
    // before opening.
    sequence->AppendCallback([this] {
        if (engine::ui::Button* button = _returnToMainMenuButton.Get()) button->gameObject()->SetActive(false);
    });
    // A missing header or shadow is replaced by a pause of equal length, so the steps after it
    // keep their times. The whole runs 0.5 + 0.1 + 0.5 + 0.1 + 1.0 = 2.2 s.
    if (Text* header = _headerText.Get()) sequence->Append(engine::Tweens::Scale(header->gameObject()->transform(), glm::vec3(1.0f), HeaderDuration));
    else sequence->AppendInterval(HeaderDuration);
    sequence->AppendInterval(GapDuration);
    if (Image* shadow = _levelShadowIcon.Get()) sequence->Append(engine::Tweens::Scale(shadow->gameObject()->transform(), glm::vec3(1.0f), IconDuration));
    else sequence->AppendInterval(IconDuration);
    sequence->AppendInterval(GapDuration);
    // Shared by the getter and the setter below, and on the heap because the tween goes on after
    // this method has returned.
    auto counter = std::make_shared<float>(0.0f);
    sequence->Append(engine::Tweens::To([counter] { return *counter; },
                                        [this, counter](float c) {
                                            *counter = c;
                                            FillStats(c);
                                        },
                                        1.0f, CountDuration));
    // Comes last, so the player can leave only once the final numbers stand.
    sequence->AppendCallback([this] {
        if (engine::ui::Button* button = _returnToMainMenuButton.Get()) button->gameObject()->SetActive(true);
    });
    // Real time: the end of a level may find the game paused.
    sequence->SetUpdate(engine::TweenTime::Real).SetLink(this);
    _openingSequence = sequence;
}

void LevelEndPopupBase::DoBeforeClosing() {
    TvkPopupBase::DoBeforeClosing();
    KillTimeline();
}

void LevelEndPopupBase::OnDestroy() { KillTimeline(); }

void LevelEndPopupBase::KillTimeline() {
    // The pointer is empty before the first opening and after an earlier kill, so this method may
    // be called repeatedly.
    if (_openingSequence) _openingSequence->Kill();
    _openingSequence.reset();
}

bool LevelEndPopupBase::OpeningTimelineRunning() const { return _openingSequence && _openingSequence->IsActive(); }

void LevelEndPopupBase::FillStats(float counter) {
    _counter = counter;
    // Either the record or its stats container may be absent; both cases count as zeros.
    const LevelStatsContainer* stats = _record && _record->LevelStatsContainer ? _record->LevelStatsContainer.get() : nullptr;
    const int gold = stats ? stats->CollectedGold : 0;
    const int gem = stats ? stats->CollectedGem : 0;
    const int kills = stats ? stats->KilledEnemies : 0;
    const int towers = stats ? stats->BuiltTowers : 0;
    if (Text* t = _collectedGoldText.Get()) t->SetText(StatText(gold, counter));
    if (Text* t = _collectedGemText.Get()) t->SetText(StatText(gem, counter));
    if (Text* t = _killedEnemiesText.Get()) t->SetText(StatText(kills, counter));
    if (Text* t = _builtTowersText.Get()) t->SetText(StatText(towers, counter));
}

// Static, so the pause popup can leave the battle the same way. The battle panel and the popup are
// closed before the loading panel opens; without a UI controller nothing happens.
void LevelEndPopupBase::ReturnToMainMenu() {
    TvkUIController* ui = TvkUIController::Instance();
    if (!ui) return;
    ui->CloseCurrentPanel();
    ui->CloseCurrentPopup();
    ui->OpenPanelWithName("MainMenuLoadingPanel");
}

void LevelEndPopupBase::BuildLayout(LevelEndPopupBase& popup, engine::Object* root, const glm::vec4& ribbon) {
    // The ribbon comes with the card, so it is looked up by name and not created here. If it is
    // missing, the header stays unbound.
    if (engine::Object* title = root->FindChild("TitleRibbon")) {
        if (auto* image = title->GetComponent<Image>()) image->SetColor(ribbon);
        if (engine::Object* label = title->FindChild("Title")) popup._headerText.Reset(label->GetComponent<Text>());
    }
    const MenuLook::LevelPicture picture = MenuLook::LevelPictureWithShadow(root, {0.0f, -56.0f}, {200.0f, 200.0f}, {8.0f, -8.0f});
    popup._levelShadowIcon.Reset(picture.shadow);
    popup._levelIcon.Reset(picture.icon);

    // One line of the tally. The field points at the popup's own reference, so the loop below can
    // bind each value label where FillStats will look for it.
    struct Row {
        const char* name;
        const char* sprite;
        const char* glyph;
        engine::Ref<Text>* field;
    };
    const Row rows[] = {
        {"CollectedGold", "Icons/Currencies/Coin", "", &popup._collectedGoldText},
        {"CollectedGem", "Icons/Currencies/Gem", "", &popup._collectedGemText},
        {"KilledEnemies", "", "\xE2\x98\xA0", &popup._killedEnemiesText},    // ☠
        {"BuiltTowers", "", "\xE2\x99\x9C", &popup._builtTowersText},       // ♜
    };
    float y = -290.0f;
    for (const Row& row : rows) {
        Image* band = engine::ui::Widgets::CreatePanel(root, row.name, MenuLook::CardLightColor(), MenuLook::SmallRadius);
        band->rectTransform()->Place({0.5f, 1.0f}, {0.0f, y}, {300.0f, 58.0f});
        band->SetRaycastTarget(false);
        Image* glyph = MenuLook::Picture(band->gameObject(), "Icon", row.sprite, {0.0f, 0.5f}, {14.0f, 0.0f}, {44.0f, 44.0f});
        // A row without a sprite name draws its glyph character instead, tinted like the text.
        if (!*row.sprite) {
            glyph->SetIcon(row.glyph, 0.85f);
            glyph->SetColor(MenuLook::TextColor());
        }
        Text* text = MenuLook::Label(band->gameObject(), "Value", "", 30.0f, {0.0f, 0.5f}, {72.0f, 0.0f}, {210.0f, 48.0f},
                                     MenuLook::TextColor(), engine::ui::TextAnchor::MiddleLeft);
        row.field->Reset(text);
        // The step is the band's height of 58 plus a gap of 10, so the rows sit at -290, -358,
        // -426 and -494.
        y -= 68.0f;
    }
    popup._returnToMainMenuButton.Reset(MenuLook::ColorButton(root, "ReturnToMainMenuButton", "Main Menu", {0.5f, 0.0f}, {0.0f, 30.0f},
                                                              {280.0f, 84.0f}, MenuLook::BlueColor(), 32.0f));
}

} // namespace varnok
