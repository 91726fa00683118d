#pragma once

#include "data/ids/PerkId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace varnok {

class UpgradeIndicator;

// A link of a perk column's chain; it lights up with the perk it leads to.
class ConnectorElement : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _selfImage;

    void SetUnlocked();
    bool IsUnlocked() const;
    std::string TypeName() const override { return "ConnectorElement"; }

    // A connector of the left (long link) or right (short link) column, not yet placed.
    static ConnectorElement* Build(engine::Object* parent, bool isRightColumn);
};

// One perk of the perk tab: its picture on a frame, a hint while it can be bought, and the
// connectors below it that lead to it. Dim until owned.
class PerkElement : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _perkImage;
    engine::Ref<engine::ui::Image> _selfImage;
    engine::Ref<engine::ui::Button> _selfButton;
    engine::Ref<UpgradeIndicator> _upgradeHint;
    varnok::PerkId PerkId;

    void Initialize(const varnok::PerkId& id, const std::string& picture, std::function<void(PerkElement*)> onClickCallback);
    void AddConnectors(std::span<ConnectorElement* const> connectors);
    void SetUnlocked();
    bool IsUnlocked() const;
    void ToggleUpgradeHint(bool isEnabled);
    const std::vector<engine::Ref<ConnectorElement>>& Connectors() const { return _connectors; }
    virtual bool IsRightColumn() const = 0;

protected:
    // Its frame and picture; the subclass gives the column's frame.
    template <class T> static T* BuildElement(engine::Object* parent, const std::string& frameSprite);

private:
    std::vector<engine::Ref<ConnectorElement>> _connectors;
    engine::ScopedConnection _clickConnection;
};

// An element of the left column, the perks bought with coins.
class CoinElement : public PerkElement {
public:
    bool IsRightColumn() const override { return false; }
    std::string TypeName() const override { return "CoinElement"; }
    static CoinElement* Build(engine::Object* parent);
};

// An element of the right column, the perks bought with gems.
class GemElement : public PerkElement {
public:
    bool IsRightColumn() const override { return true; }
    std::string TypeName() const override { return "GemElement"; }
    static GemElement* Build(engine::Object* parent);
};

} // namespace varnok
