#include "catalog/AddressableDownloadClient.h"

#include <utility>

void AddressableDownloadClient::Initialize(std::string id, std::string sceneName) {
    addressableItemID = std::move(id);
    addressableSceneName = std::move(sceneName);
}
