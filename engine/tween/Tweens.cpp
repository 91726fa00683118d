/*
 * Builds tweens by pairing a Track with a Tweener, which Custom hands to the world's manager at
 * once. A track reads its start in Capture, when the tween starts rather than when it is made, and
 * Apply works from that saved start, so rounding does not pile up from frame to frame. The
 * Transform shortcuts wrap a getter and setter in a ValueTrack or use a rotation, jump, shake or
 * punch track, then bind the tween to the transform. Their tracks and lambdas hold the transform
 * by reference and so depend on that binding.
 */
#include "engine/tween/Tweens.h"

#include "engine/Object.h"
#include "engine/RandomSource.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// The two overloads let ValueTrack round a float and a glm vector with the same call.
float Round(float v) { return std::round(v); }
template <class V> V Round(const V& v) { return glm::round(v); }

// Animates a value through a getter and a setter. It stores the change rather than using the end
// directly, so absolute and relative tweens share one formula in Apply.
template <class V>
class ValueTrack : public Tweener::Track {
public:
    ValueTrack(std::function<V()> get, std::function<void(const V&)> set, const V& end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    void Capture(bool relative) override {
        _start = _get();
        // With start 2 and end 5, an absolute tween changes by 3 and ends at 5; a relative one
        // changes by 5 and ends at 7.
        _change = relative ? _end : _end - _start;
    }
    void Apply(float e, int cycle, bool incremental, bool snapping) override {
        // Incremental loops add up: cycle 2 at progress 0.5 gives k = 2.5, so the value goes on
        // from where the last cycle ended.
        float k = incremental ? static_cast<float>(cycle) + e : e;
        V v = _start + _change * k;
        // Only the written value is rounded; the start and change keep their fractions.
        _set(snapping ? Round(v) : v);
    }

private:
    std::function<V()> _get;
    std::function<void(const V&)> _set;
    V _end;
    V _start{};
    V _change{};
};

// Uses two methods: absolute rotations slerp between two quaternions, while relative or
// incremental ones scale the Euler angles and convert afterwards. A quaternion cannot tell a full
// turn from none, so scaling the angles is what keeps whole turns.
class RotationTrack : public Tweener::Track {
public:
    RotationTrack(Transform& t, const glm::vec3& endEuler, bool local) : _t(t), _endEuler(endEuler), _local(local) {}
    void Capture(bool relative) override {
        _start = _local ? _t.LocalRotation() : _t.Rotation();
        _relative = relative;
        _end = EulerToQuat(_endEuler);
    }
    void Apply(float e, int cycle, bool incremental, bool) override {
        glm::quat q;
        if (_relative || incremental) {
            // A relative turn of 360 degrees about one axis is at 180 when e is 0.5; a slerp
            // between its two ends would not move at all.
            float k = incremental ? static_cast<float>(cycle) + e : e;
            // Multiplied on the right, the turn is about the axes of the start rotation.
            q = _start * EulerToQuat(_endEuler * k);
        } else {
            q = glm::slerp(_start, _end, e);
        }
        // Takes out the rounding error of the product or slerp, so that the transform gets a unit
        // quaternion.
        q = glm::normalize(q);
        if (_local) {
            _t.SetLocalRotation(q);
        } else {
            _t.SetRotation(q);
        }
    }

private:
    Transform& _t;
    glm::vec3 _endEuler;
    bool _local;
    bool _relative = false;
    glm::quat _start{1, 0, 0, 0};
    glm::quat _end{1, 0, 0, 0};
};

// Moves the world position along a straight line and adds one parabola per hop to y.
class JumpTrack : public Tweener::Track {
public:
    JumpTrack(Transform& t, const glm::vec3& end, float power, int jumps)
        : _t(t), _end(end), _power(power), _jumps(std::max(jumps, 1)) {}
    void Capture(bool relative) override {
        _start = _t.Position();
        // Makes a relative end absolute, so Apply needs no flag. This changes _end itself, so
        // Capture has to run only once per track.
        if (relative) _end += _start;
    }
    void Apply(float e, int, bool, bool snapping) override {
        glm::vec3 p = _start + (_end - _start) * e;
        // At or beyond either end no arc is added, so an ease that overshoots stays on the line.
        if (e > 0.0f && e < 1.0f) {
            // The fraction of f is the progress within the current hop. With 2 jumps, e = 0.25
            // gives 0.5 and a height of 4 * 0.5 * 0.5 = 1 times the power, the top; e = 0.5 gives
            // 0, a landing.
            float f = e * static_cast<float>(_jumps);
            f -= std::floor(f);
            p.y += _power * 4.0f * f * (1.0f - f);
        }
        _t.SetPosition(snapping ? glm::round(p) : p);
    }

private:
    Transform& _t;
    glm::vec3 _end;
    float _power;
    int _jumps;
    glm::vec3 _start{0.0f};
};

enum class Channel { Position, Scale, Rotation };

glm::vec3 ReadChannel(Transform& t, Channel c) {
    switch (c) {
    case Channel::Position: return t.LocalPosition();
    case Channel::Scale: return t.LocalScale();
    // No vector is needed here: OffsetTrack keeps the start of a rotation as a quaternion.
    case Channel::Rotation: return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

// Shakes and punches: an offset curve added to the start of one channel.
class OffsetTrack : public Tweener::Track {
public:
    OffsetTrack(Transform& t, Channel channel) : _t(t), _channel(channel) {}
    // The relative flag is ignored, since the result is an offset from the start in either case.
    void Capture(bool) override {
        _startValue = ReadChannel(_t, _channel);
        _startRotation = _t.LocalRotation();
        // Comes at the tween's start, so a subclass builds its curve then and not in its
        // constructor.
        Prepare();
    }
    void Apply(float e, int, bool, bool snapping) override {
        // A caller may set an ease that overshoots, and ShakeTrack turns the progress into an
        // index, so it must stay within 0..1.
        glm::vec3 off = Offset(std::clamp(e, 0.0f, 1.0f));
        switch (_channel) {
        case Channel::Position: {
            glm::vec3 p = _startValue + off;
            _t.SetLocalPosition(snapping ? glm::round(p) : p);
            break;
        }
        case Channel::Scale: _t.SetLocalScale(_startValue + off); break;
        // The offset is read as Euler angles and turns about the axes of the start rotation; a
        // zero offset gives the start back.
        case Channel::Rotation: _t.SetLocalRotation(glm::normalize(_startRotation * EulerToQuat(off))); break;
        }
    }

protected:
    virtual void Prepare() {}
    virtual glm::vec3 Offset(float progress) const = 0;

private:
    Transform& _t;
    Channel _channel;
    glm::vec3 _startValue{0.0f};
    glm::quat _startRotation{1, 0, 0, 0};
};

// Prepare lays out random points that begin and end at zero; Offset then walks them in straight
// lines, giving each segment the same share of the progress.
class ShakeTrack : public OffsetTrack {
public:
    ShakeTrack(Transform& t, Channel c, float duration, const glm::vec3& strength, int vibrato, float randomness,
               bool fadeOut)
        : OffsetTrack(t, c), _duration(duration), _strength(strength), _vibrato(std::max(vibrato, 1)),
          _randomness(std::clamp(randomness, 0.0f, 180.0f)), _fadeOut(fadeOut) {}

protected:
    void Prepare() override {
        RandomSource& random = RandomSource::Shared();
        // A vibrato of 10 over 0.5 seconds gives 5 steps: six points with the two zeros, so five
        // segments. The minimum of 2 leaves at least one point between the zeros.
        int steps = std::max(2, static_cast<int>(std::round(static_cast<float>(_vibrato) * _duration)));
        _points.assign(1, glm::vec3(0.0f));
        auto randomUnit = [&random] {
            // Draws from a cube and keeps only points inside the unit sphere, because the corners
            // would favour diagonal directions. Very short vectors are drawn again, as dividing by
            // their length is inexact.
            for (;;) {
                glm::vec3 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
                float l = glm::length(v);
                if (l > 0.05f && l <= 1.0f) return v / l;
            }
        };
        glm::vec3 dir = randomUnit();
        for (int i = 1; i < steps; ++i) {
            // Each move turns back from the last one, by as much as the randomness lets it stray.
            glm::vec3 next = -dir + randomUnit() * (_randomness / 90.0f);
            // At a randomness of 90 both parts have length 1 and can cancel out. A vector near
            // zero has no direction to normalize, so the move turns straight back instead.
            if (glm::length(next) < 1e-4f) next = -dir;
            dir = glm::normalize(next);
            // With 5 steps the four inner points fade to 0.8, 0.6, 0.4 and 0.2 of the strength.
            float fade = _fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
            // The strength scales each axis separately, so a zero keeps that axis still.
            _points.push_back(dir * _strength * fade);
        }
        // The closing zero brings the channel back to its start value, with or without the fade.
        _points.push_back(glm::vec3(0.0f));
    }
    glm::vec3 Offset(float p) const override {
        // Holds for a call made before Prepare has filled the points.
        if (_points.size() < 2) return glm::vec3(0.0f);
        // With six points, p = 0.5 gives f = 2.5, halfway between points 2 and 3.
        float f = p * static_cast<float>(_points.size() - 1);
        auto i = static_cast<std::size_t>(std::floor(f));
        // At p = 1 the index is that of the last point, which has no next one to blend with.
        if (i >= _points.size() - 1) return _points.back();
        float k = f - static_cast<float>(i);
        return _points[i] + (_points[i + 1] - _points[i]) * k;
    }

private:
    float _duration;
    glm::vec3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    std::vector<glm::vec3> _points;
};

// Needs no Prepare: the offset follows from the progress alone, with nothing random to keep.
class PunchTrack : public OffsetTrack {
public:
    PunchTrack(Transform& t, Channel c, const glm::vec3& punch, int vibrato, float elasticity)
        : OffsetTrack(t, c), _punch(punch), _vibrato(vibrato), _elasticity(elasticity) {}

protected:
    glm::vec3 Offset(float p) const override { return _punch * Tweens::PunchCurve(p, _vibrato, _elasticity); }

private:
    glm::vec3 _punch;
    int _vibrato;
    float _elasticity;
};

template <class V>
std::shared_ptr<Tweener> MakeValue(std::function<V()> get, std::function<void(const V&)> set, const V& end, float d) {
    return Tweens::Custom(std::make_unique<ValueTrack<V>>(std::move(get), std::move(set), end), d);
}

std::shared_ptr<Tweener> Bound(std::shared_ptr<Tweener> tween, Transform& t) {
    Tweens::Bind(*tween, t);
    return tween;
}

} // namespace

TweenManager& Tweens::Manager() { return World::Get().Tweens(); }

// The manager shares ownership, so the tween plays on even if the caller drops the pointer. It is
// added before the caller has set options; those meant to hold from the start must be set before
// the next Tick.
std::shared_ptr<Tweener> Tweens::Custom(std::unique_ptr<Tweener::Track> track, float duration) {
    auto t = std::make_shared<Tweener>(std::move(track), duration);
    Manager().Add(t);
    return t;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    Manager().Add(s);
    return s;
}

// Without a track nothing is animated: the tween only waits out its delay and then completes,
// which runs the callback. It is bound to no transform, so cancelling it alone takes the returned
// pointer or a target set by the caller.
std::shared_ptr<Tweener> Tweens::DelayedCall(float delay, Callback callback) {
    auto t = Custom(nullptr, 0.0f);
    t->SetDelay(delay).SetEase(Ease::Linear).OnComplete(std::move(callback));
    return t;
}

std::shared_ptr<Tweener> Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    // Adapts the caller's by-value setter to the const reference that ValueTrack passes.
    return MakeValue<float>(std::move(g), [s = std::move(s)](const float& v) { s(v); }, end, d);
}
std::shared_ptr<Tweener> Tweens::To(std::function<glm::vec2()> g, std::function<void(const glm::vec2&)> s,
                                    const glm::vec2& end, float d) {
    return MakeValue<glm::vec2>(std::move(g), std::move(s), end, d);
}
std::shared_ptr<Tweener> Tweens::To(std::function<glm::vec3()> g, std::function<void(const glm::vec3&)> s,
                                    const glm::vec3& end, float d) {
    return MakeValue<glm::vec3>(std::move(g), std::move(s), end, d);
}
std::shared_ptr<Tweener> Tweens::To(std::function<glm::vec4()> g, std::function<void(const glm::vec4&)> s,
                                    const glm::vec4& end, float d) {
    return MakeValue<glm::vec4>(std::move(g), std::move(s), end, d);
}

// Targets are compared by address, so KillTweensOf must be given this Transform and not its
// object.
void Tweens::Bind(Tweener& tween, Transform& t) { tween.SetTarget(&t).SetLink(t.gameObject()); }

std::shared_ptr<Tweener> Tweens::Move(Transform& t, const glm::vec3& end, float d) {
    return Bound(To([&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, end, d), t);
}
// The setter reads the position afresh at each step and replaces x alone, so tweens of the other
// axes can run on the same transform at the same time.
std::shared_ptr<Tweener> Tweens::MoveX(Transform& t, float end, float d) {
    return Bound(To([&t] { return t.Position().x; },
                    [&t](float v) {
                        glm::vec3 p = t.Position();
                        p.x = v;
                        t.SetPosition(p);
                    },
                    end, d),
                 t);
}
std::shared_ptr<Tweener> Tweens::MoveY(Transform& t, float end, float d) {
    return Bound(To([&t] { return t.Position().y; },
                    [&t](float v) {
                        glm::vec3 p = t.Position();
                        p.y = v;
                        t.SetPosition(p);
                    },
                    end, d),
                 t);
}
std::shared_ptr<Tweener> Tweens::MoveZ(Transform& t, float end, float d) {
    return Bound(To([&t] { return t.Position().z; },
                    [&t](float v) {
                        glm::vec3 p = t.Position();
                        p.z = v;
                        t.SetPosition(p);
                    },
                    end, d),
                 t);
}
std::shared_ptr<Tweener> Tweens::LocalMove(Transform& t, const glm::vec3& end, float d) {
    return Bound(To([&t] { return t.LocalPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end, d),
                 t);
}
std::shared_ptr<Tweener> Tweens::LocalMoveX(Transform& t, float end, float d) {
    // Here too the other two axes are read at each step, not saved at the start.
    return Bound(To([&t] { return t.LocalPosition().x; },
                    [&t](float v) { t.SetLocalPosition({v, t.LocalPosition().y, t.LocalPosition().z}); }, end, d),
                 t);
}
std::shared_ptr<Tweener> Tweens::LocalMoveY(Transform& t, float end, float d) {
    return Bound(To([&t] { return t.LocalPosition().y; },
                    [&t](float v) { t.SetLocalPosition({t.LocalPosition().x, v, t.LocalPosition().z}); }, end, d),
                 t);
}
std::shared_ptr<Tweener> Tweens::LocalMoveZ(Transform& t, float end, float d) {
    return Bound(To([&t] { return t.LocalPosition().z; },
                    [&t](float v) { t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, v}); }, end, d),
                 t);
}
std::shared_ptr<Tweener> Tweens::Scale(Transform& t, const glm::vec3& end, float d) {
    return Bound(To([&t] { return t.LocalScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); }, end, d), t);
}
std::shared_ptr<Tweener> Tweens::Scale(Transform& t, float end, float d) { return Scale(t, glm::vec3(end), d); }

