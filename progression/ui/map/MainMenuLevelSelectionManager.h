#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace varnok {

// The campaign carousel of the map tab: browses the campaign worlds with wrap-around, keeps the
// shown one as the saved selection, and starts it when the player has the energy and a deck.
class MainMenuLevelSelectionManager : public engine::Component {
public:
    static constexpr float MessageFontSize = 25.0f;
    static constexpr const char* NewLevelUnlockedKey = "NewLevelUnlocked";

    // Last in an accepted campaign start (the menu tutorial listens).
    static inline engine::Event<> PlayLevelButtonClicked;
    // Start was pressed with an empty deck.
    engine::Event<> GameTriedToBePlayedWithoutTowerInDeck;

    void Initialize();
    // Takes the saved selection again when it is one of the campaign worlds.
    void RefreshView();
    void SetLevel(int levelKeyIndex);
    void TryOpenNewLevelPopup();
    void OnSelectPreviousLevelButtonClicked();
    void OnSelectNextLevelButtonClicked();
    void OnStartLevelButtonClicked();

    const std::vector<std::string>& LevelKeys() const { return _levelKeys; }
    const std::string& CurrentlySelectedLevelKey() const { return _currentlySelectedLevelKey; }
    int CurrentlySelectedLevelIndex() const { return _currentlySelectedLevelIndexInKeys; }

    engine::Ref<engine::ui::Text> _selectedLevelText;
    engine::Ref<engine::ui::Text> _maxReachedWaveCountText;
    engine::Ref<engine::ui::Text> _energyRequiredText;
    engine::Ref<engine::ui::Image> _levelIconImage;
    engine::Ref<engine::ui::Image> _levelIconLockedOverlayImage;
    engine::Ref<engine::ui::Button> _selectPreviousLevelButton;
    engine::Ref<engine::ui::Button> _selectNextLevelButton;
    engine::Ref<engine::ui::Button> _startLevelButton;

    std::string TypeName() const override { return "MainMenuLevelSelectionManager"; }
    // The carousel's card, placed in the map tab.
    static MainMenuLevelSelectionManager* Build(engine::Object* parent);

private:
    void SubscribeButtons();
    void InitializeCurrentLevelKey();
    void UpdateView();
    int IndexOf(const std::string& key) const;

    std::vector<std::string> _levelKeys;
    std::string _currentlySelectedLevelKey;
    int _currentlySelectedLevelIndexInKeys = 0;
    engine::ConnectionList _buttonConnections;
};

} // namespace varnok
