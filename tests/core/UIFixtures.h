/*
 * MakeFrame hangs a frame under a layer and gives it its key, log and animation settings; from
 * then on the overridden hooks append entries such as "A opened" in the order the framework calls
 * them. Comparing the log therefore checks both which hooks ran and their order. Record carries a
 * number to the frame its key names.
 */
#pragma once

// Frames for tests of the frame framework: panels and popups with a key of their own that
// write what happens to them into a shared log.

#include "core/ui/TvkPanelBase.h"
#include "core/ui/TvkPopupBase.h"
#include "core/ui/TvkUIController.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

#include <memory>
#include <string>
#include <vector>

namespace fixtures {

using Log = std::vector<std::string>;

template <class Base>
class LoggingFrame : public Base {
public:
    std::string key;
    // Not owned, so it has to outlive the frame. While it is null the hooks run without recording.
    Log* log = nullptr;
    std::string ContextKey() const override { return key; }
    void ResetFrame() override { Write("reset"); }
    void DoBeforeOpening() override {
        Base::DoBeforeOpening();
        // Written after the base has run. "(shown)" means the object was already active, as when a
        // frame opens again from inside its own close.
        Write(this->gameObject()->ActiveSelf() ? "open started (shown)" : "open started");
    }
    void DoAfterOpening() override {
        Base::DoAfterOpening();
        Write("opened");
    }
    void DoBeforeClosing() override {
        Base::DoBeforeClosing();
        Write("close started");
    }
    void DoAfterClosing() override {
        // Written before the base runs, so the entry tells whether the object was still active
        // when the hook was reached.
        Write(this->gameObject()->ActiveSelf() ? "closed (still shown)" : "closed (hidden)");
        Base::DoAfterClosing();
    }

private:
    void Write(const std::string& what) {
        if (log) log->push_back(key + " " + what);
    }
};

using Panel = LoggingFrame<varnok::TvkPanelBase>;

class Popup : public LoggingFrame<varnok::TvkPopupBase> {
public:
    void SetFlags(bool backgroundClose, bool queue) {
        _useBackgroundClose = backgroundClose;
        _usePopupQueue = queue;
    }
};

struct Record : varnok::TvkFrameParameterBase {
    Record(std::string k, int v) : key(std::move(k)), value(v) {}
    std::string key;
    int value;
    std::string FrameKey() const override { return key; }
};

template <class F>
F* MakeFrame(engine::Object* layer, const std::string& key, Log* log,
             varnok::UITweenAnimations::AnimationTypes opening = varnok::UITweenAnimations::AnimationTypes::None,
             varnok::UITweenAnimations::AnimationTypes closing = varnok::UITweenAnimations::AnimationTypes::None,
             float duration = 0.2f) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(layer, key);
    rt->Stretch();
    auto* f = rt->gameObject()->template AddComponent<F>();
    f->key = key;
    f->log = log;
    f->OpeningAnimationType = opening;
    f->ClosingAnimationType = closing;
    // One duration serves both ways, so by default 0.2 s of ticks finishes an opening or a close.
    f->openingAnimationDuration = f->closingAnimationDuration = duration;
    return f;
}

} // namespace fixtures
