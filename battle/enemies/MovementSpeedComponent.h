#pragma once

namespace varnok {

// An enemy's speed and the ice slow on it.
struct MovementSpeedComponent {
    float CurrentMovementSpeed = 0.0f;
    float _maxMovementSpeed = 0.0f;
    float _slowRatio = 0.0f;
    // -1 when no slow was ever applied.
    float _remainingSlowDuration = -1.0f;

    MovementSpeedComponent() = default;
    explicit MovementSpeedComponent(float max) : CurrentMovementSpeed(max), _maxMovementSpeed(max) {}

    void SetMovementSpeed(float speed) {
        _slowRatio = 0.0f;
        CurrentMovementSpeed = speed;
        _maxMovementSpeed = speed;
    }
    // A weaker slow never replaces a stronger one that is still running.
    bool IsSlowApplicable(float ratio) const { return !(UnderSlowEffect() && ratio < _slowRatio); }
    void ApplySlow(float ratio, float duration) {
        if (!IsSlowApplicable(ratio)) return;
        _slowRatio = ratio;
        _remainingSlowDuration = duration;
        UpdateCurrentMovementSpeed();
    }
    bool UnderSlowEffect() const { return _slowRatio > 0.0f && _remainingSlowDuration > 0.0f; }
    // Run by the enemy each frame.
    void CountDown(float deltaTime) {
        if (_remainingSlowDuration <= 0.0f) return;
        _remainingSlowDuration -= deltaTime;
        if (_remainingSlowDuration <= 0.0f) {
            _slowRatio = 0.0f;
            CurrentMovementSpeed = _maxMovementSpeed;
        }
    }
    void UpdateCurrentMovementSpeed() { CurrentMovementSpeed = _maxMovementSpeed - _maxMovementSpeed * _slowRatio; }
};

} // namespace varnok
