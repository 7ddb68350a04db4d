/*
 * Fills the component registry with the catalog classes, pairing each type with the string name it
 * is registered under. The function is one flat run of independent registrations and keeps no
 * state of its own. Each type must be complete at its line, which is why every component's header
 * is included.
 */
#include "catalog/RegisterCatalogComponents.h"

#include "catalog/AddressableAssetsLoader.h"
#include "catalog/AddressableDownloadClient.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/AssetBundleDownloader.h"
#include "catalog/AssetBundleManager.h"
#include "catalog/AssetRefLoader.h"
#include "catalog/AssetRefObjData.h"
#include "catalog/CatalogManager.h"
#include "catalog/DownloadBackGroundClient.h"
#include "catalog/DownloadManager.h"
#include "catalog/DownloadManagerForBackground.h"
#include "catalog/LoadImage.h"
#include "catalog/QXDownloadManager.h"
#include "catalog/QueuedDownloadManager.h"
#include "catalog/StoryLicenseManager.h"
#include "catalog/StoryManager.h"
#include "catalog/VideoDownloadAndSave.h"
#include "catalog/marvolt/AssetBundleManager.h"
#include "catalog/storymenu/DownloadManager.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterCatalogComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AddressableAssetsLoader>("AddressableAssetsLoader");
    ComponentRegistry::Register<AddressableDownloadClient>("AddressableDownloadClient");
    ComponentRegistry::Register<AddressablesDownLoadManager>("AddressablesDownLoadManager");
    ComponentRegistry::Register<AssetBundleDownloader>("AssetBundleDownloader");
    // Two classes are called AssetBundleManager. The one in AssetBundles takes the plain name, and
    // the marvolt one gets a prefixed name further down, so the two keys stay distinct.
    ComponentRegistry::Register<AssetBundles::AssetBundleManager>("AssetBundleManager");
    ComponentRegistry::Register<AssetRefLoader>("AssetRefLoader");
    ComponentRegistry::Register<AssetRefObjData>("AssetRefObjData");
    ComponentRegistry::Register<CatalogManager>("CatalogManager");
    ComponentRegistry::Register<DownloadBackGroundClient>("DownloadBackGroundClient");
    // The plain name belongs to the ZQD class; the global class of the same name is registered
    // last under another key.
    ComponentRegistry::Register<ZQD::DownloadManager>("DownloadManager");
    ComponentRegistry::Register<DownloadManagerForBackground>("DownloadManagerForBackground");
    ComponentRegistry::Register<LoadImage>("LoadImage");
    ComponentRegistry::Register<QXDownloadManager>("QXDownloadManager");
    ComponentRegistry::Register<QueuedDownloadManager>("QueuedDownloadManager");
    ComponentRegistry::Register<StoryLicenseManager>("StoryLicenseManager");
    ComponentRegistry::Register<StoryManager>("StoryManager");
    ComponentRegistry::Register<VideoDownloadAndSave>("VideoDownloadAndSave");
    ComponentRegistry::Register<marvolt::AssetBundleManager>("MarvoltAssetBundleManager");
    // The leading colons select the global DownloadManager explicitly. Its key differs from the
    // class name because "DownloadManager" is already taken above.
    ComponentRegistry::Register<::DownloadManager>("StoryMenuDownloadManager");
}
