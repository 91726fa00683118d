/*
 * Builds movement and scale tweens for one transform and hands back the sequence that plays them.
 * Each method gets a linked sequence from NewSequence, lays its tweens on that timeline, and calls
 * Finish last, because Finish appends its callback after what is already there. Values read from
 * the transforms, such as the start scale and the end position, are taken once when the sequence
 * is built, so a target that moves later is not followed.
 */
#include "core/utils/TransformAnimations.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace varnok {

namespace {

using engine::Ease;
using engine::Tweens;

std::shared_ptr<engine::Sequence> NewSequence(engine::Transform& t) {
    auto s = Tweens::NewSequence();
    s->SetLink(t.gameObject()).SetTarget(&t);
    return s;
}

// A null restoreScale leaves the scale alone. The pointer refers to a local of the calling method,
// which is gone when the callback runs, so the value is copied here and captured by value.
void Finish(engine::Sequence& s, engine::Transform& t, const glm::vec3* restoreScale, TransformAnimations::Done done) {
    engine::Ref<engine::Object> owner(t.gameObject());
    const bool restore = restoreScale != nullptr;
    const glm::vec3 scale = restore ? *restoreScale : glm::vec3(1.0f);
    s.AppendCallback([owner, restore, scale, done = std::move(done)] {
        // The owner is looked up again when the callback runs, and the scale is put back before
        // done, so done sees the restored object and is free to remove it.
        if (engine::Object* o = owner.Get(); o && restore) o->transform().SetLocalScale(scale);
        if (done) done();
    });
}

} // namespace

std::shared_ptr<engine::Sequence> TransformAnimations::ScaleWithJellyJumpBounce(engine::Transform& t, Done done) {
    auto s = NewSequence(t);
    // Up from 0 to 0.25 s, down to 0.5 s, settled at 1.25 s. The two relative moves, +1 and -1,
    // cancel out, so the object lands at the height it started from.
    s->Append(Tweens::MoveY(t, 1.0f, 0.25f)->SetRelative().SetEase(Ease::OutQuad).Ptr())
        .Join(Tweens::Scale(t, glm::vec3(0.6f, 1.4f, 0.6f), 0.25f)->SetEase(Ease::OutQuad).Ptr())
        .Append(Tweens::MoveY(t, -1.0f, 0.25f)->SetRelative().SetEase(Ease::InQuad).Ptr())
        .Join(Tweens::Scale(t, glm::vec3(1.4f, 0.6f, 1.4f), 0.25f)->SetEase(Ease::InQuad).Ptr())
        .Append(Tweens::Scale(t, 1.0f, 0.75f)->SetEase(Ease::OutBounce).Ptr());
    Finish(*s, t, nullptr, std::move(done));
    return s;
}

std::shared_ptr<engine::Sequence> TransformAnimations::JumpToTargetWithFaceFront(engine::Transform& t,
                                                                                 engine::Transform& target, float jumpTime,
                                                                                 Done done) {
    const glm::vec3 startScale = t.LocalScale();
    const glm::vec3 end = target.Position();
    // The peak is 1.4 times the higher of the two heights: from 1 to 2 it is 2.8.
    const float top = 1.4f * std::max(t.Position().y, end.y);
    t.SetForward(target.Forward());
    auto s = NewSequence(t);
    // X and Z run evenly for the whole jump while Y rises in the first half and falls in the
    // second; with a jumpTime of 0.6 the fall is inserted at 0.3.
    s->Append(Tweens::MoveX(t, end.x, jumpTime)->SetEase(Ease::Linear).Ptr())
        .Join(Tweens::MoveZ(t, end.z, jumpTime)->SetEase(Ease::Linear).Ptr())
        .Join(Tweens::MoveY(t, top, jumpTime * 0.5f)->SetEase(Ease::OutSine).Ptr())
        .Insert(jumpTime * 0.5f, Tweens::MoveY(t, end.y, jumpTime * 0.5f)->SetEase(Ease::InSine).Ptr());
    Finish(*s, t, &startScale, std::move(done));
    return s;
}

std::shared_ptr<engine::Sequence> TransformAnimations::JumpToTargetWithScale(engine::Transform& t, const glm::vec3& position,
                                                                             Done done) {
    const glm::vec3 startScale = t.LocalScale();
    const float top = 1.4f * std::max(t.Position().y, position.y);
    auto s = NewSequence(t);
    // The scale reaches double at 0.25 s and stays there through the fall; Finish sets it back in
    // one step at 0.5 s.
    s->Append(Tweens::MoveX(t, position.x, 0.5f)->SetEase(Ease::Linear).Ptr())
        .Join(Tweens::MoveZ(t, position.z, 0.5f)->SetEase(Ease::Linear).Ptr())
        .Join(Tweens::MoveY(t, top, 0.25f)->SetEase(Ease::OutSine).Ptr())
        .Join(Tweens::Scale(t, startScale * 2.0f, 0.25f)->SetEase(Ease::Linear).Ptr())
        .Insert(0.25f, Tweens::MoveY(t, position.y, 0.25f)->SetEase(Ease::InSine).Ptr());
    Finish(*s, t, &startScale, std::move(done));
    return s;
}

std::shared_ptr<engine::Sequence> TransformAnimations::ScatterAroundAndDestroy(engine::Transform& t,
                                                                               const glm::vec3& position, Done done) {
    const float y = position.y;
    auto s = NewSequence(t);
    // Height over time: y + 1.5 at 0.25 s, y at 0.45, y + 1 at 0.6, y at 0.7, then a flat slide
    // until 1 s.
    s->Append(Tweens::MoveX(t, position.x, 1.0f)->SetEase(Ease::Linear).Ptr())
        .Join(Tweens::MoveZ(t, position.z, 1.0f)->SetEase(Ease::Linear).Ptr())
        .Join(Tweens::MoveY(t, y + 1.5f, 0.25f)->SetEase(Ease::OutQuad).Ptr())
        .Insert(0.25f, Tweens::MoveY(t, y, 0.2f)->SetEase(Ease::InQuad).Ptr())
        .Insert(0.45f, Tweens::MoveY(t, y + 1.0f, 0.15f)->SetEase(Ease::OutQuad).Ptr())
        .Insert(0.6f, Tweens::MoveY(t, y, 0.1f)->SetEase(Ease::InQuad).Ptr());
    Finish(*s, t, nullptr, std::move(done));
    return s;
}

} // namespace varnok
