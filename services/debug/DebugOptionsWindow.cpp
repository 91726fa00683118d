/*
 * Draws the debug options as buttons and runs the pressed one, holding back those that need
 * confirmation. Install subscribes Draw to the developer GUI, and Draw sends a click through
 * Press, which outside callers can use too. For an option that needs confirmation, Press stores
 * the name in _pending and requests the popup; DrawConfirmation opens it and ends in Confirm or
 * Cancel.
 */
#include "services/debug/DebugOptionsWindow.h"

#include "engine/ui/UISystem.h"

#include <imgui.h>

namespace varnok {

DebugOptionsWindow::DebugOptionsWindow(std::vector<DebugOptions::Option> options) : _options(std::move(options)) {}

DebugOptionsWindow& DebugOptionsWindow::Shared() {
    static DebugOptionsWindow window;
    return window;
}

void DebugOptionsWindow::Install(bool startCollapsed) {
    _startCollapsed = startCollapsed;
    // Applied once by the next Draw, so the user can fold or unfold the window afterwards.
    _applyCollapse = true;
    _connection = engine::ui::UISystem::Get().DeveloperGui.Subscribe([this] { Draw(); });
}

void DebugOptionsWindow::Uninstall() {
    _connection.Disconnect();
    _pending.reset();
    _drawn.clear();
}

const DebugOptions::Option* DebugOptionsWindow::Find(const std::string& name) const {
    for (const auto& o : _options) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

bool DebugOptionsWindow::Press(const std::string& name) {
    const DebugOptions::Option* option = Find(name);
    if (!option) return false;
    if (option->asksForConfirmation) {
        _pending = name;
        // The popup is not opened here because ImGui ties it to the current ID stack;
        // DrawConfirmation opens and begins it at the same level.
        _openConfirmation = true;
        return true;
    }
    if (option->action) option->action();
    return true;
}

void DebugOptionsWindow::Confirm() {
    if (!_pending) return;
    const DebugOptions::Option* option = Find(*_pending);
    // Cleared after the lookup that needs the name and before the action, so a second Confirm
    // finds nothing to run.
    _pending.reset();
    if (option && option->action) option->action();
}

void DebugOptionsWindow::Cancel() { _pending.reset(); }

void DebugOptionsWindow::Draw() {
    // Emptied first, so a folded window or header leaves no stale rectangles.
    _drawn.clear();
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300.0f, 0.0f), ImGuiCond_FirstUseEver);
    // ImGui remembers a window by its title; each installation starts folded or open anew.
    if (_applyCollapse) ImGui::SetNextWindowCollapsed(_startCollapsed, ImGuiCond_Always);
    _applyCollapse = false;
    if (ImGui::Begin(Title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        const std::string* category = nullptr;
        bool open = true;
        for (const auto& option : _options) {
            if (!category || *category != option.category) {
                // A pointer into _options is enough to notice a change: the five adjacent Ads rows
                // give one header.
                category = &option.category;
                open = ImGui::CollapsingHeader(option.category.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
            }
            if (!open) continue;
            ImGui::PushID(option.name.c_str());
            const bool pressed = ImGui::Button(option.name.c_str(), ImVec2(280.0f, 0.0f));
            RememberLastItem(option.name);
            ImGui::PopID();
            if (pressed) Press(option.name);
        }
        DrawConfirmation();
    }
    // ImGui needs End after every Begin, even one that returned false; EndPopup, in contrast, may
    // follow only a BeginPopupModal that returned true.
    ImGui::End();
}

void DebugOptionsWindow::RememberLastItem(const std::string& name) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    _drawn[name] = {min.x, min.y, max.x, max.y};
}

void DebugOptionsWindow::DrawConfirmation() {
    if (_openConfirmation) {
        ImGui::OpenPopup(ConfirmationTitle);
        _openConfirmation = false;
    }
    if (!ImGui::BeginPopupModal(ConfirmationTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // Closed some other way (a click outside): nothing runs.
        if (_pending && !ImGui::IsPopupOpen(ConfirmationTitle)) _pending.reset();
        return;
    }
    ImGui::TextUnformatted("Every saved value is deleted: progress, currencies,");
    ImGui::TextUnformatted("settings and service flags. The game then quits.");
    ImGui::Spacing();
    const bool yes = ImGui::Button("Delete and quit", ImVec2(140.0f, 0.0f));
    RememberLastItem("Delete and quit");
    ImGui::SameLine();
    const bool no = ImGui::Button("Cancel", ImVec2(140.0f, 0.0f));
    RememberLastItem("Cancel");
    if (yes || no) {
        ImGui::CloseCurrentPopup();
        if (yes) {
            Confirm();
        } else {
            Cancel();
        }
    }
    ImGui::EndPopup();
}

} // namespace varnok
