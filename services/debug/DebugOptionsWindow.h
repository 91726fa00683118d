#pragma once

#include "engine/Event.h"
#include "services/debug/DebugOptions.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varnok {

// The developer's debug panel: a Dear ImGui window over the game with one button per debug
// option, grouped by category. Options that destroy data ask for confirmation first. Only a
// developer run (--dev) installs it.
class DebugOptionsWindow {
public:
    static constexpr const char* Title = "Debug Options";
    static constexpr const char* ConfirmationTitle = "Reset all saved data?";

    explicit DebugOptionsWindow(std::vector<DebugOptions::Option> options = DebugOptions::Options());

    // Draws the window in every UI frame from now on; starts folded to its title bar unless
    // asked otherwise.
    void Install(bool startCollapsed = true);
    void Uninstall();
    bool IsInstalled() const { return _connection.Connected(); }

    // A press of an option's button: runs it at once, or waits for the confirmation when it
    // destroys data. False for a name that is not an option.
    bool Press(const std::string& name);
    // The option waiting for its confirmation, if any.
    const std::optional<std::string>& PendingConfirmation() const { return _pending; }
    void Confirm();
    void Cancel();

    // Where each button was drawn last, in ImGui's pixels (top-left origin): what a pointer must
    // touch to press it.
    struct ItemRect {
        float minX, minY, maxX, maxY;
    };
    const std::map<std::string, ItemRect>& DrawnButtons() const { return _drawn; }

    // Draws the window; runs inside the UI's developer pass.
    void Draw();

    // The one window of a developer run.
    static DebugOptionsWindow& Shared();

private:
    const DebugOptions::Option* Find(const std::string& name) const;
    void DrawConfirmation();
    void RememberLastItem(const std::string& name);

    std::vector<DebugOptions::Option> _options;
    std::optional<std::string> _pending;
    bool _openConfirmation = false;
    bool _startCollapsed = true;
    bool _applyCollapse = false;
    std::map<std::string, ItemRect> _drawn;
    engine::ScopedConnection _connection;
};

} // namespace varnok
