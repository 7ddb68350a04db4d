/*
 * Drives one character's idle and tap animations and keeps the characters from performing at the
 * same time. Awake records the starting animations, which every return to idle uses, and joins a
 * static event shared by all characters. Init then supplies the record and position that
 * placement, the tap animation's name and analytics depend on. A tap plays the animation and
 * announces the object's name on the event; each listener compares that name with its own to
 * decide whether to stop.
 */
#include "menu/FeatureSpine.h"

#include <cstdint>
#include <exception>

#include "backend/AnalyticsMaster.h"
#include "framework/FeaturesData.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr std::uintptr_t kHandlerTag = 0xFEA75;

// Starts an animation on track 0, once when loop is false. With no usable graphic or an empty name
// it changes nothing, so whatever is playing goes on.
void Loop(engine::SkeletonAnimation* graphic, const std::string& animation, bool loop) {
    if (!graphic || !graphic->valid() || animation.empty()) return;
    graphic->animationState().SetAnimation(0, animation, loop);
}

}  // namespace

void FeatureSpine::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("children", children);
    v.Field("tapAudioSource", tapAudioSource);
    v.Field("defaultTapAnimName", defaultTapAnimName);
}

void FeatureSpine::RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<FeatureSpine>("CLickButton", &FeatureSpine::CLickButton);
    (void)registered;
}

std::string FeatureSpine::OverrideKey(int featureIndex) {
    return std::string(TEMPERED_FEATURES_DATA_KEY) + std::to_string(featureIndex);
}

void FeatureSpine::Awake() {
    RegisterMethods();
    skeletonGraphic = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
    if (engine::SkeletonAnimation* graphic = skeletonGraphic.Get()) startAnimation_ = graphic->animationName();
    // A part without a graphic still adds an empty string, so entry i here belongs to children[i];
    // Loop skips empty names.
    for (const ChildSpine& child : children)
        childStartAnimations_.push_back(child.graphic.Get() ? child.graphic.Get()->animationName() : std::string());
    const engine::Ref<FeatureSpine> self(this);
    OnPlayedTapAnim.AddBound(this, kHandlerTag, [self](const std::string& name) {
        if (FeatureSpine* spine = self.Get()) spine->OnTapped(name);
    });
}

void FeatureSpine::OnEnable() { PlayIdleAnim(); }

// The event is static and outlives the character, so its binding has to be removed here.
void FeatureSpine::OnDestroy() { OnPlayedTapAnim.RemoveAllBound(this); }

bool FeatureSpine::HasOverride() const { return engine::Preferences::HasKey(OverrideKey(index)); }

void FeatureSpine::Init(const FeaturesHomePageData& record, int featureIndex, const FeaturesData* featuresData,
                        const std::string& id) {
    // Both are stored before SetAppearance runs, since it reads the scale and position from data
    // and HasOverride builds its key from index.
    data = record;
    index = featureIndex;
    SetAppearance(featuresData, id);
}

void FeatureSpine::SetAppearance(const FeaturesData* featuresData, const std::string& id) {
    float scale = data.spineScale;
    engine::Vector2 position{data.spinePosX, data.spinePosY};
    // Without featuresData the record's placement stays even under an override, and a tap then
    // uses the defaultTapAnimName already in the field.
    if (HasOverride() && featuresData) {
        scale = featuresData->GetTargetScale(id);
        position = featuresData->GetTargetPos(id);
        defaultTapAnimName = featuresData->GetDefaultTapAnimName(id);
    }
    transform()->SetLocalScale({scale, scale, scale});
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(position);
}

std::string FeatureSpine::CurrentAnimation() const {
    engine::SkeletonAnimation* graphic = skeletonGraphic.Get();
    if (!graphic || !graphic->valid()) return {};
    engine::TrackEntry* entry = graphic->animationState().GetCurrent(0);
    return entry && entry->animation() ? entry->animation()->name : std::string();
}

void FeatureSpine::PlayIdleAnim() {
    Loop(skeletonGraphic.Get(), startAnimation_, true);
    // The second bound matters before Awake has filled the names: the list is empty then and no
    // part is touched.
    for (std::size_t i = 0; i < children.size() && i < childStartAnimations_.size(); ++i)
        Loop(children[i].graphic.Get(), childStartAnimations_[i], true);
}

void FeatureSpine::CLickButton() { PlayTapAnimation(HasOverride() ? defaultTapAnimName : data.tapAnimName); }

// Only the main animation depends on animName. The parts, the sound, the analytics event and the
// announcement follow even when the name is empty or the animation cannot start, but then no
// completion handler exists to bring back idle.
void FeatureSpine::PlayTapAnimation(const std::string& animName) {
    engine::SkeletonAnimation* graphic = skeletonGraphic.Get();
    if (graphic && graphic->valid() && !animName.empty()) {
        try {
            if (engine::TrackEntry* entry = graphic->animationState().SetAnimation(0, animName, false)) {
                const engine::Ref<FeatureSpine> self(this);
                // The handler needs its own id to remove itself, yet Add returns that id only
                // after the lambda is built. Both share it through this pointer, which is filled
                // in before the animation can complete.
                auto token = std::make_shared<std::uint64_t>(0);
                *token = entry->complete.Add([self, token, entry](engine::TrackEntry&) {
                    entry->complete.Remove(*token);
                    if (FeatureSpine* spine = self.Get()) spine->PlayIdleAnim();
                });
            }
        } catch (const std::exception&) {
            // A tap animation that cannot start leaves the character idling.
        }
    }
    for (const ChildSpine& child : children) Loop(child.graphic.Get(), child.animName, false);
    if (engine::AudioSource* sound = tapAudioSource.Get()) sound->Play();
    SetFeatureSpineIndexValue();
    OnPlayedTapAnim.Invoke(gameObject()->name());
}

void FeatureSpine::SetFeatureSpineIndexValue() {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kFeatureSelectEvent).Add({"FeatureNumber", std::int32_t{index}}), true);
}

void FeatureSpine::OnTapped(const std::string& playerName) {
    // The character that was tapped hears its own announcement too and must not cancel the
    // animation it just started. Characters are told apart by object name alone, so two with the
    // same name do not stop each other.
    if (playerName == gameObject()->name()) return;
    if (engine::AudioSource* sound = tapAudioSource.Get()) sound->Stop();
    // The track is emptied first, so idle starts on a clear track instead of following the
    // interrupted tap animation.
    if (engine::SkeletonAnimation* graphic = skeletonGraphic.Get(); graphic && graphic->valid())
        graphic->animationState().ClearTrack(0);
    Loop(skeletonGraphic.Get(), startAnimation_, true);
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::SkeletonAnimation* part = children[i].graphic.Get();
        if (!part || !part->valid()) continue;
        part->animationState().ClearTrack(0);
        if (i < childStartAnimations_.size()) Loop(part, childStartAnimations_[i], false);
    }
}
