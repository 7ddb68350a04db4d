/*
 * Fills two registries: one enters component types under a name, the other enters member functions
 * under a type plus a name. RegisterSceneAnimationComponents enters the types on every call and
 * then hands over to RegisterSceneAnimationMethods, whose work sits in a function-local static and
 * so runs once. A component that scenes should both hold and call needs an entry in each part.
 */
#include "story/RegisterSceneAnimationComponents.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"
#include "story/AnimToggleOnOff.h"
#include "story/AnimationBlendToggle.h"
#include "story/AutoHideUI.h"
#include "story/CameraTimeline.h"
#include "story/CanvasFader.h"
#include "story/HideBookFilter.h"
#include "story/MoveToTarget.h"
#include "story/OverlapEventTrigger.h"
#include "story/SetAnimatorInt.h"
#include "story/SetAnimatorTrigger.h"
#include "story/SpineColor.h"
#include "story/SpineSkinsChanger.h"
#include "story/SpineSkinsMixMatch.h"
#include "story/StoryUserData.h"
#include "story/SubsceneCameraTimeline.h"
#include "story/TransformAnim.h"
#include "story/TweenPathModifier.h"
#include "story/VoiceoverToggleButton.h"
#include "story/ZovuvuroDesktopTouch.h"

// Declared ahead because it is called above its definition; static keeps the name local to this
// source file.
static void RegisterSceneAnimationMethods();

void RegisterSceneAnimationComponents() {
    using engine::ComponentRegistry;
    // The string is a separate literal, so renaming a C++ class leaves its registered name as it
    // was. Changing the string itself breaks lookups that still use the old one.
    ComponentRegistry::Register<AnimToggleOnOff>("AnimToggleOnOff");
    ComponentRegistry::Register<AnimationBlendToggle>("AnimationBlendToggle");
    ComponentRegistry::Register<AutoHideUI>("AutoHideUI");
    // This type and SubsceneCameraTimeline both register PlayCamera and RecordCamera; the template
    // argument keeps the entries apart. Of the two, this one needs a cast for PlayCamera, because
    // here the name is overloaded.
    ComponentRegistry::Register<CameraTimeline>("CameraTimeline");
    // The operation names, Childs spelling included, are what scenes wire, so they must stay as
    // they are even if the methods get renamed.
    ComponentRegistry::Register<CanvasFader>("CanvasFader");
    // Has no entry in the method list below, as is also true of OverlapEventTrigger and
    // ZovuvuroDesktopTouch: these three are registered as types only.
    ComponentRegistry::Register<HideBookFilter>("HideBookFilter");
    ComponentRegistry::Register<MoveToTarget>("MoveToTarget");
    // The type lives in PLVR::Events, but the registered name leaves the namespace out, so a
    // lookup has to use the bare name.
    ComponentRegistry::Register<PLVR::Events::OverlapEventTrigger>("OverlapEventTrigger");
    ComponentRegistry::Register<SetAnimatorInt>("SetAnimatorInt");
    ComponentRegistry::Register<SetAnimatorTrigger>("SetAnimatorTrigger");
    ComponentRegistry::Register<SpineColor>("SpineColor");
    // ChangeSkin is registered for this type and for SpineSkinsMixMatch. Here a cast selects the
    // overload taking a const std::string&, since a plain &SpineSkinsChanger::ChangeSkin would not
    // tell the compiler which form is meant.
    ComponentRegistry::Register<SpineSkinsChanger>("SpineSkinsChanger");
    ComponentRegistry::Register<SpineSkinsMixMatch>("SpineSkinsMixMatch");
    ComponentRegistry::Register<StoryUserData>("StoryUserData");
    ComponentRegistry::Register<SubsceneCameraTimeline>("SubsceneCameraTimeline");
    ComponentRegistry::Register<TransformAnim>("TransformAnim");
    ComponentRegistry::Register<TweenPathModifier>("TweenPathModifier");
    ComponentRegistry::Register<VoiceoverToggleButton>("VoiceoverToggleButton");
    ComponentRegistry::Register<ZovuvuroDesktopTouch>("ZovuvuroDesktopTouch");
    RegisterSceneAnimationMethods();
}

