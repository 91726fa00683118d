#pragma once

#include "progression/ui/widgets/BobbingIndicatorBase.h"

namespace varnok {

// The "something to claim" badge: a red dot with an exclamation mark.
class NotificationIndicatorBehaviour : public BobbingIndicatorBase {
public:
    float _moveUpAmount = 15.0f;
    float _moveUpDuration = 1.0f;

    // A badge in the top-right corner of `parent`, hidden until a screen shows it.
    static NotificationIndicatorBehaviour* Build(engine::Object* parent, float size = 34.0f);
    std::string TypeName() const override { return "NotificationIndicatorBehaviour"; }

protected:
    float MoveUpAmount() const override { return _moveUpAmount; }
};

} // namespace varnok
