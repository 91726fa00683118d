#pragma once

#include "engine/ui/LayoutGroup.h"

namespace varnok {

// A grid of tiles whose last row, when it is short, stands in the middle under the full rows
// instead of hanging from the left edge: reward and pack contents read as one centred block.
class CentredGridLayoutGroup : public engine::ui::GridLayoutGroup {
public:
    void Arrange() override;
};

} // namespace varnok
