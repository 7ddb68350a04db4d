/*
 * Pairs the framework's component classes with the text names under which scene loading knows
 * them, then lets the configuration-asset classes add themselves. It has to run before a scene or
 * document that uses one of these types is loaded, because the loader finds them through the
 * registry. The entries pass nothing to one another and the function keeps no state of its own. A
 * new component therefore needs two things here: its header among the includes and one line in the
 * list.
 */
#include "framework/RegisterFrameworkComponents.h"

#include "framework/AdjustScaleWithOrientation.h"
#include "framework/AnimatingImage.h"
#include "framework/AppVersionsData.h"
#include "framework/AudioManager.h"
#include "framework/BackButton.h"
#include "framework/BackgroundAudioMuteManager.h"
#include "framework/CoroutineManager.h"
#include "framework/DestroyOnSceneChange.h"
#include "framework/DragFromDPI.h"
#include "framework/EnableButtonAfterDelay.h"
#include "framework/FeaturesData.h"
#include "framework/FollowTouch.h"
#include "framework/GeneralAudioData.h"
#include "framework/HashTableSortKeysfromValues.h"
#include "framework/HideOnDesktop.h"
#include "framework/HideSelf.h"
#include "framework/ImageFadeAnim.h"
#include "framework/Initializor.h"
#include "framework/InternetChecker.h"
#include "framework/ManageAnchors.h"
#include "framework/ManageMyState.h"
#include "framework/ManageUIState.h"
#include "framework/OnBoardingElementsAnimation.h"
#include "framework/OnBoardingMaster.h"
#include "framework/OrientationManager.h"
#include "framework/OrientationPopUpController.h"
#include "framework/PhysicalSizeScaler.h"
#include "framework/PhysicalSizeScaler_GridLayoutGroup.h"
#include "framework/PhysicalSizeScaler_RectTransform.h"
#include "framework/PhysicalSizeScaler_TMPUI.h"
#include "framework/PhysicalSizeScaler_Text.h"
#include "framework/PhysicalSizeScaler_VerticalLayoutGroup.h"
#include "framework/PopUpManagerScript.h"
#include "framework/Popup.h"
#include "framework/PopupMoveTransform.h"
#include "framework/PopupsParent.h"
#include "framework/QXAlertView.h"
#include "framework/QXManager.h"
#include "framework/QXSpriteAtlasManager.h"
#include "framework/RuntimeMask.h"
#include "framework/SaveAndLoadData.h"
#include "framework/ScaleableCamera.h"
#include "framework/SceneActivationScript.h"
#include "framework/SceneLoader.h"
#include "framework/SceneSwitcher.h"
#include "framework/SceneSwitchingCanvas.h"
#include "framework/ScreenFader.h"
#include "framework/ScreenFaderController.h"
#include "framework/SetObjectValueAdvance.h"
#include "framework/SetTriggerParamOnClick.h"
#include "framework/ShowHideRectTransformMoveAnim.h"
#include "framework/ShowHideScaleAnim.h"
#include "framework/SkeletonGraphicAnimation.h"
#include "framework/SpriteAssetLoader.h"
#include "framework/SoundsData.h"
#include "framework/SoundsManager.h"
#include "framework/SplashScreen.h"
#include "framework/SpriteGetSize.h"
#include "framework/SpriteSetSize.h"
#include "framework/StartupScreen.h"
#include "framework/TextAlignmentController.h"
#include "framework/ToggleParamOnClick.h"
#include "framework/TwoButtonPopup.h"
#include "framework/UIAwake.h"
#include "framework/ZorlaAppManager.h"
#include "framework/ZorlaManager.h"
#include "platform/serial/ComponentRegistry.h"

