/*
 * Specialises the level-end popup for a lost battle, supplying its header ending, return-button
 * choice and record.
 */
#pragma once

#include "battle/ui/LevelEndPopupBase.h"

namespace varnok {

class DefeatPopup : public LevelEndPopupBase {
public:
    std::string ContextKey() const override { return "DefeatPopup"; }
    std::string TypeName() const override { return "DefeatPopup"; }
    static engine::Object* Build(engine::Object* parent);

protected:
    // The leading space separates it from the text it follows.
    std::string HeaderSuffix() const override { return " Failed!"; }
    bool HideReturnButtonBeforeOpening() const override { return false; }
    std::shared_ptr<LevelEndPopupParams> TakeRecord() const override;
};

} // namespace varnok
