#include "menu/RegisterMenuComponents.h"

#include "menu/BackToHome.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/CatalogPanelController.h"
#include "menu/CatalogViewControllerScript.h"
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
#include "menu/Intro_UI_ControllerScript.h"
#include "menu/LoadingScene.h"
#include "menu/NoConnectionScreen.h"
#include "menu/NotificationsButton.h"
#include "menu/NotificationsView.h"
#include "menu/ProfileMiniView.h"
#include "menu/ScreenManager.h"
#include "menu/SynopsisButton.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterMenuComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BackToHome>("BackToHome");
    ComponentRegistry::Register<CatalogItemControllerScript>("CatalogItemControllerScript");
    ComponentRegistry::Register<CatalogPanelController>("CatalogPanelController");
    ComponentRegistry::Register<CatalogViewControllerScript>("CatalogViewControllerScript");
    ComponentRegistry::Register<CategoriesView>("CategoriesView");
    ComponentRegistry::Register<ZQD::CategoryButton>("CategoryButton");
    ComponentRegistry::Register<FadingCanvasHomeScript>("FadingCanvasHomeScript");
    ComponentRegistry::Register<FeatureHomePageViewController>("FeatureHomePageViewController");
    ComponentRegistry::Register<FeatureSpine>("FeatureSpine");
    ComponentRegistry::Register<FeatureSpineHideAndShow>("FeatureSpineHideAndShow");
    ComponentRegistry::Register<HomeScene>("HomeScene");
    ComponentRegistry::Register<InAppNotification>("InAppNotification");
    ComponentRegistry::Register<IntroAnim>("IntroAnim");
    ComponentRegistry::Register<Intro_UI_ControllerScript>("Intro_UI_ControllerScript");
    ComponentRegistry::Register<LoadingScene>("LoadingScene");
    ComponentRegistry::Register<NoConnectionScreen>("NoConnectionScreen");
    ComponentRegistry::Register<NotificationsButton>("NotificationsButton");
    ComponentRegistry::Register<NotificationsView>("NotificationsView");
    ComponentRegistry::Register<MainView>("MainView");
    ComponentRegistry::Register<ProfileMiniView>("ProfileMiniView");
    ComponentRegistry::Register<QuitButton>("QuitButton");
    ComponentRegistry::Register<ScreenManager>("ScreenManager");
    ComponentRegistry::Register<SidebarInteractButton>("SidebarInteractButton");
    ComponentRegistry::Register<SubcategoryPanelScript>("SubcategoryPanelScript");
    ComponentRegistry::Register<SynopsisButton>("SynopsisButton");
    ComponentRegistry::Register<subcategoryViewControllerScript>("subcategoryViewControllerScript");
    ContentTypes::Register();
    CategoryScriptable::Register();
}
