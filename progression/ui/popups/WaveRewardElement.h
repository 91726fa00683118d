/*
 * Holds the two texts of one reward tile; SetView takes the level name and wave number to show,
 * and Build makes the tile under a parent at a caller-chosen x offset.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace varnok {

// A wave-reach reward's level and wave.
class WaveRewardElement : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _chapterText;
    engine::Ref<engine::ui::Text> _waveText;

    void SetView(const std::string& levelName, int waveNumber);

    std::string TypeName() const override { return "WaveRewardElement"; }
    static WaveRewardElement* Build(engine::Object* parent, const std::string& name, float x, bool current);
};

} // namespace varnok
