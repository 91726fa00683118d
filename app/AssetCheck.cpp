#include "app/AssetCheck.h"

#include "battle/enemies/EnemyTemplates.h"
#include "battle/level/LevelTemplates.h"
#include "core/ui/UiSprites.h"
#include "engine/DataNode.h"
#include "engine/Resources.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/RenderSettings.h"

#include <string>

namespace varnok {

namespace {
// The names of a folder's files without the folder ("models/Coin" gives "Coin").
template <class Check>
void EachIn(const std::string& folder, Check check) {
    for (const std::string& resource : engine::Resources::List(folder)) check(resource.substr(folder.size() + 1));
}
} // namespace

void AssetCheck::CheckAll() {
    EachIn("animations", [](const std::string& name) { engine::AnimatorController::Load(name); });
    EachIn("models", [](const std::string& name) {
        const auto model = engine::ModelLibrary::Load(name);
        // What a model names must be there too, or building it fails in the middle of a battle.
        for (const engine::ModelPart& part : model->Parts()) {
            if (!part.submodel.empty()) engine::ModelLibrary::Load(part.submodel);
        }
        if (!model->AnimatorName().empty()) engine::AnimatorController::Load(model->AnimatorName());
    });
    EachIn("particles", [](const std::string& name) { engine::ParticleSettings::Load(name); });
    EachIn("skies", [](const std::string& name) { engine::RenderSettings::LoadSky(name); });
    if (engine::Resources::Exists("UISprites")) {
        const engine::DataFile file = engine::DataFile::Load("UISprites");
        UiSprites::FromJson(file.Root().Json(), file.File());
    }
    if (engine::Resources::Exists("EnemyTemplates")) EnemyTemplates::Load();
    // The levels and buildings are built once, out of sight, with the models checked above.
    BattleTemplates::CheckAll();
}

} // namespace varnok
