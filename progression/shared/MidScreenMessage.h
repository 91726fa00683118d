#pragma once

#include <functional>
#include <string>

namespace varnok {

// The short message in the middle of the screen with which the progression rules answer the
// player (a refused purchase, a challenge that cannot start). The floating-text spawner of
// the screens draws it once it is set as the presenter; until then the message goes to the
// game's log only, so no rule depends on a screen being there.
class MidScreenMessage {
public:
    using Presenter = std::function<void(const std::string& message, float fontSize)>;

    static constexpr float DefaultFontSize = 25.0f;

    static void Show(const std::string& message, float fontSize = DefaultFontSize);
    static void SetPresenter(Presenter presenter);

private:
    static inline Presenter _presenter;
};

} // namespace varnok
