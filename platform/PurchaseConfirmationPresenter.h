#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The store's confirmation sheet for one purchase.
struct PurchaseConfirmationView {
    std::string productId;
    std::string title;
    std::string description;
    std::string price; // "4.99 USD"
};

// Puts the store's confirmation over the game and reports the player's choice. The drawn
// one has Buy and Cancel buttons; the scripted one answers by itself.
class PurchaseConfirmationPresenter {
public:
    virtual ~PurchaseConfirmationPresenter() = default;
    virtual void ConfirmationOpened(const PurchaseConfirmationView& view) {}
    // Asked once per frame while the sheet is open: true buys, false cancels, none waits.
    virtual std::optional<bool> Answer(const PurchaseConfirmationView& view) = 0;
    virtual void ConfirmationClosed() {}

    static PurchaseConfirmationPresenter& Current();
    static void SetCurrent(std::shared_ptr<PurchaseConfirmationPresenter> presenter);
};

// Buys (or cancels) after a number of frames; while `answer` is false it waits.
class ScriptedPurchasePresenter : public PurchaseConfirmationPresenter {
public:
    bool buy = true;
    bool answer = true;
    int answerAfterFrames = 1;

    void ConfirmationOpened(const PurchaseConfirmationView& view) override;
    std::optional<bool> Answer(const PurchaseConfirmationView& view) override;
    void ConfirmationClosed() override { open = false; }

    bool open = false;
    int opened = 0;
    PurchaseConfirmationView last;

private:
    int _framesOpen = 0;
};

} // namespace platform
