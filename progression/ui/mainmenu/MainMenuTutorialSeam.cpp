#include "progression/ui/mainmenu/MainMenuTutorialSeam.h"

namespace varnok {

namespace {

MainMenuTutorialSeam::Functions StandIns() {
    MainMenuTutorialSeam::Functions f;
    f.initialize = [](MainMenuPanel&) {};
    f.doOnMainMenuPanelOpened = [] {};
    f.onMainMenuPanelClosing = [] {};
    f.areAllTutorialsCompleted = [] { return true; };
    return f;
}

} // namespace

MainMenuTutorialSeam::Functions& MainMenuTutorialSeam::Get() {
    static Functions functions = StandIns();
    return functions;
}

void MainMenuTutorialSeam::Reset() { Get() = StandIns(); }

void MainMenuTutorialSeam::Initialize(MainMenuPanel& panel) {
    if (Get().initialize) Get().initialize(panel);
}

void MainMenuTutorialSeam::DoOnMainMenuPanelOpened() {
    if (Get().doOnMainMenuPanelOpened) Get().doOnMainMenuPanelOpened();
}

void MainMenuTutorialSeam::OnMainMenuPanelClosing() {
    if (Get().onMainMenuPanelClosing) Get().onMainMenuPanelClosing();
}

bool MainMenuTutorialSeam::AreAllTutorialsCompleted() {
    return !Get().areAllTutorialsCompleted || Get().areAllTutorialsCompleted();
}

} // namespace varnok
