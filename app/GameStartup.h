#pragma once

#include <string>

namespace varnok {

class TvkSdkInitializationController;
class TvkThirdPartyPackageMediator;

// The application's start-up, the one place that knows every subsystem: the core's host and
// systems, the service start-up and the mediator between the services, the loading panel,
// and where the configuration takes its remote values from.
class GameStartup {
public:
    // The application's entry, called once after the first scene ("MainMenu") has loaded.
    static void OnInitialize();

    // The service start-up on the root object; null before start-up step 4.
    static varnok::TvkSdkInitializationController* TvkSdkInitializationController();
    // The one mediator made at start-up, held for the whole run.
    static TvkThirdPartyPackageMediator* ThirdPartyPackageMediator();

    // Why the game cannot be played after the start-up, or empty. Without its configuration, a
    // save it has read and a store it can write, nothing the player did could be kept.
    static std::string EssentialFailure();

    static void ResetForTests();
};

} // namespace varnok
