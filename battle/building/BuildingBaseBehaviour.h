#pragma once

#include "engine/Component.h"

namespace varnok {

// The common base of the tower and path-piece components: set up once when the building is
// created for placing.
class BuildingBaseBehaviour : public engine::Component {
public:
    virtual void Initialize() = 0;
};

} // namespace varnok
