#pragma once

#include "core/pool/UiComponentPool.h"
#include "engine/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Object;
class Transform;
namespace ui {
class Text;
}
} // namespace engine

namespace varnok {

// Short texts that rise and fade over the UI: the damage over the base, and the messages in the
// middle of the screen. Labels are pooled under the controller's transform; ten are made ahead.
class FloatingTextSpawnController {
public:
    using LabelTemplate = std::function<engine::ui::Text*(engine::Object* parent)>;
    static constexpr int _poolSize = 10;
    static constexpr float RiseDistance = 60.0f;
    static constexpr float DefaultDuration = 1.5f;
    static constexpr float DamageFontSize = 30.0f;
    static constexpr glm::vec4 FriendlyDamageColor{1.0f, 0.0f, 0.0f, 1.0f};

    FloatingTextSpawnController(LabelTemplate labelTemplate, engine::Transform* parentTransform);

    engine::ui::Text* SpawnFriendlyTookDamageText(const glm::vec3& screenPosition, float damageAmount);
    engine::ui::Text* SpawnEnemyTookDamageText(const glm::vec3& screenPosition, int damageAmount);
    engine::ui::Text* SpawnResourceUsageText(const glm::vec3& screenPosition, int resourceAmount);
    engine::ui::Text* SpawnUpperScreenMessageText(const std::string& message);
    engine::ui::Text* SpawnMidScreenMessageText(const std::string& message, float fontSize);
    // Puts a label at a screen pixel (origin bottom left), raises it by RiseDistance over
    // `duration` and fades it out over 1.2 x `duration`; then it goes back to the pool.
    engine::ui::Text* SpawnFloatingTextAtPositionAndMove(const glm::vec3& screenPosition, const std::string& text,
                                                         const glm::vec4& color, float fontSize, float duration);

    std::size_t QueuedLabels() const { return _floatingTextsPool.Queued(); }
    int CreatedLabels() const { return _floatingTextsPool.Created(); }

private:
    UiComponentPool<engine::ui::Text> _floatingTextsPool;
};

} // namespace varnok
