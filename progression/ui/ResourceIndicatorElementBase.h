#pragma once

#include "core/pool/ComponentQueue.h"
#include "data/ids/ResourceType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class Object;
class Tweener;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

// A currency counter: follows the player's amount of one currency with a short count-up and
// a pulse of its icon, and flies a copy of its icon from a point of the 3D scene into itself
// (coins picked up in battle). The battle panels and the main menu place them.
class ResourceIndicatorElementBase : public engine::Component {
public:
    static constexpr float CountDuration = 0.3f;
    static constexpr float PulseScale = 1.05f;
    static constexpr float PulseDuration = 0.02f;
    static constexpr float FlightDuration = 0.4f;

    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> _collectibleAmountText;
    glm::vec4 _uiParticleTrailerColor{1.0f, 0.85f, 0.3f, 0.7f};
    bool _showWithAbbrevation = false;

    virtual ResourceType DataType() const = 0;
    // The sprite name of the particles flown into this counter.
    virtual std::string ParticleSprite() const = 0;
    virtual void SetAmountText(int amount);
    virtual void PlayCollectSound() = 0;

    int Amount() const { return _amount; }
    // A change to a new amount, counted up from the one shown.
    void OnResourceAmountChanged(int newValue);
    void OnACoinCollected(int amountToAdd);
    void OnACoinReached(int amountToAdd);
    // Flies the icon from a world point (seen by the main camera) into the counter, then counts
    // the amount with the collect sound. A flight still under way when the player's amount is
    // shown afresh (its change heard, or `UpdateOwnCurrency`) adds nothing when it lands: that
    // amount is what the player has, with the flight's coins in it or without them for good.
    void SpawnCollectibleImageAt(const glm::vec3& spawnPosition, int amountToAdd);
    // A burst of particles from the middle of the screen into the counter; `amount` particles,
    // at most ten.
    void SpawnParticle(int amount);
    // Shows the player's amount at once, without counting.
    void UpdateOwnCurrency();

    // The shared queue of flying images.
    static engine::ui::Image* GetFromPool();
    static void Release(engine::ui::Image* image);
    static std::size_t PooledImages() { return _movingCurrencyPool.Count(); }

    bool Counting() const;
    bool Pulsing() const;
    const glm::vec3& IconOriginalScale() const { return _iconOriginalScale; }

    // The layout of a counter: a rounded dark pill with the icon at its left and the bold
    // amount; `T` is the counter kind. Place the returned rectangle after.
    template <class T>
    static T* Create(engine::Object* parent, const std::string& name, const glm::vec2& size = {170.0f, 56.0f}) {
        engine::Object* root = BuildLayout(parent, name, size);
        T* counter = root->AddComponent<T>();
        counter->Icon.Reset(FindIcon(root));
        counter->_collectibleAmountText.Reset(FindAmountText(root));
        static_cast<ResourceIndicatorElementBase*>(counter)->ApplyLayout(root);
        root->SetActive(true);
        return counter;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The counter kind's own parts of the layout.
    virtual void ApplyLayout(engine::Object* root);
    void KillTweens();

    int _amount = 0;

private:
    static engine::Object* BuildLayout(engine::Object* parent, const std::string& name, const glm::vec2& size);
    static engine::ui::Image* FindIcon(engine::Object* root);
    static engine::ui::Text* FindAmountText(engine::Object* root);
    void RememberIconScale();

    glm::vec3 _iconOriginalScale{1.0f};
    bool _iconScaleTaken = false;
    // Raised each time the player's own amount is taken; a flight adds only if none was taken
    // since it set off.
    int _ownAmountsTaken = 0;
    std::shared_ptr<engine::Tweener> _scaleTween;
    std::shared_ptr<engine::Tweener> _moneyChangeTween;
    engine::ScopedConnection _currenciesUpdated;
    static inline ComponentQueue<engine::ui::Image> _movingCurrencyPool;
};

class CoinIndicatorElement : public ResourceIndicatorElementBase {
public:
    ResourceType DataType() const override { return ResourceType::Coin; }
    std::string ParticleSprite() const override;
    void PlayCollectSound() override;
    std::string TypeName() const override { return "CoinIndicatorElement"; }
};

class GemIndicatorElement : public ResourceIndicatorElementBase {
public:
    ResourceType DataType() const override { return ResourceType::Gem; }
    std::string ParticleSprite() const override;
    void PlayCollectSound() override;
    std::string TypeName() const override { return "GemIndicatorElement"; }
};

// Energy shows "{0}/{1}" of the maximum and the time to the next point.
class EnergyIndicatorElement : public ResourceIndicatorElementBase {
public:
    engine::Ref<engine::ui::Text> _rechargeRemainingTimeText;

    ResourceType DataType() const override { return ResourceType::Energy; }
    std::string ParticleSprite() const override;
    void PlayCollectSound() override {}
    void SetAmountText(int amount) override;
    void Update() override;
    std::string TypeName() const override { return "EnergyIndicatorElement"; }

    // "{0:mm\.ss}": minutes and seconds of a time span, each of two digits.
    static std::string FormatCountdown(int seconds);

protected:
    void ApplyLayout(engine::Object* root) override;
};

} // namespace varnok
