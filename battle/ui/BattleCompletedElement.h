#pragma once

#include "battle/ui/WaveBannerElement.h"

namespace varnok {

// Played when a wave is won: the wave number, the title and the icon together.
class BattleCompletedElement : public WaveBannerElement {
public:
    static constexpr bool HasCount = true;
    void Play(int waveNumber);
    std::string TypeName() const override { return "BattleCompletedElement"; }

protected:
    bool IconAfterTitle() const override { return false; }
};

} // namespace varnok
