#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace varnok {

// A tower card of the downgrade popup: as it is now, or as the downgrade leaves it.
class DowngradePopupTowerElement : public engine::Component {
public:
    void SetupAsCurrentTurret(uint64_t itemInstanceId);
    void SetupAsDowngradedTurret(uint64_t itemInstanceId, int newTowerLevel);
    void SetupCardView(int level, const std::string& icon, const std::string& background);

    static DowngradePopupTowerElement* Build(engine::Object* parent, const std::string& name);
    std::string TypeName() const override { return "DowngradePopupTowerElement"; }

    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Image> _cardBackground;
    engine::Ref<engine::ui::Image> _iconShadowImage;

private:
    void Setup(uint64_t itemInstanceId, const int* level);
};

} // namespace varnok
