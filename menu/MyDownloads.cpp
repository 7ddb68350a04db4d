/*
 * Lists the titles recorded as downloaded for the current profile and deletes the ticked ones.
 * GetMyAllDownloads matches the database ids against the catalog and spawns one cell per title;
 * the ticked titles are read from the shared DataControllerSynopsisScene::favoriteItemList. A
 * delete removes the records first, then files and download state, and finally rebuilds the list
 * from the database. Two members differ by one capital letter: downloadedbundleList holds the
 * titles, downloadedBundleList their cells.
 */
#include "menu/MyDownloads.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "backend/AnalyticsMaster.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/ZorlaContentAnalytics.h"
#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/DownloadItemId.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/QXExtensions.h"
#include "framework/SoundsManager.h"
#include "menu/DownloadImageToggle.h"
#include "menu/DownloadedIPrefabController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/services/ContentSystem.h"

namespace {

// The enum's value indexes its name table. The result is also the folder name in GetFilePath, so
// changing an enum name changes where media files are looked for.
std::string TypeName(BundleType type) {
    return std::string(engine::EnumNames<BundleType>::names[static_cast<int>(type)]);
}

// The ids a title is recorded under: its episodes' for an audio book, else its own.
std::vector<std::string> RecordedIds(const QX::CatalogBundle& bundle) {
    // An audio title with episodes e1 and e2 gives both ids, and a video v1 gives just v1. Null
    // episodes are left out, so an audio title without episodes gives an empty list.
    std::vector<std::string> ids;
    if (bundle.ClassType() == BundleType::Audio) {
        for (const auto& episode : bundle.items)
            if (episode) ids.push_back(episode->itemId);
    } else {
        ids.push_back(bundle.itemId);
    }
    return ids;
}

}  // namespace

void MyDownloads::Fields(engine::FieldVisitor& v) {
    ScriptBehaviour::Fields(v);
    v.Field("cellTemplate", cellTemplate);
    v.Field("panel", panel);
    v.Field("SelectAllButton", SelectAllButton);
    v.Field("deleteSelected", deleteSelected);
}

void MyDownloads::Awake() {
    // The static makes the registration run once, however many pages wake.
    static const bool registered = [] {
        engine::MethodRegistry::Register<MyDownloads>("SelectAll", &MyDownloads::SelectAll);
        engine::MethodRegistry::Register<MyDownloads>("DeleteDownloadedAsset", &MyDownloads::DeleteDownloadedAsset);
        engine::MethodRegistry::Register<MyDownloads>("ButtonCheck", &MyDownloads::ButtonCheck);
        return true;
    }();
    (void)registered;
}

void MyDownloads::Start() {
    // Ticks of an earlier visit are shown by no cell: they must not be deleted.
    for (const Bundle& bundle : DataControllerSynopsisScene::favoriteItemList)
        if (bundle) bundle->customData.selectionDownloaded = false;
    // Cleared after the loop, which needs the entries to find the flags to reset.
    DataControllerSynopsisScene::favoriteItemList.clear();
    // GetMyAllDownloads appends to this list, so it has to be empty before the call.
    downloadedbundleList.clear();
    GetMyAllDownloads();
}

// A missing account or email gives an empty key. Reading and deleting both take the key from here,
// so they address the same records.
std::string MyDownloads::AccountKey() {
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    return account && account->email ? *account->email : std::string();
}

// ---------------------------------------------------------------- the list

bool MyDownloads::CheckIfDownloadedItemAvailable(const std::vector<Bundle>& bundles, const std::string& id) {
    // Compares ids and not pointers, so two catalog objects with the same itemId count as one
    // title.
    return std::any_of(bundles.begin(), bundles.end(), [&](const Bundle& b) { return b && b->itemId == id; });
}

