#pragma once
// MyDownloads: the downloads screen ("MyDownloads"): one cell per title the current child profile has
// downloaded, and the delete of the ticked ones.
//
// What a caller must know:
// - The list comes from the download records of this account and profile (DatabaseManager; an account
//   without an e-mail keeps them under the empty key), in record order: a title is listed when its own id
//   is recorded, an audio book when its first episode is. Titles the catalog no longer holds are left out.
// - Opening (first frame) empties the selection (DataControllerSynopsisScene::favoriteItemList), so a
//   delete never takes titles ticked on an earlier visit that no cell shows as ticked.
// - DeleteDownloadedAsset, on the ticked titles, in this order:
//   1. the profile's record rows go, in one transaction that is committed before anything else happens:
//      a later failure can leave a file without a row (harmless), never a row for a deleted file;
//   2. per title: its media files ("Video/<id>.mp4", each episode's "Audio/<episode id>.mp3" in the app data
//      folder) are deleted unless another profile of the account still lists the title (or one of its
//      episodes). Ids that are not safe file names are refused and their files left alone;
//   3. per title: the download managers forget it, and "Content Delete" is sent (also once per deleted
//      audio episode, with "Sub Content Name" = the episode's name);
//   4. the scene titles' cached bundles are cleared (asynchronously, after the commit);
//   5. the cells are built again.
// - A missing manager skips its step. ButtonCheck: select all and delete are interactable exactly while
//   there are cells. SelectAll, DeleteDownloadedAsset and ButtonCheck are callable by name.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/BundleType.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

class DownloadImageToggle;

class MyDownloads : public engine::ScriptBehaviour {
public:
    using Bundle = std::shared_ptr<QX::CatalogBundle>;

    static constexpr const char* kContentDeleteEvent = "Content Delete";

    MyDownloads() { OptOutOfFrameCalls(); }

    engine::Ref<DownloadImageToggle> cellTemplate;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Button> SelectAllButton;
    engine::Ref<engine::Button> deleteSelected;

    std::vector<std::shared_ptr<QX::CatalogContainer>> list;
    std::vector<Bundle> downloadedbundleList;
    std::vector<engine::Ref<DownloadImageToggle>> downloadedBundleList;
    bool selectAll = true;
    bool allUserDownloadData = false;
    std::string cacheFileName;

    void GetMyAllDownloads();
    void SpawnDownloadBundleItems(const std::vector<Bundle>& bundles);
    void ButtonCheck();
    void SelectAll();
    void DeleteDownloadedAsset();
    // Whether another profile of the account (any profile, after this one's rows went) lists the title.
    bool CheckIfAllUsersDeleteData(const QX::CatalogBundle& bundle) const;
    void deleteVideoFileFromPath(const std::vector<Bundle>& bundles);
    void deleteAudioEpisodes(const QX::CatalogBundle& bundle);
    void ClearAudio(const QX::CatalogBundle& bundle);
    void ClearVideoAssets(const QX::CatalogBundle& bundle);
    void ClearAddressablesAssets(const std::vector<Bundle>& bundles);
    engine::Routine ClearCache(std::vector<std::string> keys);
    // The app data folder / the type's folder name / fileName.
    static std::string GetFilePath(const std::string& fileName, BundleType type);
    static bool CheckIfDownloadedItemAvailable(const std::vector<Bundle>& bundles, const std::string& id);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    static std::string AccountKey();
    static void TrackDelete(const QX::CatalogBundle& bundle, const std::string& subContentName);
    static void DeleteMediaFile(const std::string& fileName, BundleType type);
    // Steps 2 to 4 of the delete.
    void DeleteFilesAndState(const std::vector<Bundle>& ticked);
    void DestroyCells();
};
