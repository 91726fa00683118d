#pragma once

#include "core/gamesystem/GameSystemManager.h"
#include "core/ui/TvkPanelBase.h"
#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// Panels that only note when they open ("open " + key) and close ("close"); opening throws
// "panel failed" while failOpening is set.
class RecordingPanel : public varnok::TvkPanelBase {
public:
    std::string key;
    std::vector<std::string>* log = nullptr;
    const bool* failOpening = nullptr;
    std::string ContextKey() const override { return key; }
    void DoBeforeOpening() override {
        if (failOpening && *failOpening) throw std::runtime_error("panel failed");
        TvkPanelBase::DoBeforeOpening();
        log->push_back("open " + key);
    }
    void DoBeforeClosing() override {
        TvkPanelBase::DoBeforeClosing();
        log->push_back("close");
    }
};

// A started UI controller with recording panels, kept across scene switches like the game's.
inline varnok::TvkUIController* CreateRecordingScreens(std::vector<std::string>& log, const std::vector<std::string>& keys,
                                                       const bool* failOpening = nullptr) {
    engine::Object* holder = engine::Object::Create("RecordingScreens");
    engine::Object::DontDestroyOnLoad(holder);
    varnok::TvkUIController* ui = varnok::TvkUIController::BuildSkeleton(holder);
    for (const auto& key : keys) {
        engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(ui->_panelLayer.Get(), key);
        rt->Stretch();
        auto* p = rt->gameObject()->AddComponent<RecordingPanel>();
        p->key = key;
        p->log = &log;
        p->failOpening = failOpening;
    }
    varnok::GameSystemManager::InitializeSystem(*ui);
    return ui;
}

} // namespace testsupport
