/*
 * Reads the pivot's screen point, changes the parent, then writes the point back; the reading has
 * to come first, because the new parent can change where the rectangle lands.
 */
#include "progression/ui/widgets/ScreenPlacement.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace varnok {

void ReparentKeepingScreenPlace(engine::ui::RectTransform& rect, engine::Transform* newParent) {
    const glm::vec2 screen = engine::ui::RectTransformUtility::PivotScreenPoint(rect);
    rect.gameObject()->transform().SetParent(newParent, false);
    engine::ui::RectTransformUtility::SetScreenPosition(rect, screen);
}

} // namespace varnok
