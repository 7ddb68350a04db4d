/*
 * Ties the menu's component classes to the text names they are registered under, then lets two
 * data types register themselves. Everything happens in a single call that keeps no state of its
 * own. A new menu component needs both its include above and its line in the function below.
 */
#include "menu/RegisterMenuComponents.h"

#include "menu/CategoriesScreen.h"
#include "menu/CategoryButton_CategoriesScreen.h"
#include "menu/CategoryButton_StoryScreen.h"
#include "menu/ContinueStoryScreen.h"
#include "menu/ExactPixelHeight.h"
#include "menu/ImagePopupScreen.h"
#include "menu/InAppNewsButton.h"
#include "menu/ProcessingScreen.h"
#include "menu/ScreenBanner.h"
#include "menu/ScrollRectPositionBased.h"
#include "menu/StoryButton_Related.h"
#include "menu/StoryButton_Synopsis.h"
#include "menu/StoryScreen.h"
#include "menu/StoryScreen_Category_Extended.h"
#include "menu/StoryScreen_Category_Minimal.h"
#include "menu/TipsButton.h"
#include "menu/TopActionBar.h"
#include "menu/BackToHome.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogPanelController.h"
#include "menu/CatalogViewControllerScript.h"
#include "menu/CategoriesItemsHomescreen.h"
#include "menu/CategoriesView.h"
#include "menu/CategoryButton.h"
#include "menu/CategoryScriptable.h"
#include "menu/ContentTypes.h"
#include "menu/FadingCanvasHomeScript.h"
#include "menu/FeatureHomePageViewController.h"
#include "menu/FeatureSpine.h"
#include "menu/FeatureSpineHideAndShow.h"
#include "menu/HomeScene.h"
#include "menu/InAppNotification.h"
#include "menu/MainView.h"
#include "menu/QuitButton.h"
#include "menu/SidebarInteractButton.h"
#include "menu/SubcategoryPanelScript.h"
#include "menu/subcategoryViewControllerScript.h"
#include "menu/IntroAnim.h"
#include "menu/CatalogViewScene.h"
#include "menu/HidePanel.h"
#include "menu/MoreTextPanel.h"
#include "menu/SimilarItemList.h"
#include "menu/SpinnerLoader.h"
#include "menu/SynopsisScroll.h"
#include "menu/categoryTuple.h"
#include "menu/contentLoadingScreen.h"
#include "menu/Intro_UI_ControllerScript.h"
#include "menu/LoadingScene.h"
#include "menu/NoConnectionScreen.h"
#include "menu/NotificationsButton.h"
#include "menu/NotificationsView.h"
#include "menu/ProfileMiniView.h"
#include "menu/ScreenManager.h"
#include "menu/SynopsisButton.h"
#include "menu/ConfirmDeleteScreen.h"
#include "menu/ManageDownloadsScreen.h"
#include "menu/StoryButton_DownloadManagement.h"
#include "menu/StoryButton_Downloadable_Content.h"
#include "menu/StoryButton_Downloadable_Story.h"
#include "menu/StoryButton_Downloadable_Video.h"
#include "menu/StoryButton_PlayVideo.h"
#include "menu/SynopsisScreen.h"
#include "menu/DownloadImageToggle.h"
#include "menu/DownloadSwitch.h"
#include "menu/DownloadedIPrefabController.h"
#include "menu/FAvoriteSceneSwitch.h"
#include "menu/FavHeartIcon.h"
#include "menu/FavoriteItemsHomeScreen.h"
#include "menu/HideContentSpawn.h"
#include "menu/HideContentToggle.h"
#include "menu/MyDownloads.h"
#include "menu/MyFavorites.h"
#include "platform/serial/ComponentRegistry.h"

