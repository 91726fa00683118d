#include "progression/ui/mainmenu/MainMenuTutorialSeam.h"

#include "battle/tutorial/TutorialController.h"

namespace varnok {

namespace {

MainMenuTutorialSeam::Functions Defaults() {
    MainMenuTutorialSeam::Functions f;
    f.initialize = [](MainMenuPanel&) {};
    f.doOnMainMenuPanelOpened = [] {};
    f.onMainMenuPanelClosing = [] {};
    f.areAllTutorialsCompleted = [] { return TutorialController::AreAllTutorialsCompleted(); };
    return f;
}

} // namespace

MainMenuTutorialSeam::Functions& MainMenuTutorialSeam::Get() {
    static Functions functions = Defaults();
    return functions;
}

void MainMenuTutorialSeam::Reset() { Get() = Defaults(); }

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
