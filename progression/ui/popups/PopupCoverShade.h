#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace varnok {

class TvkPopupBase;

// A menu popup opened at once over another (the rewards over the idle reward, the downgrade
// over the upgrade) shades the popup under it as the menu itself is shaded: a shade over the
// whole screen, drawn under the popup's card, shown only when the popup opens with another one
// open under it. A tap on it is a tap beside the card: it closes the popup when a tap on the
// menu's shade would, and never reaches the popup under it.
class PopupCoverShade : public engine::Component {
public:
    // The first child of `popup`'s object, so drawn under everything else of the popup.
    static PopupCoverShade* Build(TvkPopupBase& popup);

    // Whether the popup was opened over another and shades it.
    bool Shading() const;

protected:
    void OnDestroy() override;

private:
    void OnOpenStarted();

    engine::Ref<TvkPopupBase> _popup;
    engine::ConnectionList _connections;
};

} // namespace varnok