// Scene calls take at most one argument, so of two forms of one operation the one scenes use is registered:
// PlayCamera and ChangeColor without one, ChangeSkin with the skin's name.
static void RegisterSceneAnimationMethods() {
    using engine::MethodRegistry;
    // The initializer runs on the first call only, so repeated calls do not enter the methods
    // twice. The && chain stops at the first Register that returns false: if RecordCamera of
    // CameraTimeline failed, none of the entries after it would be made. New entries go inside the
    // chain, and the cast to void at the end keeps the compiler from warning about an unused
    // variable.
    static const bool registered =
        MethodRegistry::Register<CameraTimeline>(
            "PlayCamera", static_cast<void (CameraTimeline::*)()>(&CameraTimeline::PlayCamera)) &&
        MethodRegistry::Register<CameraTimeline>("RecordCamera", &CameraTimeline::RecordCamera) &&
        MethodRegistry::Register<SubsceneCameraTimeline>("Handle_OnChangeSubscene",
                                                         &SubsceneCameraTimeline::Handle_OnChangeSubscene) &&
        MethodRegistry::Register<SubsceneCameraTimeline>("PlayCamera", &SubsceneCameraTimeline::PlayCamera) &&
        MethodRegistry::Register<SubsceneCameraTimeline>("RecordCamera", &SubsceneCameraTimeline::RecordCamera) &&
        MethodRegistry::Register<CanvasFader>("EnableChilds", &CanvasFader::EnableChilds) &&
        MethodRegistry::Register<CanvasFader>("DisableChilds", &CanvasFader::DisableChilds) &&
        MethodRegistry::Register<CanvasFader>("EnableChildsThenFadeIn", &CanvasFader::EnableChildsThenFadeIn) &&
        MethodRegistry::Register<CanvasFader>("DisableChildsAfterFadeOut", &CanvasFader::DisableChildsAfterFadeOut) &&
        MethodRegistry::Register<CanvasFader>("FadeIn", &CanvasFader::FadeIn) &&
        MethodRegistry::Register<CanvasFader>("FadeOut", &CanvasFader::FadeOut) &&
        MethodRegistry::Register<AnimationBlendToggle>("ToggleBool", &AnimationBlendToggle::ToggleBool) &&
        MethodRegistry::Register<AnimToggleOnOff>("Toggle", &AnimToggleOnOff::Toggle) &&
        MethodRegistry::Register<SetAnimatorInt>("SetValue", &SetAnimatorInt::SetValue) &&
        MethodRegistry::Register<SetAnimatorTrigger>("SetTrigger", &SetAnimatorTrigger::SetTrigger) &&
        MethodRegistry::Register<TransformAnim>("Animate", &TransformAnim::Animate) &&
        MethodRegistry::Register<MoveToTarget>("DOPlay", &MoveToTarget::DOPlay) &&
        MethodRegistry::Register<TweenPathModifier>("ChangeSpeed", &TweenPathModifier::ChangeSpeed) &&
        MethodRegistry::Register<TweenPathModifier>("PauseAndResetPos", &TweenPathModifier::PauseAndResetPos) &&
        MethodRegistry::Register<TweenPathModifier>("PlayOrResume", &TweenPathModifier::PlayOrResume) &&
        MethodRegistry::Register<SpineColor>("ChangeColor",
                                             static_cast<void (SpineColor::*)()>(&SpineColor::ChangeColor)) &&
        MethodRegistry::Register<SpineSkinsChanger>(
            "ChangeSkin",
            static_cast<void (SpineSkinsChanger::*)(const std::string&)>(&SpineSkinsChanger::ChangeSkin)) &&
        MethodRegistry::Register<SpineSkinsChanger>("ChangeSkinNoDelay", &SpineSkinsChanger::ChangeSkinNoDelay) &&
        MethodRegistry::Register<SpineSkinsChanger>("Internal_ChangeSkin", &SpineSkinsChanger::Internal_ChangeSkin) &&
        MethodRegistry::Register<SpineSkinsChanger>("ChangeSkinBaseOnCondition",
                                                    &SpineSkinsChanger::ChangeSkinBaseOnCondition) &&
        MethodRegistry::Register<SpineSkinsMixMatch>("ChangeSkin", &SpineSkinsMixMatch::ChangeSkin) &&
        MethodRegistry::Register<AutoHideUI>("ToggleHide", &AutoHideUI::ToggleHide) &&
        MethodRegistry::Register<AutoHideUI>("DragStarted", &AutoHideUI::DragStarted) &&
        MethodRegistry::Register<AutoHideUI>("HideUI", &AutoHideUI::HideUI) &&
        MethodRegistry::Register<AutoHideUI>("EnableButton", &AutoHideUI::EnableButton) &&
        MethodRegistry::Register<AutoHideUI>("OnStoryLoaded",
                                             static_cast<void (AutoHideUI::*)()>(&AutoHideUI::OnStoryLoaded)) &&
        MethodRegistry::Register<VoiceoverToggleButton>("OnClick", &VoiceoverToggleButton::OnClick) &&
        MethodRegistry::Register<VoiceoverToggleButton>("UpdateVoiceoverVolume",
                                                        &VoiceoverToggleButton::UpdateVoiceoverVolume) &&
        MethodRegistry::Register<StoryUserData>("GetData", &StoryUserData::GetData);
    (void)registered;
}
