#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Transform;

// Making tweens. Every tween made here plays at once on the world's tween manager. The transform
// shortcuts target their transform and are tied to its object: destroying the object kills them.
class Tweens {
public:
    using Callback = Tween::Callback;

    static TweenManager& Manager();

    static std::shared_ptr<Tweener> To(std::function<float()> getter, std::function<void(float)> setter, float end,
                                       float duration);
    static std::shared_ptr<Tweener> To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                                       const glm::vec2& end, float duration);
    static std::shared_ptr<Tweener> To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                                       const glm::vec3& end, float duration);
    static std::shared_ptr<Tweener> To(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                                       const glm::vec4& end, float duration);
    // A tween of any track of one's own.
    static std::shared_ptr<Tweener> Custom(std::unique_ptr<Tweener::Track> track, float duration);
    static std::shared_ptr<Sequence> NewSequence();
    // Calls back after a delay; a tween of no length, so killing it cancels the call.
    static std::shared_ptr<Tweener> DelayedCall(float delay, Callback callback);

    static std::shared_ptr<Tweener> Move(Transform& t, const glm::vec3& end, float duration);
    static std::shared_ptr<Tweener> MoveX(Transform& t, float end, float duration);
    static std::shared_ptr<Tweener> MoveY(Transform& t, float end, float duration);
    static std::shared_ptr<Tweener> MoveZ(Transform& t, float end, float duration);
    static std::shared_ptr<Tweener> LocalMove(Transform& t, const glm::vec3& end, float duration);
    static std::shared_ptr<Tweener> LocalMoveX(Transform& t, float end, float duration);
    static std::shared_ptr<Tweener> LocalMoveY(Transform& t, float end, float duration);
    static std::shared_ptr<Tweener> LocalMoveZ(Transform& t, float end, float duration);
    static std::shared_ptr<Tweener> Scale(Transform& t, const glm::vec3& end, float duration);
    static std::shared_ptr<Tweener> Scale(Transform& t, float end, float duration);
    // Rotations to Euler angles in degrees, the short way round; relative ones turn by the
    // angles, whole turns included.
    static std::shared_ptr<Tweener> Rotate(Transform& t, const glm::vec3& endEuler, float duration);
    static std::shared_ptr<Tweener> LocalRotate(Transform& t, const glm::vec3& endEuler, float duration);
    // Moves to `end` in `numJumps` hops, each rising `power` above the straight line.
    static std::shared_ptr<Tweener> Jump(Transform& t, const glm::vec3& end, float power, int numJumps, float duration);

    // Shakes: `vibrato` moves per second of random direction (`randomness` 0 alternates exactly,
    // 180 picks any direction), ending where they started; with fadeOut the moves shrink.
    static std::shared_ptr<Tweener> ShakePosition(Transform& t, float duration, const glm::vec3& strength,
                                                  int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static std::shared_ptr<Tweener> ShakeScale(Transform& t, float duration, const glm::vec3& strength,
                                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static std::shared_ptr<Tweener> ShakeRotation(Transform& t, float duration, const glm::vec3& strength,
                                                  int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // Punches: out by `punch`, then springing back and forth `vibrato` times around the start;
    // `elasticity` 0..1 is how far the swings go past the start.
    static std::shared_ptr<Tweener> PunchPosition(Transform& t, const glm::vec3& punch, float duration,
                                                  int vibrato = 10, float elasticity = 1.0f);
    static std::shared_ptr<Tweener> PunchScale(Transform& t, const glm::vec3& punch, float duration,
                                               int vibrato = 10, float elasticity = 1.0f);
    static std::shared_ptr<Tweener> PunchRotation(Transform& t, const glm::vec3& punch, float duration,
                                                  int vibrato = 10, float elasticity = 1.0f);

    static int KillTweensOf(const void* target, bool complete = false);
    // Ties a tween to a transform: its target and the lifetime of its object.
    static void Bind(Tweener& tween, Transform& t);

    // The offset of a punch at progress 0..1; 0 at both ends.
    static float PunchCurve(float progress, int vibrato, float elasticity);
};

} // namespace engine
