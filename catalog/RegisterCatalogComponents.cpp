#include "catalog/RegisterCatalogComponents.h"

#include "catalog/AddressableAssetsLoader.h"
#include "catalog/AddressableDownloadClient.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/AssetRefLoader.h"
#include "catalog/AssetRefObjData.h"
#include "catalog/CatalogManager.h"
#include "catalog/DownloadBackGroundClient.h"
#include "catalog/DownloadManager.h"
#include "catalog/DownloadManagerForBackground.h"
#include "catalog/LoadImage.h"
#include "catalog/QXDownloadManager.h"
#include "catalog/QueuedDownloadManager.h"
#include "catalog/StoryManager.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterCatalogComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AddressableAssetsLoader>("AddressableAssetsLoader");
    ComponentRegistry::Register<AddressableDownloadClient>("AddressableDownloadClient");
    ComponentRegistry::Register<AddressablesDownLoadManager>("AddressablesDownLoadManager");
    ComponentRegistry::Register<AssetRefLoader>("AssetRefLoader");
    ComponentRegistry::Register<AssetRefObjData>("AssetRefObjData");
    ComponentRegistry::Register<CatalogManager>("CatalogManager");
    ComponentRegistry::Register<DownloadBackGroundClient>("DownloadBackGroundClient");
    ComponentRegistry::Register<ZQD::DownloadManager>("DownloadManager");
    ComponentRegistry::Register<DownloadManagerForBackground>("DownloadManagerForBackground");
    ComponentRegistry::Register<LoadImage>("LoadImage");
    ComponentRegistry::Register<QXDownloadManager>("QXDownloadManager");
    ComponentRegistry::Register<QueuedDownloadManager>("QueuedDownloadManager");
    ComponentRegistry::Register<StoryManager>("StoryManager");
}
