#pragma once

#include "core/ui/TvkPanelBase.h"

namespace varnok {

// Covers the switch to the battle scene, which it starts once it is open.
class LevelLoadingPanel : public TvkPanelBase {
public:
    std::string ContextKey() const override { return "LevelLoadingPanel"; }
    void DoAfterOpening() override;
    void LoadLevel();

    std::string TypeName() const override { return "LevelLoadingPanel"; }
    static engine::Object* Build(engine::Object* parent);
};

} // namespace varnok
