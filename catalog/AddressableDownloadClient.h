#pragma once
// AddressableDownloadClient: the download of one scene-based title's content (its scene and the scene's
// dependencies), on its own object named "DownloadAddressableClient" that is kept across scene loads.
//
// - One client per bundle item id, held in AddressablesDownLoadManager::DownloadBackGroundClients.
// - NOTE: only the set-up is here so far; the dependency download with its per-frame progress and its
//   completion come with the scene-bundle download work.
// - Main thread only.
#include <string>

#include "platform/engine/MonoBehaviour.h"

class AddressableDownloadClient : public engine::MonoBehaviour {
public:
    AddressableDownloadClient() { OptOutOfFrameCalls(); }

    // Stores the item id and the scene key the download is for.
    void Initialize(std::string id, std::string sceneName);

    std::string addressableItemID;
    std::string addressableSceneName;
};
