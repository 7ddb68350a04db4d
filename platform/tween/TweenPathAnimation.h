#pragma once
// TweenPathAnimation: a component that moves its object along waypoints with one path tween (DOPath or
// DOLocalPath), made on its first frame. Scene data gives the path; code reaches the tween through tween().
//
// - autoPlay: the tween plays from the first frame; otherwise it is made paused and waits for DOPlay.
// - DOPlay plays the tween, resuming a paused one; once the tween has been killed it makes a new one.
// - The tween's target is the transform, so destroying the object kills it.
// - Main thread only.
#include <memory>
#include <vector>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace engine {

template <>
struct EnumNames<PathType> {
    static constexpr std::string_view names[] = {"Linear", "CatmullRom"};
};
template <>
struct EnumNames<PathClosure> {
    static constexpr std::string_view names[] = {"Open", "Closed"};
};

class TweenPathAnimation : public ScriptBehaviour {
public:
    TweenPathAnimation() { OptOutOfFrameCalls(); }

    std::vector<Vector3> waypoints;
    float duration = 1.0f;
    PathType pathType = PathType::Linear;
    PathClosure closure = PathClosure::Open;
    bool local = true;
    bool relative = false;
    Ease ease = Ease::Linear;
    int loops = 1;
    bool autoPlay = true;

    // The path tween (made on first use); nullptr before the first frame and after the object is gone.
    std::shared_ptr<Tween> tween();
    void DOPlay();

    void Fields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    std::shared_ptr<Tween> Make(bool play);

    std::shared_ptr<Tween> tween_;
};

}  // namespace engine
