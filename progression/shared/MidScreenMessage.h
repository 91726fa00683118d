#pragma once

#include <functional>
#include <string>

namespace varnok {

// The short message in the middle of the screen with which the progression rules answer the
// player (a refused purchase, a challenge that cannot start): the floating-text spawner's
// mid-screen message, also written to the game's log. Without the floating texts (a run
// without screens) only the log line remains.
class MidScreenMessage {
public:
    using Presenter = std::function<void(const std::string& message, float fontSize)>;

    static constexpr float DefaultFontSize = 25.0f;

    static void Show(const std::string& message, float fontSize = DefaultFontSize);
    // Receives the messages instead of the floating texts (tests); null returns to them.
    static void SetPresenter(Presenter presenter);

private:
    static inline Presenter _presenter;
};

} // namespace varnok
