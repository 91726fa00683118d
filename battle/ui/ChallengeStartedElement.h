#pragma once

#include "battle/ui/WaveBannerElement.h"

namespace varnok {

// Played once the daily challenge's panel has opened: the title alone.
class ChallengeStartedElement : public WaveBannerElement {
public:
    static constexpr bool HasCount = false;
    void Play();
    std::string TypeName() const override { return "ChallengeStartedElement"; }

protected:
    bool IconAfterTitle() const override { return false; }
};

} // namespace varnok
