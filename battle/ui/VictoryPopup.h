/*
 * Adapts the shared level-end popup to a cleared level by overriding its hooks: the header's
 * ending, the return button hidden before opening, and where the popup's parameters are taken
 * from.
 */
#pragma once

#include "battle/ui/LevelEndPopupBase.h"

namespace varnok {

class VictoryPopup : public LevelEndPopupBase {
public:
    std::string ContextKey() const override { return "VictoryPopup"; }
    void DoAfterOpening() override;
    std::string TypeName() const override { return "VictoryPopup"; }
    static engine::Object* Build(engine::Object* parent);

protected:
    std::string HeaderSuffix() const override { return " Cleared!"; }
    bool HideReturnButtonBeforeOpening() const override { return true; }
    std::shared_ptr<LevelEndPopupParams> TakeRecord() const override;
};

} // namespace varnok
