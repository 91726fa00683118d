#pragma once

#include "progression/ui/widgets/BobbingIndicatorBase.h"

namespace varnok {

// The "can be upgraded" badge: a green arrow that always bobs by 15 units.
class UpgradeIndicator : public BobbingIndicatorBase {
public:
    float _moveUpAmount = 15.0f;
    float _moveUpDuration = 1.0f;

    static UpgradeIndicator* Build(engine::Object* parent, float size = 34.0f);
    std::string TypeName() const override { return "UpgradeIndicator"; }

protected:
    float MoveUpAmount() const override { return 15.0f; }
};

} // namespace varnok
