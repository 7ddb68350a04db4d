/*
 * Prepares a signed-in parent with two children and an empty canvas, and gives tests small
 * builders for catalog data. Title makes bundles, Shelf groups them, and Publish hands the tree to
 * the catalog component that SetUp created. The account, the profile list and the chosen index
 * live in static fields of PlayerDataManager, so the screens under test find them without being
 * passed anything. Downloaded needs AddDatabase to have run first, while Recorded reads back the
 * analytics events kept by the local client.
 */
#pragma once
// The fixture of the browsing screens (search, hidden titles, downloads, favourites): the engine on the
// virtual clock with the shipped resources, a catalog published by hand, two child profiles of one signed-in
// account, and, on request, the local download records in a database of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/DatabaseManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogManager.h"
#include "catalog/ItemCustomData.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/serial/Resources.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/SqliteConnectionComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

namespace menutest {

class BrowsingFixture : public frameworktest::FrameworkFixture {
protected:
    using Bundle = std::shared_ptr<QX::CatalogBundle>;
    using Container = std::shared_ptr<QX::CatalogContainer>;

    // Serves both as the account's address and as the key Downloaded queries by, so the two cannot
    // drift apart.
    static constexpr const char* kEmail = "parent@example.com";

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        RegisterStartSceneTypes();
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1),
                                                              std::make_shared<PlayerProfile>("Bilal", 6, 2)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->email = kEmail;
        catalog_ = engine::GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
        canvas_ = engine::RectTransform::Create("Canvas");
        canvas_->gameObject()->AddComponent<engine::Canvas>();
        // Lets the catalog and canvas components go through their first frame before the test body
        // uses them.
        Frames(1);
    }

    void TearDown() override {
        // Saving after the deletion carries it to the stored preferences too, so nothing written
        // by one test is loaded by the next.
        engine::Preferences::DeleteAll();
        (void)engine::Preferences::Save();
        FrameworkFixture::TearDown();
    }

    void ResetAll() override {
        FrameworkFixture::ResetAll();
        engine::Resources::ClearCache();
    }

    // Index 0 is Amira and 1 is Bilal. The index is not checked, and the reference lasts only as
    // long as the profile stays in the list.
    PlayerProfile& Child(int index = 0) {
        return *(*PlayerDataManager::PlayerProfileList)[static_cast<std::size_t>(index)];
    }

    static Bundle Title(const std::string& id, const std::string& name, BundleType type = BundleType::Interactive,
                        std::vector<std::string> episodes = {}) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = id;
        bundle->displayName = name;
        // The enum's value is used as an index into its names, so the names have to stand in
        // numeric order from 0.
        bundle->className = std::string(engine::EnumNames<BundleType>::names[static_cast<int>(type)]);
        bundle->customData.showOnAndroid = true;
        for (std::size_t i = 0; i < episodes.size(); ++i) {
            auto item = std::make_shared<QX::CatalogItem>();
            // Episode ids count from 1: title "t" with two episodes gets "t-ep1" and "t-ep2". Ids
            // and items are added together, so equal positions match.
            item->itemId = id + "-ep" + std::to_string(i + 1);
            item->displayName = episodes[i];
            bundle->itemsIds.push_back(item->itemId);
            bundle->items.push_back(item);
        }
        return bundle;
    }

    static Container Shelf(const std::string& id, const std::string& name, std::vector<Bundle> bundles) {
        auto container = std::make_shared<QX::CatalogContainer>();
        container->itemId = id;
        container->displayName = name;
        // The ids have to be collected before the move below empties the vector. A null bundle is
        // not allowed here.
        for (const Bundle& bundle : bundles) container->bundlesIds.push_back(bundle->itemId);
        container->bundles = std::move(bundles);
        return container;
    }

    void Publish(CatalogManager::ContainerList tree) { catalog_->AssignChildContainersAndCacheIcons(std::move(tree)); }

    // The download records, in a database file of this test.
    void AddDatabase() {
        engine::GameObject* services = engine::GameObject::Create("Database");
        auto* connection = services->AddComponent<engine::SqliteConnectionComponent>();
        connection->databaseFileName = "bookkeeping.db";
        // The connection is opened before DatabaseManager is added. A failed ASSERT leaves only
        // this function, so the calling test still goes on.
        ASSERT_TRUE(connection->Open().ok());
        services->AddComponent<DatabaseManager>();
        Frames(1);
    }

    static std::vector<std::string> Downloaded(int profile) {
        auto ids = DatabaseManager::GetDownloadedCatalogBundle(kEmail, profile);
        EXPECT_TRUE(ids.ok()) << ids.error();
        // A failed query already marks the test as failed, so the empty list cannot pass for a
        // profile without downloads.
        return ids.ok() ? *ids : std::vector<std::string>{};
    }

    static std::vector<nlohmann::json> Recorded(const std::string& event) {
        std::vector<nlohmann::json> found;
        auto* local = dynamic_cast<engine::LocalAnalytics*>(&engine::AnalyticsClient::Default());
        // With another kind of analytics client nothing can be read back, and the result is empty.
        if (!local) return found;
        for (const auto& record : local->Recorded())
            if (record.value("event", "") == event) found.push_back(record);
        return found;
    }

    static std::vector<std::string> Names(const std::vector<Bundle>& bundles) {
        std::vector<std::string> names;
        for (const Bundle& bundle : bundles) names.push_back(bundle ? bundle->displayName : "(null)");
        return names;
    }

    CatalogManager* catalog_ = nullptr;
    engine::RectTransform* canvas_ = nullptr;
};

}  // namespace menutest
