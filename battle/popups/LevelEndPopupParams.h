/*
 * Carries a finished level's name and shared statistics to its popup. The two derived types
 * inherit the constructor and differ only in the key returned by FrameKey.
 */
#pragma once

#include "battle/level/LevelStatsContainer.h"
#include "core/ui/TvkFrameParameterBase.h"

#include <memory>
#include <string>

namespace varnok {

// What the victory and defeat popups show: the level and its tally.
class LevelEndPopupParams : public TvkFrameParameterBase {
public:
    LevelEndPopupParams(std::string levelName, std::shared_ptr<varnok::LevelStatsContainer> stats)
        : LevelName(std::move(levelName)), LevelStatsContainer(std::move(stats)) {}

    std::string LevelName;
    // The member has the same name as its type and hides it inside the class, so the type has to
    // be written with varnok:: here and in the constructor.
    std::shared_ptr<varnok::LevelStatsContainer> LevelStatsContainer;
};

class VictoryPopupParams : public LevelEndPopupParams {
public:
    using LevelEndPopupParams::LevelEndPopupParams;
    std::string FrameKey() const override { return "VictoryPopup"; }
};

class DefeatPopupParams : public LevelEndPopupParams {
public:
    using LevelEndPopupParams::LevelEndPopupParams;
    std::string FrameKey() const override { return "DefeatPopup"; }
};

} // namespace varnok