// Each call pairs a class, given as the template argument, with a name written out by hand. The
// compiler checks the class but not the string, so a misspelt name still builds. Renaming a class
// in C++ leaves its string untouched, which keeps whatever refers to the old name working; change
// a string only together with everything that uses it. When copying a line for a new component,
// change both halves, or two classes will compete for one name.
void RegisterMenuComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CategoriesScreen>("CategoriesScreen");
    ComponentRegistry::Register<CategoryButton_CategoriesScreen>("CategoryButton_CategoriesScreen");
    ComponentRegistry::Register<CategoryButton_StoryScreen>("CategoryButton_StoryScreen");
    ComponentRegistry::Register<ContinueStoryScreen>("ContinueStoryScreen");
    ComponentRegistry::Register<ExactPixelHeight>("ExactPixelHeight");
    ComponentRegistry::Register<ImagePopupScreen>("ImagePopupScreen");
    ComponentRegistry::Register<InAppNewsButton>("InAppNewsButton");
    // This covers the component type only. The close handler is registered under its own name in
    // the class's source file, so adding a component here does not make its methods callable by
    // name.
    ComponentRegistry::Register<ProcessingScreen>("ProcessingScreen");
    // Its back, home, settings and categories handlers are likewise registered beside the class
    // and not here.
    ComponentRegistry::Register<ScreenBanner>("ScreenBanner");
    ComponentRegistry::Register<ScrollRectPositionBased>("ScrollRectPositionBased");
    ComponentRegistry::Register<StoryButton_Related>("StoryButton_Related");
    ComponentRegistry::Register<StoryButton_Synopsis>("StoryButton_Synopsis");
    ComponentRegistry::Register<StoryScreen>("StoryScreen");
    ComponentRegistry::Register<StoryScreen_Category_Extended>("StoryScreen_Category_Extended");
    ComponentRegistry::Register<StoryScreen_Category_Minimal>("StoryScreen_Category_Minimal");
    ComponentRegistry::Register<TipsButton>("TipsButton");
    ComponentRegistry::Register<TopActionBar>("TopActionBar");
    ComponentRegistry::Register<SynopsisScreen>("SynopsisScreen");
    // The story, video and content variants are separate classes with separate names; registering
    // one does not cover the others.
    ComponentRegistry::Register<StoryButton_Downloadable_Story>("StoryButton_Downloadable_Story");
    ComponentRegistry::Register<StoryButton_Downloadable_Video>("StoryButton_Downloadable_Video");
    ComponentRegistry::Register<StoryButton_Downloadable_Content>("StoryButton_Downloadable_Content");
    ComponentRegistry::Register<StoryButton_PlayVideo>("StoryButton_PlayVideo");
    ComponentRegistry::Register<ManageDownloadsScreen>("ManageDownloadsScreen");
    ComponentRegistry::Register<StoryButton_DownloadManagement>("StoryButton_DownloadManagement");
    ComponentRegistry::Register<ConfirmDeleteScreen>("ConfirmDeleteScreen");
    ComponentRegistry::Register<BackToHome>("BackToHome");
    ComponentRegistry::Register<CatalogItemControllerScript>("CatalogItemControllerScript");
    ComponentRegistry::Register<CatalogPanelController>("CatalogPanelController");
    ComponentRegistry::Register<CatalogViewControllerScript>("CatalogViewControllerScript");
    ComponentRegistry::Register<CategoriesItemsHomescreen>("CategoriesItemsHomescreen");
    ComponentRegistry::Register<CategoriesView>("CategoriesView");
    // The class sits in namespace ZQD but is registered without the prefix, so its name is plain
    // "CategoryButton". That differs from the two longer names above that start the same way,
    // CategoryButton_CategoriesScreen and CategoryButton_StoryScreen, which belong to other
    // classes.
    ComponentRegistry::Register<ZQD::CategoryButton>("CategoryButton");
    ComponentRegistry::Register<FadingCanvasHomeScript>("FadingCanvasHomeScript");
    ComponentRegistry::Register<FeatureHomePageViewController>("FeatureHomePageViewController");
    ComponentRegistry::Register<FeatureSpine>("FeatureSpine");
    ComponentRegistry::Register<FeatureSpineHideAndShow>("FeatureSpineHideAndShow");
    ComponentRegistry::Register<HomeScene>("HomeScene");
    // NotificationsView refers to this type through its two card prefabs, one with an image and
    // one with text only; both use this single registration.
    ComponentRegistry::Register<InAppNotification>("InAppNotification");
    ComponentRegistry::Register<IntroAnim>("IntroAnim");
    ComponentRegistry::Register<MoreTextPanel>("MoreTextPanel");
    ComponentRegistry::Register<HidePanel>("HidePanel");
    ComponentRegistry::Register<CatalogViewScene>("CatalogViewScene");
    // The lower-case first letter is part of the class name and of the string. The same goes for
    // contentLoadingScreen and subcategoryViewControllerScript further down, so do not tidy the
    // case in one place only.
    ComponentRegistry::Register<categoryTuple>("categoryTuple");
    ComponentRegistry::Register<SimilarItemList>("SimilarItemList");
    ComponentRegistry::Register<SpinnerLoader>("SpinnerLoader");
    ComponentRegistry::Register<SynopsisScroll>("SynopsisScroll");
    ComponentRegistry::Register<contentLoadingScreen>("contentLoadingScreen");
    ComponentRegistry::Register<Intro_UI_ControllerScript>("Intro_UI_ControllerScript");
    ComponentRegistry::Register<LoadingScene>("LoadingScene");
    ComponentRegistry::Register<NoConnectionScreen>("NoConnectionScreen");
    ComponentRegistry::Register<NotificationsButton>("NotificationsButton");
    // The panel holds typed references to NotificationsButton and ProfileMiniView, yet each of the
    // three has its own line here, since registering the panel does not register the types it
    // refers to.
    ComponentRegistry::Register<NotificationsView>("NotificationsView");
    ComponentRegistry::Register<MainView>("MainView");
    ComponentRegistry::Register<ProfileMiniView>("ProfileMiniView");
    ComponentRegistry::Register<QuitButton>("QuitButton");
    // Registers the router itself. The pages and bars it refers to, such as StoryScreen,
    // SynopsisScreen, ScreenBanner and TopActionBar, have lines of their own in this function.
    ComponentRegistry::Register<ScreenManager>("ScreenManager");
    ComponentRegistry::Register<SidebarInteractButton>("SidebarInteractButton");
    ComponentRegistry::Register<SubcategoryPanelScript>("SubcategoryPanelScript");
    ComponentRegistry::Register<SynopsisButton>("SynopsisButton");
    ComponentRegistry::Register<subcategoryViewControllerScript>("subcategoryViewControllerScript");
    ComponentRegistry::Register<DownloadImageToggle>("DownloadImageToggle");
    ComponentRegistry::Register<DownloadSwitch>("DownloadSwitch");
    ComponentRegistry::Register<DownloadedIPrefabController>("DownloadedIPrefabController");
    // The capital A is how the class is spelt; the string repeats it letter for letter.
    ComponentRegistry::Register<FAvoriteSceneSwitch>("FAvoriteSceneSwitch");
    ComponentRegistry::Register<FavHeartIcon>("FavHeartIcon");
    ComponentRegistry::Register<FavoriteItemsHomeScreen>("FavoriteItemsHomeScreen");
    ComponentRegistry::Register<HideContentSpawn>("HideContentSpawn");
    ComponentRegistry::Register<HideContentToggle>("HideContentToggle");
    ComponentRegistry::Register<MyDownloads>("MyDownloads");
    ComponentRegistry::Register<MyFavorites>("MyFavorites");
    // This type and the next do not go through ComponentRegistry here. Each has a static Register
    // function that decides what is registered and under which names, so look there when one of
    // their names has to change.
    ContentTypes::Register();
    CategoryScriptable::Register();
}
