#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace engine {
class Object;
class Sequence;
} // namespace engine

namespace varnok {

// A ribbon across the battle screen that unrolls, shows its title and icon, waits and flies
// up: the battle-started, battle-completed and challenge-started banners differ only in what
// they show and in when their icon appears.
class WaveBannerElement : public engine::Component {
public:
    static constexpr float UnrollDuration = 0.6f;
    static constexpr float TitleDuration = 0.5f;
    static constexpr float IconDuration = 0.5f;
    static constexpr float HoldDuration = 1.0f;
    static constexpr float LeaveDuration = 0.25f;
    static constexpr float LeaveAnchoredY = 200.0f;

    engine::Ref<engine::ui::RectTransform> _banner;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<engine::ui::Image> _armorIcon;
    float _initialYAnchorPos = 0.0f;

    // Hides the banner and remembers its resting height.
    void Initialize();
    bool Playing() const;
    // The length of one play.
    float PlayDuration() const;

    // The layout of a banner of kind T under `parent`, placed at the upper middle of the screen.
    template <class T>
    static T* Create(engine::Object* parent, const std::string& name, const std::string& title, const std::string& iconGlyph) {
        engine::Object* root = BuildLayout(parent, name, title, iconGlyph, T::HasCount);
        T* banner = root->AddComponent<T>();
        banner->Bind(root);
        return banner;
    }

protected:
    // Whether the icon scales in after the title (true) or with it.
    virtual bool IconAfterTitle() const = 0;
    void PlayBanner(const std::string* countText);
    void OnDestroy() override;

private:
    static engine::Object* BuildLayout(engine::Object* parent, const std::string& name, const std::string& title,
                                       const std::string& iconGlyph, bool hasCount);
    void Bind(engine::Object* root);

    std::shared_ptr<engine::Sequence> _playSequence;
};

} // namespace varnok
