#pragma once

#include "core/ui/TvkFrameParameterBase.h"
#include "engine/Ref.h"

namespace varnok {

class TvkSdkInitializationController;

// Hands the service start-up to the loading panel, which starts it and shows its progress.
class GameLoadingPanelParams : public TvkFrameParameterBase {
public:
    explicit GameLoadingPanelParams(TvkSdkInitializationController* packageInitializationController)
        : _packageInitializationController(packageInitializationController) {}

    std::string FrameKey() const override { return "GameLoadingPanel"; }
    // Null once the controller's object is gone.
    TvkSdkInitializationController* PackageInitializationController() const { return _packageInitializationController.Get(); }

private:
    engine::Ref<TvkSdkInitializationController> _packageInitializationController;
};

} // namespace varnok
