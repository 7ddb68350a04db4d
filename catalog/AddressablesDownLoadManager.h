#pragma once
// AddressablesDownLoadManager: opens the content scene of a scene-based title (interactive story, picture
// book, game), downloading it first when this child has not got the current version.
//
// - The client table and IsSceneLoadedAdditively are static: they outlive scene changes and are read
//   without a manager instance (back navigation reads the flag, a connectivity change removes a client).
// - IsSceneLoadedAdditively is true while a content scene is open on top of the current screen; back
//   navigation clears it when it reloads that screen.
// - NOTE: only the members navigation uses are here so far; the version check, the downloads, the scene
//   loading and release come with the scene-bundle download work.
// - Main thread only.
#include <map>
#include <string>

#include "catalog/AddressableDownloadClient.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class AddressablesDownLoadManager : public engine::MonoBehaviour {
public:
    AddressablesDownLoadManager() { OptOutOfFrameCalls(); }

    // The client of each item id with a download set up or running. A destroyed client reads absent.
    static inline std::map<std::string, engine::Ref<AddressableDownloadClient>> DownloadBackGroundClients;

    static bool IsSceneLoadedAdditively() { return isSceneLoadedAdditively_; }
    static void SetIsSceneLoadedAdditively(bool value) { isSceneLoadedAdditively_ = value; }

    // When the table holds a client for id: destroys that client component and removes the entry.
    // Nothing happens for an unknown id.
    static void RemoveAddressableClient(const std::string& id);

    // The table emptied and the flag cleared (tests).
    static void ResetForTests();

private:
    static inline bool isSceneLoadedAdditively_ = false;
};
