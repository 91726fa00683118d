#pragma once

#include "core/ui/TvkFrameParameterBase.h"

#include <string>

namespace varnok {

// The level the player has just unlocked, for the new-level popup.
class NewLevelUnlockedPopupParams : public TvkFrameParameterBase {
public:
    explicit NewLevelUnlockedPopupParams(std::string levelName) : _levelName(std::move(levelName)) {}

    std::string FrameKey() const override { return "NewLevelUnlockedPopup"; }
    const std::string& LevelName() const { return _levelName; }

private:
    std::string _levelName;
};

} // namespace varnok