// Works through the records and looks each one up in the whole catalog, so the list follows the
// order of the records and not that of the catalog. A recorded id that the catalog no longer has
// is passed over.
void MyDownloads::GetMyAllDownloads() {
    try {
        CatalogManager* catalog = CatalogManager::SharedManager();
        list = catalog ? catalog->Containers() : std::vector<std::shared_ptr<QX::CatalogContainer>>{};
        auto recorded =
            DatabaseManager::GetDownloadedCatalogBundle(AccountKey(), PlayerDataManager::CurrentPlayerProfileIndex);
        if (!recorded) {
            engine::Debug::LogError("MyDownloads: the download records could not be read: " + recorded.error());
        } else {
            for (const std::string& id : *recorded) {
                for (const auto& container : list) {
                    if (!container) continue;
                    for (const Bundle& bundle : container->bundles) {
                        if (!bundle) continue;
                        // An audio title is found through its first episode: with records e1, e2
                        // and e3, e1 adds the title and the other two match nothing. The empty and
                        // null checks must come before front() is read.
                        const bool matches =
                            bundle->ClassType() == BundleType::Audio
                                ? !bundle->items.empty() && bundle->items.front() && bundle->items.front()->itemId == id
                                : bundle->itemId == id;
                        // The same title can sit in several containers; the check keeps it to one
                        // cell.
                        if (matches && !CheckIfDownloadedItemAvailable(downloadedbundleList, bundle->itemId))
                            downloadedbundleList.push_back(bundle);
                    }
                }
            }
        }
        // A failed read, a missing catalog and an empty record list all end in the else branch,
        // where both buttons are switched off because no cell exists to act on.
        if (!downloadedbundleList.empty()) {
            engine::Debug::Log("==============> downloadedbundleList.Count " +
                               std::to_string(downloadedbundleList.size()));
            SpawnDownloadBundleItems(downloadedbundleList);
        } else {
            if (engine::Button* button = SelectAllButton.Get()) button->SetInteractable(false);
            if (engine::Button* button = deleteSelected.Get()) button->SetInteractable(false);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("MyDownloads: ") + error.what());
    }
}

// Makes one cell per title under the panel. Without a template or a panel no cell is made, but the
// buttons are still brought up to date at the end.
void MyDownloads::SpawnDownloadBundleItems(const std::vector<Bundle>& bundles) {
    DownloadImageToggle* original = cellTemplate.Get();
    engine::RectTransform* holder = panel.Get();
    if (original && holder) {
        for (const Bundle& bundle : bundles) {
            DownloadImageToggle* cell = engine::Instantiate(original, holder);
            if (!cell) continue;
            // Activated explicitly, so the template itself may be kept hidden.
            cell->gameObject()->SetActive(true);
            cell->assignDownloadBundle(bundle);
            downloadedBundleList.emplace_back(cell);
            // The picture controller is optional; a cell without one is still listed and can be
            // ticked.
            if (auto* picture = cell->gameObject()->GetComponent<DownloadedIPrefabController>())
                picture->AssignComponents(bundle, false, 0);
        }
    }
    ButtonCheck();
}

// Counts what is really under the panel instead of trusting the lists, then enables both buttons
// if at least one cell is there.
void MyDownloads::ButtonCheck() {
    engine::RectTransform* holder = panel.Get();
    int cells = 0;
    if (holder)
        for (int i = 0; i < holder->childCount(); ++i)
            if (!holder->GetChild(i)->gameObject()->IsDestroyPending()) ++cells;
    if (engine::Button* button = SelectAllButton.Get()) button->SetInteractable(cells > 0);
    if (engine::Button* button = deleteSelected.Get()) button->SetInteractable(cells > 0);
}

// The member selectAll says what the next press does: the first press ticks every cell and flips
// it to false, the second unticks them and flips it back.
void MyDownloads::SelectAll() {
    SoundsManager::PlayTapSound();
    std::vector<DownloadImageToggle*> cells;
    for (const auto& ref : downloadedBundleList)
        if (DownloadImageToggle* cell = ref.Get()) cells.push_back(cell);
    // With no live cell the flag is not flipped, so the next press that finds cells still does
    // what was due.
    if (cells.empty()) return;
    for (DownloadImageToggle* cell : cells) {
        if (selectAll)
            cell->setTicktrue();
        else
            cell->setTickFalse();
    }
    selectAll = !selectAll;
}

// ---------------------------------------------------------------- the delete

bool MyDownloads::CheckIfAllUsersDeleteData(const QX::CatalogBundle& bundle) const {
    // True means that some profile still lists the title, or that this could not be found out, and
    // the files must stay. The current profile is checked like the others, so its own records have
    // to be deleted before this runs; otherwise it would find itself and keep every file.
    const std::vector<std::string> ids = RecordedIds(bundle);
    // Without a profile list the loop does not run and the answer is false.
    const int profiles =
        PlayerDataManager::PlayerProfileList ? static_cast<int>(PlayerDataManager::PlayerProfileList->size()) : 0;
    for (int index = 0; index < profiles; ++index) {
        auto listed = DatabaseManager::GetDownloadedCatalogBundle(AccountKey(), index);
        if (!listed) {
            // Unknown: the files are kept rather than taken from a child who may still have them.
            engine::Debug::LogWarning("MyDownloads: the records of profile " + std::to_string(index) +
                                      " could not be read; keeping the files of " + bundle.displayName);
            return true;
        }
        // One shared id is enough: if another profile recorded just episode e2 of an audio title,
        // the files of the whole title are kept.
        for (const std::string& id : ids)
            if (std::find(listed->begin(), listed->end(), id) != listed->end()) return true;
    }
    return false;
}

