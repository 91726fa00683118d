#include "app/EngineServices.h"

#include "engine/Debug.h"
#include "engine/Window.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlPointerInput.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITheme.h"
#include "platform/DrawnAdOverlayPresenter.h"
#include "platform/DrawnOverlayDialogs.h"
#include "platform/DrawnPurchaseConfirmationPresenter.h"
#include "platform/haptics/HapticDevice.h"
#include "platform/haptics/SdlHapticDevice.h"

#include <utility>

namespace varnok {

bool EngineServices::Start(const CommandLine& options, std::string& error) {
    _started = true;
    _devicesToOpen = !options.headless;
    engine::Input::Install();
    _scripted = !options.inputFile.empty();
    if (_scripted) {
        try {
            engine::Input::AddSource(engine::ScriptedInput::Load(options.inputFile));
        } catch (const engine::InputScriptError& e) {
            error = e.what();
            return false;
        }
    }

    try {
        engine::ui::UITheme::LoadFromResources();
    } catch (const std::exception& e) {
        // The built-in look stands in for a broken theme file.
        engine::Debug::LogError(e.what());
    }
    auto& ui = engine::ui::UISystem::Get();
    ui.Install();

    if (!options.headless) {
        // The fonts are drawn into their atlas beside the game's start-up.
        ui.BuildFontsAside();
        // The music the start-up plays waits in the mixer until the device is open.
        engine::Audio::SetBackend(engine::MixerAudioBackend::OpenLater());
        // With a player at the screen the ads and the store's sheet are drawn and wait for taps;
        // headless runs keep the stand-ins that answer by themselves.
        platform::AdOverlayPresenter::SetCurrent(std::make_shared<platform::DrawnAdOverlayPresenter>());
        platform::PurchaseConfirmationPresenter::SetCurrent(std::make_shared<platform::DrawnPurchaseConfirmationPresenter>());
        // The notification prompt and the review sheet wait for the player's tap.
        platform::DrawnOverlayDialogs::Install();
    }
    return true;
}

void EngineServices::AttachWindow(engine::Window& window) {
    // A touch script is the only player of its run. The window's mouse would otherwise move
    // pointer 0 whenever the desktop's pointer crosses the window (another window opening or
    // closing over it is enough), at moments that depend on the machine's speed, and a held
    // scripted touch would jump there.
    if (!_scripted) _pointers = std::make_unique<engine::SdlPointerInput>(window);
    engine::ui::UISystem::Get().AttachRenderer(window);
}

void EngineServices::OpenDevices() {
    if (!std::exchange(_devicesToOpen, false)) return;
    if (auto rumble = platform::SdlHapticDevice::OpenFirst()) platform::Haptics::SetDevice(std::move(rumble));
    // Looking for a sound device takes a while, the longest without one: it is done aside.
    if (auto* mixer = dynamic_cast<engine::MixerAudioBackend*>(&engine::Audio::Backend())) {
        mixer->OpenDeviceAside([](const std::string& why) {
            engine::Debug::LogWarning("Sound is off: no audio device could be opened (" + why + ").");
        });
    }
}

EngineServices::EngineServices() = default;
EngineServices::~EngineServices() { Stop(); }

void EngineServices::Stop() {
    if (!_started) return;
    _started = false;
    engine::ui::UISystem::Get().DetachRenderer();
    _pointers.reset();
    engine::Input::Reset();
    _devicesToOpen = false;
    engine::Audio::SetBackend(nullptr);
    platform::Haptics::SetDevice(nullptr);
    platform::AdOverlayPresenter::SetCurrent(nullptr);
    platform::PurchaseConfirmationPresenter::SetCurrent(nullptr);
}

} // namespace varnok
