#include "catalog/AddressablesDownLoadManager.h"

void AddressablesDownLoadManager::RemoveAddressableClient(const std::string& id) {
    auto found = DownloadBackGroundClients.find(id);
    if (found == DownloadBackGroundClients.end()) return;
    if (AddressableDownloadClient* client = found->second.Get()) engine::Object::Destroy(client);
    DownloadBackGroundClients.erase(found);
}

void AddressablesDownLoadManager::ResetForTests() {
    DownloadBackGroundClients.clear();
    isSceneLoadedAdditively_ = false;
}
