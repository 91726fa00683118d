#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

namespace varnok {

// A settings switch: one button that flips a setting, showing the enabled or the disabled icon.
class TogglerButtonBase : public engine::Component {
public:
    virtual bool IsEnabled() const = 0;
    virtual void DoOnClick() = 0;
    void OnClicked();
    void UpdateButtonStatus();

    engine::Ref<engine::ui::Button> _selfButton;
    engine::Ref<engine::Object> _enabledIcon;
    engine::Ref<engine::Object> _disabledIcon;

    // A round switch with an enabled and a disabled glyph; the caller adds the subclass.
    template <class T> static T* Build(engine::Object* parent, const std::string& name, const char* enabledGlyph, const char* disabledGlyph);

protected:
    void Awake() override;
    void OnEnable() override { UpdateButtonStatus(); }

private:
    static engine::Object* BuildFace(engine::Object* parent, const std::string& name, const char* enabledGlyph,
                                     const char* disabledGlyph, engine::Object*& enabledIcon, engine::Object*& disabledIcon,
                                     engine::ui::Button*& button);
    engine::ScopedConnection _clickConnection;
};

// Music on and off through the sound controller, which stores the choice.
class ToggleMusicButton : public TogglerButtonBase {
public:
    bool IsEnabled() const override;
    void DoOnClick() override;
    std::string TypeName() const override { return "ToggleMusicButton"; }
    static ToggleMusicButton* Build(engine::Object* parent);
};

class ToggleSoundEffectsButton : public TogglerButtonBase {
public:
    bool IsEnabled() const override;
    void DoOnClick() override;
    std::string TypeName() const override { return "ToggleSoundEffectsButton"; }
    static ToggleSoundEffectsButton* Build(engine::Object* parent);
};

class ToggleVibrationEffectsButton : public TogglerButtonBase {
public:
    bool IsEnabled() const override;
    void DoOnClick() override;
    std::string TypeName() const override { return "ToggleVibrationEffectsButton"; }
    static ToggleVibrationEffectsButton* Build(engine::Object* parent);
};

template <class T>
T* TogglerButtonBase::Build(engine::Object* parent, const std::string& name, const char* enabledGlyph, const char* disabledGlyph) {
    engine::Object* enabledIcon = nullptr;
    engine::Object* disabledIcon = nullptr;
    engine::ui::Button* button = nullptr;
    engine::Object* face = BuildFace(parent, name, enabledGlyph, disabledGlyph, enabledIcon, disabledIcon, button);
    // Woken only once its fields are set.
    face->SetActive(false);
    T* toggler = face->AddComponent<T>();
    toggler->_selfButton.Reset(button);
    toggler->_enabledIcon.Reset(enabledIcon);
    toggler->_disabledIcon.Reset(disabledIcon);
    face->SetActive(true);
    return toggler;
}

} // namespace varnok
