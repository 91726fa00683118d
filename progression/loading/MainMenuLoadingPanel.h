#pragma once

#include "core/ui/TvkPanelBase.h"

namespace varnok {

// Covers the switch back to the menu scene, which it starts once it is open.
class MainMenuLoadingPanel : public TvkPanelBase {
public:
    std::string ContextKey() const override { return "MainMenuLoadingPanel"; }
    void DoAfterOpening() override;
    void LoadMainMenu();

    std::string TypeName() const override { return "MainMenuLoadingPanel"; }
    static engine::Object* Build(engine::Object* parent);
};

} // namespace varnok
