/*
 * Puts a full-screen shade behind a popup when that popup opens on top of another. Build creates
 * it hidden and ties it to the popup's events, and each opening decides afresh whether it shows. A
 * tap on it is passed on as a request to close the popup.
 */
#include "progression/ui/popups/PopupCoverShade.h"

#include "core/ui/TvkPopupBase.h"
#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

namespace varnok {

PopupCoverShade* PopupCoverShade::Build(TvkPopupBase& popup) {
    engine::ui::Image* image =
        engine::ui::Widgets::CreatePanel(popup.gameObject(), "CoverShade", engine::ui::UITheme::Current().blocker, 0.0f);
    // Past the screen's edges at any width, however far the popup has grown.
    image->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 4000.0f});
    engine::Object* o = image->gameObject();
    o->transform().SetAsFirstSibling();
    auto* shade = o->AddComponent<PopupCoverShade>();
    shade->_popup.Reset(&popup);
    auto* button = o->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(nullptr);
    // Both handlers hold the raw shade pointer, so _connections must drop them before the shade
    // goes; OnDestroy does that.
    shade->_connections.Add(button->Clicked.Subscribe([shade] {
        if (TvkPopupBase* p = shade->_popup.Get(); p && p->UseBackgroundClose()) p->Close();
    }));
    shade->_connections.Add(popup.OpenStarted.Subscribe([shade] { shade->OnOpenStarted(); }));
    o->SetActive(false);
    return shade;
}

void PopupCoverShade::OnOpenStarted() {
    const TvkUIController* ui = TvkUIController::Instance();
    const TvkPopupBase* self = _popup.Get();
    const std::vector<TvkPopupBase*> open = ui ? ui->OpenedPopups() : std::vector<TvkPopupBase*>();
    // The popup's own entry is skipped, so a list of just itself, or an empty one, hides the
    // shade, while itself plus one other shows it.
    gameObject()->SetActive(std::any_of(open.begin(), open.end(), [self](const TvkPopupBase* p) { return p != self; }));
}

bool PopupCoverShade::Shading() const { return gameObject()->ActiveInHierarchy(); }

void PopupCoverShade::OnDestroy() { _connections.DisconnectAll(); }

} // namespace varnok
