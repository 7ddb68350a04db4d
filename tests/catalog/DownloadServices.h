#pragma once
// The services every download path of the app leans on, set up for a test: the database on its own file,
// the connectivity checker pinging the test's loopback server, the remote configuration, a signed-in account
// on its first child profile, and a stand-in for the no-internet popup the manager opens.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/QueuedDownloadManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/GameObject.h"
#include "platform/serial/Resources.h"
#include "platform/services/SqliteConnectionComponent.h"

namespace catalogtest {

class DownloadServices {
public:
    // Before the first frame: `pingUrl` answers the connectivity checker. Gives the remote configuration,
    // for the test to feed.
    TitleDataManager* Add(const std::string& databaseFile, const std::string& pingUrl, const std::string& email) {
        InternetChecker::SetDefaultUrlsToPing({pingUrl});
        engine::GameObject* services = engine::GameObject::Create("Services");
        auto* connection = services->AddComponent<engine::SqliteConnectionComponent>();
        connection->databaseFileName = databaseFile;
        EXPECT_TRUE(connection->Open());
        services->AddComponent<DatabaseManager>();
        services->AddComponent<InternetChecker>();
        auto* titleData = services->AddComponent<TitleDataManager>();
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->email = email;
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        return titleData;
    }

    // The no-internet popup's template, answered ahead of the shipped resources until Remove.
    void AddNoInternetPopup() {
        popupTemplate_ = engine::GameObject::CreateTemplate("NoInternetPopUp");
        popupTemplate_->SetTag(QueuedDownloadManager::kNoInternetPopUpTag);
        resolver_ =
            std::make_unique<engine::Resources::ScopedResolver>([this](std::string_view path) -> engine::Object* {
                return path == QueuedDownloadManager::kNoInternetPopUpTemplate ? popupTemplate_ : nullptr;
            });
    }

    void Remove() { resolver_.reset(); }

private:
    engine::GameObject* popupTemplate_ = nullptr;
    std::unique_ptr<engine::Resources::ScopedResolver> resolver_;
};

}  // namespace catalogtest
