/*
 * Keeps the chapter packs stacked in one place, makes one visible through its alpha and slides to
 * a neighbour when an arrow is pressed. Initialize collects the packs, goes to the first and wires
 * the arrows. A switch moves the selected index at once, and the sequence then only brings the
 * picture to the state the index already names. Both a reset and a new switch first complete a
 * sequence that is still running.
 */
#include "progression/ui/shop/ShopChapterPacksContentViewerElement.h"

#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "progression/ui/shop/ChapterPackElement.h"
#include "progression/ui/shop/ShopLayout.h"

namespace varnok {

namespace {
engine::ui::RectTransform* RectOf(ChapterPackElement& pack) { return pack.gameObject()->GetComponent<engine::ui::RectTransform>(); }

void SetX(ChapterPackElement& pack, float x) {
    engine::ui::RectTransform* rt = RectOf(pack);
    rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
}
} // namespace

void ShopChapterPacksContentViewerElement::Initialize(const std::vector<ShopItemElement*>& tiles) {
    _packs.clear();
    for (ShopItemElement* tile : tiles) {
        // Other kinds of tile are skipped, so an index counts packs and not positions in the given
        // list.
        if (auto* pack = dynamic_cast<ChapterPackElement*>(tile)) _packs.emplace_back(pack);
    }
    Reset();
    // Without this a second Initialize would subscribe twice, and one press would move two packs
    // on.
    _buttonConnections.DisconnectAll();
    if (engine::ui::Button* b = _previousPackButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnPreviousPackButtonClicked(); }));
    if (engine::ui::Button* b = _nextPackButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnNextPackButtonClicked(); }));
}

ChapterPackElement* ShopChapterPacksContentViewerElement::Pack(int index) const {
    // Callers may ask for a neighbour past either end: with three packs Pack(3) is null, which
    // hides the next arrow on the last one.
    if (index < 0 || index >= PackCount()) return nullptr;
    return _packs[static_cast<size_t>(index)].Get();
}

bool ShopChapterPacksContentViewerElement::Switching() const { return _changePackSequence && _changePackSequence->IsActive(); }

void ShopChapterPacksContentViewerElement::Reset() {
    // Completed before the packs are placed, or the running slide would go on moving them after
    // the reset.
    if (_changePackSequence) _changePackSequence->Kill(true);
    _changePackSequence.reset();
    for (const auto& ref : _packs) {
        if (ChapterPackElement* pack = ref.Get()) {
            pack->SetAlpha(0.0f);
            SetX(*pack, 0.0f);
            // Has to run before UpdateButtons below, which reads IsUnlocked to decide on the next
            // arrow.
            pack->DoUnlockCheck();
        }
    }
    _currentlySelectedPackIndex = 0;
    if (ChapterPackElement* first = Pack(0)) {
        first->SetAlpha(1.0f);
        SetX(*first, 0.0f);
        // The other packs are transparent but still active in the same place, so the shown one
        // goes on top of them.
        first->gameObject()->transform().SetAsLastSibling();
    }
    UpdateButtons(0);
}

void ShopChapterPacksContentViewerElement::UpdateButtons(int index) {
    if (engine::ui::Button* previous = _previousPackButton.Get()) previous->gameObject()->SetActive(index != 0);
    if (engine::ui::Button* next = _nextPackButton.Get()) {
        ChapterPackElement* following = Pack(index + 1);
        next->gameObject()->SetActive(following && following->IsUnlocked());
    }
}

void ShopChapterPacksContentViewerElement::OnNextPackButtonClicked() {
    if (_packs.empty()) return;
    SwitchTo((_currentlySelectedPackIndex + 1) % PackCount(), -1.0f);
}

void ShopChapterPacksContentViewerElement::OnPreviousPackButtonClicked() {
    if (_packs.empty()) return;
    // PackCount is added because -1 % 3 is -1 in C++: from pack 0 of three, (0 - 1 + 3) % 3 gives
    // 2.
    SwitchTo((_currentlySelectedPackIndex - 1 + PackCount()) % PackCount(), 1.0f);
}

void ShopChapterPacksContentViewerElement::SwitchTo(int newIndex, float direction) {
    // A switch still running ends where it was going first.
    if (_changePackSequence) _changePackSequence->Kill(true);
    _changePackSequence.reset();
    ChapterPackElement* current = Pack(_currentlySelectedPackIndex);
    ChapterPackElement* next = Pack(newIndex);
    if (!current || !next) return;
    const int oldIndex = _currentlySelectedPackIndex;
    // Set before the slide starts, so a quick second press counts from the pack being slid in.
    _currentlySelectedPackIndex = newIndex;
    next->gameObject()->transform().SetAsLastSibling();

    const float distance = ShopLayout::PackSwitchDistance;
    const float duration = ShopLayout::PackSwitchDuration;
    // The callbacks hold Refs and test them, since a pack can be destroyed while the slide runs.
    engine::Ref<ChapterPackElement> from(current), to(next);
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendCallback([this, newIndex, from, to, direction, distance] {
        UpdateButtons(newIndex);
        if (ChapterPackElement* c = from.Get()) c->SetAlpha(1.0f);
        if (ChapterPackElement* n = to.Get()) {
            n->SetAlpha(0.0f);
            SetX(*n, -direction * distance);
        }
    });
    // Shared by the getter, the setter and the update callback, which outlive this call.
    auto progress = std::make_shared<float>(0.0f);
    auto slide = engine::Tweens::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, duration);
    slide->OnUpdate([from, to, progress, direction, distance] {
        const float t = *progress;
        if (ChapterPackElement* c = from.Get()) {
            // With direction -1 and t at 0.25 the old pack is at -0.25 of the distance with alpha
            // 0.75, and the new one at +0.75 with alpha 0.25.
            SetX(*c, direction * distance * t);
            c->SetAlpha(1.0f - t);
        }
        if (ChapterPackElement* n = to.Get()) {
            SetX(*n, -direction * distance * (1.0f - t));
            n->SetAlpha(t);
        }
    });
    sequence->Append(slide);
    sequence->AppendCallback([from, to, oldIndex, newIndex] {
        // With a single pack both Refs name the same tile, which must end visible.
        if (ChapterPackElement* c = from.Get(); c && oldIndex != newIndex) {
            SetX(*c, 0.0f);
            c->SetAlpha(0.0f);
        }
        if (ChapterPackElement* n = to.Get()) {
            SetX(*n, 0.0f);
            n->SetAlpha(1.0f);
        }
    });
    sequence->SetLink(gameObject());
    _changePackSequence = sequence;
}

void ShopChapterPacksContentViewerElement::OnDestroy() {
    // Killed without the true used elsewhere: the slide is dropped, not run to its end on objects
    // being torn down.
    if (_changePackSequence) _changePackSequence->Kill();
    _changePackSequence.reset();
}

} // namespace varnok
