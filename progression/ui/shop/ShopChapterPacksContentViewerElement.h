#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Sequence;
namespace ui {
class Button;
}
} // namespace engine

namespace varnok {

class ChapterPackElement;
class ShopItemElement;

// Shows one chapter pack at a time, with arrows that slide to the previous or next pack.
class ShopChapterPacksContentViewerElement : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _previousPackButton;
    engine::Ref<engine::ui::Button> _nextPackButton;

    void Initialize(const std::vector<ShopItemElement*>& tiles);
    // Back to the first pack; every pack's unlock check runs again.
    void Reset();
    void OnNextPackButtonClicked();
    void OnPreviousPackButtonClicked();

    int CurrentlySelectedPackIndex() const { return _currentlySelectedPackIndex; }
    ChapterPackElement* Pack(int index) const;
    int PackCount() const { return static_cast<int>(_packs.size()); }
    bool Switching() const;

    std::string TypeName() const override { return "ShopChapterPacksContentViewerElement"; }

protected:
    void OnDestroy() override;

private:
    void UpdateButtons(int index);
    void SwitchTo(int newIndex, float direction);

    std::vector<engine::Ref<ChapterPackElement>> _packs;
    int _currentlySelectedPackIndex = 0;
    std::shared_ptr<engine::Sequence> _changePackSequence;
    engine::ConnectionList _buttonConnections;
};

} // namespace varnok