std::shared_ptr<Tweener> Tweens::Rotate(Transform& t, const glm::vec3& endEuler, float d) {
    return Bound(Custom(std::make_unique<RotationTrack>(t, endEuler, false), d), t);
}
std::shared_ptr<Tweener> Tweens::LocalRotate(Transform& t, const glm::vec3& endEuler, float d) {
    return Bound(Custom(std::make_unique<RotationTrack>(t, endEuler, true), d), t);
}
std::shared_ptr<Tweener> Tweens::Jump(Transform& t, const glm::vec3& end, float power, int numJumps, float d) {
    return Bound(Custom(std::make_unique<JumpTrack>(t, end, power, numJumps), d), t);
}

namespace {
// Shakes and punches carry their own fade, so they run linear.
std::shared_ptr<Tweener> Wobble(Transform& t, std::unique_ptr<Tweener::Track> track, float d) {
    auto tw = Bound(Tweens::Custom(std::move(track), d), t);
    tw->SetEase(Ease::Linear);
    return tw;
}
} // namespace

// The duration is passed twice: the track makes its step count from it and the tween its length.
// Both must agree for the vibrato to mean moves per second.
std::shared_ptr<Tweener> Tweens::ShakePosition(Transform& t, float d, const glm::vec3& s, int v, float r, bool f) {
    return Wobble(t, std::make_unique<ShakeTrack>(t, Channel::Position, d, s, v, r, f), d);
}
std::shared_ptr<Tweener> Tweens::ShakeScale(Transform& t, float d, const glm::vec3& s, int v, float r, bool f) {
    return Wobble(t, std::make_unique<ShakeTrack>(t, Channel::Scale, d, s, v, r, f), d);
}
std::shared_ptr<Tweener> Tweens::ShakeRotation(Transform& t, float d, const glm::vec3& s, int v, float r, bool f) {
    return Wobble(t, std::make_unique<ShakeTrack>(t, Channel::Rotation, d, s, v, r, f), d);
}
// The track gets no duration, so the vibrato counts the half swings of the whole punch, however
// long it lasts.
std::shared_ptr<Tweener> Tweens::PunchPosition(Transform& t, const glm::vec3& p, float d, int v, float e) {
    return Wobble(t, std::make_unique<PunchTrack>(t, Channel::Position, p, v, e), d);
}
std::shared_ptr<Tweener> Tweens::PunchScale(Transform& t, const glm::vec3& p, float d, int v, float e) {
    return Wobble(t, std::make_unique<PunchTrack>(t, Channel::Scale, p, v, e), d);
}
std::shared_ptr<Tweener> Tweens::PunchRotation(Transform& t, const glm::vec3& p, float d, int v, float e) {
    return Wobble(t, std::make_unique<PunchTrack>(t, Channel::Rotation, p, v, e), d);
}

float Tweens::PunchCurve(float p, int vibrato, float elasticity) {
    // Returns an exact zero at the ends, where the sine of a multiple of kPi would leave a small
    // remainder.
    if (p <= 0.0f || p >= 1.0f) return 0.0f;
    float swings = static_cast<float>(std::max(vibrato, 1));
    float s = std::sin(p * kPi * swings);
    // Half swings: out (positive) by the full amount, back past the start by the elasticity.
    if (s < 0.0f) s *= std::clamp(elasticity, 0.0f, 1.0f);
    // The swings shrink in a straight line towards the end. With vibrato 2, p = 0.25 gives 1 *
    // 0.75 = 0.75; p = 0.75 gives -0.25 at elasticity 1 and no offset at elasticity 0.
    return s * (1.0f - p);
}

int Tweens::KillTweensOf(const void* target, bool complete) { return Manager().KillTweensOf(target, complete); }

} // namespace engine
