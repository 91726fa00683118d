#include "app/GameHost.h"

#include "app/EngineServices.h"
#include "app/GameStartup.h"
#include "app/GameStopScreen.h"
#include "app/StartupTimeline.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/logger/TvkLogger.h"
#include "core/utils/CollectionExtensions.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/GlRenderer.h"
#include "engine/Preferences.h"
#include "engine/RandomSource.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "platform/DataFolder.h"
#include "platform/StandInTiming.h"
#include "services/debug/DebugOptionsWindow.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace varnok {

namespace {
const char* const kWindowHelp = "Run with --headless, or under a virtual display: xvfb-run ./build/varnok\n";
} // namespace

std::string GameHost::OpenDataFolder() {
    namespace fs = std::filesystem;
    const std::string dataDir = _options.ResolveDataDir();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return "The data folder " + dataDir + ", where the game keeps its save, cannot be made: " + ec.message() + ".";
    engine::Debug::SetLogFile((fs::path(dataDir) / "varnok.log").string());
    // The service stand-ins write what they send (analytics, attribution) next to the save.
    platform::DataFolder::Set(dataDir);
    const fs::path file = fs::path(dataDir) / "preferences.sqlite3";
    try {
        fs::path aside;
        engine::Preferences::SetStore(engine::SqlitePreferenceStore::OpenKeepingUnreadableAside(file, aside));
        if (!aside.empty()) {
            engine::Debug::LogError("The preference store " + file.string() + " could not be read. It has been kept as " + aside.string() +
                                    " and the game goes on from a new save.");
        }
    } catch (const std::exception& e) {
        return std::string("The saved game cannot be kept: ") + e.what() + ".";
    }
    return {};
}

