/*
 * Provides access to the current purchase presenter and a scripted one that answers by counting
 * how often it is asked.
 */
#include "platform/PurchaseConfirmationPresenter.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
using PresenterSlot = ServiceSlot<PurchaseConfirmationPresenter, ScriptedPurchasePresenter>;
}

PurchaseConfirmationPresenter& PurchaseConfirmationPresenter::Current() { return PresenterSlot::Get(); }
void PurchaseConfirmationPresenter::SetCurrent(std::shared_ptr<PurchaseConfirmationPresenter> presenter) {
    PresenterSlot::Set(std::move(presenter));
}

void ScriptedPurchasePresenter::ConfirmationOpened(const PurchaseConfirmationView& view) {
    open = true;
    ++opened;
    last = view;
    _framesOpen = 0;
}

std::optional<bool> ScriptedPurchasePresenter::Answer(const PurchaseConfirmationView&) {
    ++_framesOpen;
    // With answerAfterFrames at 3, two calls give no answer and the third does. Counting goes on
    // while `answer` is false, so switching it on late can answer at the next call.
    if (!answer || _framesOpen < answerAfterFrames) return std::nullopt;
    return buy;
}

} // namespace platform