// Builds the path as persistent data folder, type name, file name; the delete has to use the same
// layout under which the media was stored.
std::string MyDownloads::GetFilePath(const std::string& fileName, BundleType type) {
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / TypeName(type) / fileName).string();
}

void MyDownloads::DeleteMediaFile(const std::string& fileName, BundleType type) {
    const std::string path = GetFilePath(fileName, type);
    std::error_code error;
    // The error_code overload reports failure without throwing. A file that does not exist is no
    // error for it, so an already missing file passes silently.
    std::filesystem::remove(path, error);
    if (error) engine::Debug::LogWarning("MyDownloads: could not delete " + path + ": " + error.message());
}

// Removes the media files of video titles and, through deleteAudioEpisodes, of audio titles. Other
// types have no file here; ClearAddressablesAssets handles them.
void MyDownloads::deleteVideoFileFromPath(const std::vector<Bundle>& bundles) {
    for (const Bundle& bundle : bundles) {
        if (!bundle) continue;
        if (bundle->ClassType() == BundleType::Video) {
            // The id becomes part of a file path, so a title whose id is refused is skipped before
            // any path is built.
            if (!DownloadItemId::CheckSafe(bundle->itemId, "MyDownloads")) continue;
            cacheFileName = bundle->itemId + ".mp4";
            engine::Debug::Log("file name" + cacheFileName + " deleted from path" +
                               GetFilePath(cacheFileName, BundleType::Video));
            DeleteMediaFile(cacheFileName, BundleType::Video);
        } else if (bundle->ClassType() == BundleType::Audio) {
            deleteAudioEpisodes(*bundle);
        }
    }
}

void MyDownloads::deleteAudioEpisodes(const QX::CatalogBundle& bundle) {
    try {
        for (const auto& episode : bundle.items) {
            if (!episode) continue;
            // A refused id skips the file removal alone; the episode is still reported. An
            // unshared audio title with 3 episodes therefore sends 4 events: one per episode here
            // and one for the title in DeleteFilesAndState.
            if (DownloadItemId::CheckSafe(episode->itemId, "MyDownloads"))
                DeleteMediaFile(episode->itemId + ".mp3", BundleType::Audio);
            TrackDelete(bundle, episode->displayName);
        }
    } catch (const std::exception& error) {
        // Caught per title: the remaining episodes of this one are given up, but the caller goes
        // on with the next title.
        engine::Debug::LogError(std::string("MyDownloads: deleting the episodes of ") + bundle.displayName +
                                " stopped: " + error.what());
    }
}

// Makes the download manager forget each episode, since audio downloads are tracked by episode id
// and not by title id.
void MyDownloads::ClearAudio(const QX::CatalogBundle& bundle) {
    if (bundle.ClassType() != BundleType::Audio) return;
    for (const auto& episode : bundle.items) {
        if (!episode) continue;
        if (QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get()) {
            // The try sits inside the loop, so an episode that throws does not keep the later ones
            // from being reset.
            try {
                manager->DeleteAssets(episode->itemId);
                manager->ResetStatus(episode->itemId);
            } catch (const std::exception&) {
                // A download the manager never knew has nothing to forget.
            }
        }
    }
}

// The video counterpart of ClearAudio: a single download, tracked under the title's own id.
void MyDownloads::ClearVideoAssets(const QX::CatalogBundle& bundle) {
    if (bundle.ClassType() != BundleType::Video) return;
    if (QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get()) {
        manager->DeleteAssets(bundle.itemId);
        manager->ResetStatus(bundle.itemId);
    }
}

// Handles the titles that are neither audio nor video. Their content lives in the engine's content
// cache, so it is cleared by key and not by file path.
void MyDownloads::ClearAddressablesAssets(const std::vector<Bundle>& bundles) {
    std::vector<std::string> keys;
    for (const Bundle& bundle : bundles) {
        if (!bundle) continue;
        const BundleType type = bundle->ClassType();
        if (type == BundleType::Audio || type == BundleType::Video) continue;
        if (AddressablesDownLoadManager::sharedInstance.Get())
            AddressablesDownLoadManager::DeleteAddressablesfromDictionary(bundle->itemId);
        // Scene name and bundle name are separate cache keys and either may be empty, so a title
        // adds none, one or two. Two titles with both names give 4 keys.
        if (std::string scene = bundle->customData.GetSceneName(); !scene.empty()) keys.push_back(std::move(scene));
        if (std::string key = bundle->customData.GetSceneBundleName(); !key.empty()) keys.push_back(std::move(key));
    }
    if (!keys.empty()) StartCoroutine(ClearCache(std::move(keys)));
}

