#pragma once

#include "data/ids/BuildingId.h"
#include "data/playerdata/DeckSlot.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Dropdown.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
}

namespace varnok {

class TvkDropdown;

// An option of a slot's dropdown: a deck card's tower, with its icon.
struct TowerSelectionDropdownOption {
    engine::ui::Dropdown::OptionData option;
    varnok::BuildingId BuildingId;
};

// One tower slot of the daily challenge: locked, empty (a plus), or showing the tower chosen
// for it. Its dropdown offers the towers of the deck's cards; choosing one stores it for the
// slot at once.
class TowerSelectionElement : public engine::Component {
public:
    // The slot number the chosen tower is stored under.
    int Slot = 0;

    engine::Ref<engine::ui::Image> _lockedImage;
    engine::Ref<engine::ui::Image> _plusImage;
    engine::Ref<engine::ui::Image> _towerImageFrame;
    engine::Ref<engine::ui::Image> _towerImage;
    engine::Ref<engine::ui::Image> _dropdownArrow;
    engine::Ref<TvkDropdown> _dropdown;

    void Initialize(const std::vector<DeckSlot>& deckSlots);
    void ResetState();
    void ShowPlusImage();
    // Shows the tower and chooses its first option; a tower that no option offers is ignored.
    void SetTower(const BuildingId& id);
    void SetUnlocked();
    void SetLocked();

    const std::vector<TowerSelectionDropdownOption>& Options() const { return _options; }
    // Whether the slot shows a tower.
    bool ShowsTower() const;

    static TowerSelectionElement* Build(engine::Object* parent, const std::string& name, int slot);
    std::string TypeName() const override { return "TowerSelectionElement"; }

private:
    void OnSelectionChanged(int index);
    void OnClickedWhileLocked();
    void ShowOnly(engine::ui::Image* image);

    std::vector<TowerSelectionDropdownOption> _options;
    engine::ConnectionList _dropdownConnections;
};

} // namespace varnok
