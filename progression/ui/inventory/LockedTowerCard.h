#pragma once

#include "data/ids/ItemId.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace varnok {

// A tower kind the player owns in no tier: its silhouette under a lock and the chapter that
// starts handing it out.
class LockedTowerCard : public engine::Component {
public:
    void SetupCardView(const ItemId& itemId);

    static LockedTowerCard* Build(engine::Object* parent);
    std::string TypeName() const override { return "LockedTowerCard"; }

    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Image> _iconShadowImage;
    engine::Ref<engine::ui::Text> _chapterText;
};

} // namespace varnok