int GameHost::Run() {
    namespace fs = std::filesystem;
    // From the process's start: loading the program and its libraries is part of the launch.
    StartupTimeline timeline(StartupTimeline::ProcessStart());
    timeline.Mark("program load");
    if (_options.headless && (!_options.screenshot.empty() || !_options.screenshotsAt.empty())) {
        std::fprintf(stderr, "varnok: --screenshot needs a window; run without --headless (under xvfb-run when there is no display).\n");
        return 2;
    }
    if (const auto seed = _options.RandomSeed()) {
        engine::RandomSource::SetSharedSeed(*seed);
        CollectionExtensions::SetRandomSource(std::make_shared<engine::RandomSource>(*seed + 1));
    }
    // A run at a fixed frame time keeps its own time: the game's clock starts at the launch and
    // moves on with the frames, so a touch file plays the same on a busy machine as on a quiet one.
    if (_options.fixedDt > 0.0f) engine::Clock::FollowFrames(std::chrono::system_clock::now());
    // In a window the display is connected, the OpenGL driver started and the window made on a
    // worker while the game starts up here; the window is shown once the first screen is set up.
    std::unique_ptr<engine::WindowOpening> opening;
    if (!_options.headless) {
        if (!engine::Window::DisplayAvailable()) {
            std::fprintf(stderr,
                         "varnok: no display found. Run with --headless, or under a virtual display:\n"
                         "  xvfb-run ./build/varnok\n");
            return 2;
        }
        // The game reads no typed text, only touches and clicks: the display's input method
        // need not read its table of composed characters (thousands of lines, parsed when the
        // display is connected) unless the player named one. Set before any thread starts.
        setenv("XCOMPOSEFILE", "/dev/null", 0);
        opening = std::make_unique<engine::WindowOpening>(_options.width, _options.height, "Varnok");
    }
    // Why the game cannot go on; the player is told on the screen and the log, and the run
    // ends with a failure status.
    std::string stopReason = OpenDataFolder();
    timeline.Mark("data folder");
    TvkLogger::SetPrinting(_options.dev);
    platform::StandInTiming::SetPhoneLike(_options.phoneDelays);

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Screen::Set(_options.width, _options.height);
    if (_options.headless) {
        engine::Screen::SetRefreshRate(0);
        renderer = std::make_unique<engine::NullRenderer>();
    } else {
        // The start-up reads the refresh rate when it sets the frame rate, and waits for the
        // display there, after reading the game's data beside its connection. A display that
        // cannot be reached is told when the window is taken.
        engine::Screen::SetRefreshRateSource([opening = opening.get()] {
            try {
                return opening->DisplayRefreshRate();
            } catch (const engine::WindowError&) {
                return 0;
            }
        });
        renderer = std::make_unique<engine::GlRenderer>();
    }
    EngineServices services;
    // What the run has set up goes in the reverse order; the log is the last to close.
    auto shutDown = [&] {
        DebugOptionsWindow::Shared().Uninstall();
        engine::World::Reset();
        services.Stop();
        engine::Renderer::SetCurrent(nullptr);
        renderer.reset();
        engine::Screen::SetRefreshRate(0);
        opening.reset();
        window.reset();
        engine::Preferences::SetStore(nullptr);
        engine::Debug::SetLogFile("");
        platform::DataFolder::Set({});
        engine::Clock::FollowRealTime();
        SDL_Quit();
    };
    if (std::string error; !services.Start(_options, error)) {
        std::fprintf(stderr, "varnok: %s\n", error.c_str());
        shutDown();
        return 2;
    }
    timeline.Mark("input and UI");
    engine::Renderer::SetCurrent(renderer.get());
    engine::Time::SetFixedFrameTime(_options.fixedDt);
    if (_options.dev) DebugOptionsWindow::Shared().Install();

    auto& app = engine::Application::Get();
    if (stopReason.empty()) {
        try {
            engine::World::Get().Scenes().LoadScene("MainMenu");
            GameStartup::OnInitialize();
            stopReason = GameStartup::EssentialFailure();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
            // A later step that needed the configuration or the save, or the store that could not
            // keep the first launch's save: the first failure is the one to tell.
            const bool essentialFailed = GameSystemManager::InitializationFailureOf("GameConfiguration") ||
                                         GameSystemManager::InitializationFailureOf("PlayerDataController") ||
                                         engine::Preferences::Store().Failure();
            stopReason = essentialFailed ? GameStartup::EssentialFailure() : std::string("The game could not start: ") + e.what();
        }
    }
    timeline.Mark("game start-up");
    if (opening) {
        const long long startedUp = timeline.MillisecondsSinceLaunch();
        // A start-up that stopped early never asked for the rate.
        engine::Screen::RefreshRate();
        try {
            window = opening->Take();
        } catch (const engine::WindowError& e) {
            std::fprintf(stderr, "varnok: %s\n%s", e.what(), kWindowHelp);
            shutDown();
            return 2;
        }
        // Which of the two the first frame waited for.
        engine::Debug::Log("The window was ready " + std::to_string(timeline.MillisecondsAfterLaunch(opening->ReadyAt())) +
                           " ms after launch, the game's start-up " + std::to_string(startedUp) + " ms after.");
        opening.reset();
        window->FollowDesktopFocus(_options.fixedDt <= 0.0f);
        engine::Screen::Set(window->DrawableWidth(), window->DrawableHeight());
        timeline.Mark("window");
        // The UI's shaders and its font atlas, built aside since the start.
        services.AttachWindow(*window);
        timeline.Mark("UI drawing");
    }
    int exitCode = 0;
    bool stopped = false;
    auto stop = [&](const std::string& reason) {
        stopped = true;
        exitCode = 1;
        engine::Debug::LogError(reason + " The game stops here.");
        // Nothing moves on behind the message, and nothing is played that could not be saved.
        engine::Time::SetTimeScale(0.0f);
        GameStopScreen::Show(reason);
        // Without a window there is nobody to read it: the log and the status say it.
        if (!window) app.Quit();
    };
    if (!stopReason.empty()) stop(stopReason);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frame = 0;
    bool wantShot = !_options.screenshot.empty();
    while (!app.QuitRequested()) {
        if (window) {
            if (!window->PollEvents()) break;
            engine::Screen::Set(window->DrawableWidth(), window->DrawableHeight());
        }
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        app.RunFrame(dt);
        ++frame;
        if (frame == 1) timeline.Mark("first frame");
        // A save that stops being written (a full disk, a folder made read-only) ends the game.
        if (!stopped) {
            if (const auto& failure = engine::Preferences::Store().Failure()) stop("The saved game cannot be kept: " + *failure);
        }

        bool lastFrame = _options.frames > 0 && frame >= _options.frames;
        auto writeShot = [&](const std::string& file) {
            if (renderer->WriteScreenshot(file)) {
                std::printf("varnok: wrote %s (%dx%d)\n", file.c_str(), engine::Screen::Width(), engine::Screen::Height());
            } else {
                std::fprintf(stderr, "varnok: could not write the screenshot %s\n", file.c_str());
                exitCode = 1;
            }
        };
        for (const auto& shot : _options.screenshotsAt) {
            if (shot.frame == frame) writeShot(shot.file);
        }
        if (lastFrame && wantShot) writeShot(_options.screenshot);
        if (window) window->Swap();
        if (frame == 1) {
            if (window) timeline.Mark("swap");
            engine::Debug::Log("The first frame was on screen " + std::to_string(timeline.MillisecondsSinceLaunch()) +
                               " ms after launch (" + timeline.Stages() + ").");
            // The sound device is opened once the player sees the game; the music waits for it.
            services.OpenDevices();
        }
        if (lastFrame) break;
        // Interactive runs keep to the target rate; deterministic and headless runs go flat out.
        if (window && _options.fixedDt <= 0.0f) {
            auto budget = std::chrono::duration<double>(app.FrameBudgetSeconds());
            auto spent = clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }

    shutDown();
    return exitCode;
}

} // namespace varnok
