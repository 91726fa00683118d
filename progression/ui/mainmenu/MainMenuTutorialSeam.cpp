/*
 * Routes the main menu's tutorial calls through a replaceable table of functions. The default
 * functions share one reference to the tutorial controller: initialize fills it, and the opened
 * and closing hooks do nothing while it is empty.
 */
#include "progression/ui/mainmenu/MainMenuTutorialSeam.h"

#include "battle/tutorial/TutorialController.h"
#include "engine/Ref.h"
#include "progression/ui/tutorial/MainMenuTutorialController.h"

namespace varnok {

namespace {

// The chain of the main-menu panel last initialised.
engine::Ref<MainMenuTutorialController>& Chain() {
    static engine::Ref<MainMenuTutorialController> chain;
    return chain;
}

MainMenuTutorialSeam::Functions Defaults() {
    MainMenuTutorialSeam::Functions f;
    f.initialize = [](MainMenuPanel& panel) {
        // Attaching to a new panel replaces the earlier controller, so later hooks reach only the
        // newest one.
        Chain().Reset(MainMenuTutorialController::AttachTo(panel));
        Chain()->Initialize();
    };
    f.doOnMainMenuPanelOpened = [] {
        if (MainMenuTutorialController* chain = Chain().Get()) chain->DoOnMainMenuPanelOpened();
    };
    f.onMainMenuPanelClosing = [] {
        if (MainMenuTutorialController* chain = Chain().Get()) chain->OnMainMenuPanelClosing();
    };
    f.areAllTutorialsCompleted = [] { return TutorialController::AreAllTutorialsCompleted(); };
    return f;
}

} // namespace

MainMenuTutorialSeam::Functions& MainMenuTutorialSeam::Get() {
    // The table is filled with the defaults on first use. Callers get a reference, so an
    // assignment to a member takes effect for the whole program.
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
    // An unset function counts as all tutorials completed.
    return !Get().areAllTutorialsCompleted || Get().areAllTutorialsCompleted();
}

} // namespace varnok