// The component entries are sorted by registered name, ignoring namespaces and with capitals
// before small letters, which is why PopUpManagerScript stands ahead of Popup. No entry reads the
// result of an earlier one, so keeping the sort is a matter of finding names and spotting
// duplicates, not of correctness.
void RegisterFrameworkComponents() {
    using engine::ComponentRegistry;
    // The template argument is the class as the compiler sees it; the string is the name stored
    // data refers to. The two can change separately: after renaming or moving a class, edit the
    // argument and keep the string, or documents that hold the old name no longer match an entry.
    ComponentRegistry::Register<ZQD::GameOrientaion::AdjustScaleWithOrientation>("AdjustScaleWithOrientation");
    ComponentRegistry::Register<AnimatingImage>("AnimatingImage");
    ComponentRegistry::Register<AudioManager>("AudioManager");
    // The namespace is left out of the string, so a global BackButton class registered under its
    // own plain name would ask for the same entry as this one. Names have to be unique across
    // namespaces.
    ComponentRegistry::Register<ZQD::BackButton>("BackButton");
    ComponentRegistry::Register<BackgroundAudioMuteManager>("BackgroundAudioMuteManager");
    ComponentRegistry::Register<CoroutineManager>("CoroutineManager");
    ComponentRegistry::Register<DestroyOnSceneChange>("DestroyOnSceneChange");
    ComponentRegistry::Register<DragFromDPI>("DragFromDPI");
    ComponentRegistry::Register<EnableButtonAfterDelay>("EnableButtonAfterDelay");
    ComponentRegistry::Register<FollowTouch>("FollowTouch");
    // The small f in "from" belongs to both the class and the string; a tidied string would be a
    // different name.
    ComponentRegistry::Register<HashTableSortKeysfromValues>("HashTableSortKeysfromValues");
    ComponentRegistry::Register<HideOnDesktop>("HideOnDesktop");
    ComponentRegistry::Register<HideSelf>("HideSelf");
    ComponentRegistry::Register<ImageFadeAnim>("ImageFadeAnim");
    // QXScene roots reach the OnInitialized event through this class, not through an object, so
    // they can subscribe without holding an Initializor instance.
    ComponentRegistry::Register<Initializor>("Initializor");
    ComponentRegistry::Register<InternetChecker>("InternetChecker");
    ComponentRegistry::Register<ZQD::GameOrientaion::ManageAnchors>("ManageAnchors");
    ComponentRegistry::Register<ZQD::GameOrientaion::ManageMyState>("ManageMyState");
    ComponentRegistry::Register<ZQD::GameOrientaion::ManageUIState>("ManageUIState");
    ComponentRegistry::Register<OnBoardingElementsAnimation>("OnBoardingElementsAnimation");
    ComponentRegistry::Register<OnBoardingMaster>("OnBoardingMaster");
    ComponentRegistry::Register<ZQD::GameOrientaion::OrientationManager>("OrientationManager");
    ComponentRegistry::Register<ZQD::GameOrientaion::OrientationPopUpController>("OrientationPopUpController");
    // The PhysicalSizeScaler variants are separate classes with separate entries. The entry for
    // the plain name does not stand in for the ones with a suffix, and the underscore is part of
    // the name.
    ComponentRegistry::Register<PhysicalSizeScaler>("PhysicalSizeScaler");
    ComponentRegistry::Register<PhysicalSizeScaler_GridLayoutGroup>("PhysicalSizeScaler_GridLayoutGroup");
    ComponentRegistry::Register<PhysicalSizeScaler_RectTransform>("PhysicalSizeScaler_RectTransform");
    ComponentRegistry::Register<PhysicalSizeScaler_TMPUI>("PhysicalSizeScaler_TMPUI");
    ComponentRegistry::Register<PhysicalSizeScaler_Text>("PhysicalSizeScaler_Text");
    ComponentRegistry::Register<PhysicalSizeScaler_VerticalLayoutGroup>("PhysicalSizeScaler_VerticalLayoutGroup");
    ComponentRegistry::Register<PopUpManagerScript>("PopUpManagerScript");
    ComponentRegistry::Register<Popup>("Popup");
    ComponentRegistry::Register<PopupMoveTransform>("PopupMoveTransform");
    ComponentRegistry::Register<PopupsParent>("PopupsParent");
    ComponentRegistry::Register<QXAlertView>("QXAlertView");
    // The position in this list has no bearing on which manager wakes first. QXManager needs
    // CatalogManager's shared instance awake before it, and that order comes from the loading
    // scene.
    ComponentRegistry::Register<QXManager>("QXManager");
    // QXScene would sort just before this line but has no entry: its constructor is protected, so
    // it serves only as a base, and it is the concrete scene roots that need registering.
    ComponentRegistry::Register<QXSpriteAtlasManager>("QXSpriteAtlasManager");
    // The loaded sprite reaches this component through its Fields method, under the name
    // "maskSprite"; OnEnable then passes it to the SpriteMask it adds.
    ComponentRegistry::Register<RuntimeMask>("RuntimeMask");
    ComponentRegistry::Register<SaveAndLoadData>("SaveAndLoadData");
    ComponentRegistry::Register<ScaleableCamera>("ScaleableCamera");
    ComponentRegistry::Register<SceneActivationScript>("SceneActivationScript");
    ComponentRegistry::Register<SceneLoader>("SceneLoader");
    ComponentRegistry::Register<SceneSwitcher>("SceneSwitcher");
    ComponentRegistry::Register<SceneSwitchingCanvas>("SceneSwitchingCanvas");
    ComponentRegistry::Register<ScreenFader>("ScreenFader");
    ComponentRegistry::Register<ScreenFaderController>("ScreenFaderController");
    ComponentRegistry::Register<SetObjectValueAdvance>("SetObjectValueAdvance");
    ComponentRegistry::Register<SetTriggerParamOnClick>("SetTriggerParamOnClick");
    ComponentRegistry::Register<ShowHideRectTransformMoveAnim>("ShowHideRectTransformMoveAnim");
    ComponentRegistry::Register<ShowHideScaleAnim>("ShowHideScaleAnim");
    ComponentRegistry::Register<SkeletonGraphicAnimation>("SkeletonGraphicAnimation");
    ComponentRegistry::Register<SoundsManager>("SoundsManager");
    ComponentRegistry::Register<SplashScreen>("SplashScreen");
    ComponentRegistry::Register<SpriteAssetLoader>("SpriteAssetLoader");
    ComponentRegistry::Register<SpriteGetSize>("SpriteGetSize");
    ComponentRegistry::Register<SpriteSetSize>("SpriteSetSize");
    ComponentRegistry::Register<StartupScreen>("StartupScreen");
    ComponentRegistry::Register<ZQD::GameOrientaion::TextAlignmentController>("TextAlignmentController");
    ComponentRegistry::Register<ToggleParamOnClick>("ToggleParamOnClick");
    ComponentRegistry::Register<TwoButtonPopup>("TwoButtonPopup");
    ComponentRegistry::Register<UIAwake>("UIAwake");
    ComponentRegistry::Register<ZorlaAppManager>("ZorlaAppManager");
    ComponentRegistry::Register<ZorlaManager>("ZorlaManager");
    // These four classes supply their own registration, so no name appears here and a change of
    // name is made in the class itself. Like the entries above, they run again on every call of
    // this function, for example from the SetUp of each test, so a Register added here must
    // tolerate being repeated.
    AppVersionsData::Register();
    FeaturesData::Register();
    SoundsData::Register();
    GeneralAudioData::Register();
}