// Takes the keys by value because the coroutine goes on after ClearAddressablesAssets has
// returned; a reference to that method's local vector would dangle at the first resume.
engine::Routine MyDownloads::ClearCache(std::vector<std::string> keys) {
    for (const std::string& key : keys) {
        auto clear = engine::ContentSystem::ClearDependencyCacheAsync(key);
        // Waits for each clear before starting the next. The handle is released after the wait
        // because it is still needed while the operation runs.
        co_await std::static_pointer_cast<engine::AsyncOperation>(clear);
        engine::ContentSystem::Release(clear);
    }
}

// Reports one deletion and keeps its own exceptions, so an analytics failure cannot interrupt the
// delete that called it.
void MyDownloads::TrackDelete(const QX::CatalogBundle& bundle, const std::string& subContentName) {
    try {
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
            analytics->TrackEvent(AnalyticsEvent(kContentDeleteEvent)
                                      .Add({"Category Name", bundle.customData.categoryName})
                                      .Add({"Content Type", TypeName(bundle.ClassType())})
                                      .Add({"Content Name", bundle.displayName})
                                      .Add({"Sub Content Name", subContentName}),
                                  true);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("MyDownloads: \"Content Delete\" was not sent: ") + error.what());
    }
}

// Runs the whole delete in a fixed order: records, files and state, then a fresh list. The sharing
// check in DeleteFilesAndState depends on the records being gone by then.
void MyDownloads::DeleteDownloadedAsset() {
    SoundsManager::PlayTapSound();
    // A copy, because the shared list is cleared below; its pointers also keep the titles alive
    // through every step. With nothing ticked the steps run over an empty list and the page is
    // simply rebuilt.
    const std::vector<Bundle> ticked = DataControllerSynopsisScene::favoriteItemList;
    const std::string account = AccountKey();
    const std::string profile = std::to_string(PlayerDataManager::CurrentPlayerProfileIndex);

    // The rows go first and are committed: whatever fails later, no row says "downloaded" for a file
    // that is gone.
    if (auto begun = DatabaseManager::BeginTransaction(); !begun)
        engine::Debug::LogWarning("MyDownloads: no transaction for the delete: " + begun.error());
    // A failure is logged and the delete goes on. If this profile's record is still there
    // afterwards, the sharing check finds it and keeps that title's files.
    if (auto deleted = DatabaseManager::DeleteDownloadedCatalogBundle(account, profile, ticked); !deleted)
        engine::Debug::LogError("MyDownloads: the download records were not all deleted: " + deleted.error());
    if (auto committed = DatabaseManager::EndTransaction(); !committed)
        engine::Debug::LogError("MyDownloads: the deleted download records were not committed: " + committed.error());

    try {
        DeleteFilesAndState(ticked);
    } catch (const std::exception& error) {
        // The rows are committed: at worst a file stays behind, which a later download overwrites.
        engine::Debug::LogError(std::string("MyDownloads: the delete stopped after the records went: ") + error.what());
    }

    // The old ticks, cells and titles must all be dropped before GetMyAllDownloads, which appends
    // to the lists; a leftover entry would appear again beside the new ones.
    DataControllerSynopsisScene::favoriteItemList.clear();
    DestroyCells();
    // Makes the next SelectAll press tick the new cells, even if the last press before the delete
    // had done the ticking.
    selectAll = true;
    downloadedbundleList.clear();
    GetMyAllDownloads();
}

void MyDownloads::DeleteFilesAndState(const std::vector<Bundle>& ticked) {
    // Per title: another child that still lists it keeps its files.
    allUserDownloadData = false;
    std::vector<Bundle> unshared;
    // Splits the ticked titles by whether a profile still lists them. With A and B ticked and B
    // recorded by another profile, unshared becomes {A} and allUserDownloadData ends true, so just
    // A's media files are removed below.
    for (const Bundle& bundle : ticked) {
        if (!bundle) continue;
        if (CheckIfAllUsersDeleteData(*bundle))
            allUserDownloadData = true;
        else
            unshared.push_back(bundle);
    }
    deleteVideoFileFromPath(unshared);

    // Covers every ticked title, shared ones included, since the current profile's list and ticks
    // must let go of them either way.
    for (const Bundle& bundle : ticked) {
        if (!bundle) continue;
        ClearAudio(*bundle);
        ClearVideoAssets(*bundle);
        downloadedbundleList.erase(std::remove(downloadedbundleList.begin(), downloadedbundleList.end(), bundle),
                                   downloadedbundleList.end());
        // The flag lives on the catalog's shared object and outlasts this page, so it has to be
        // reset here.
        bundle->customData.selectionDownloaded = false;
        TrackDelete(*bundle, ZorlaContentAnalytics::currentSubContentName);
    }
    ClearAddressablesAssets(ticked);
}

// Drops the cells together with the references to them, so SelectAll works on the cells of the
// next list.
void MyDownloads::DestroyCells() {
    QXExtensions::DestroyAllChildren(panel.Get());
    downloadedBundleList.clear();
}
