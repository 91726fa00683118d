#pragma once

#include "battle/ui/WaveBannerElement.h"

namespace varnok {

// Played when a battle stage starts: the wave number, the title, then the icon after it.
class BattleStartedElement : public WaveBannerElement {
public:
    static constexpr bool HasCount = true;
    void Play(int waveNumber);
    std::string TypeName() const override { return "BattleStartedElement"; }

protected:
    bool IconAfterTitle() const override { return true; }
};

} // namespace varnok
