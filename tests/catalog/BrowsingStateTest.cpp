// The shared browsing state: what the category filter buttons and the subcategory pages leave in it, that
// a new launch starts from the initial values, and that the selected title outlives a catalog reload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using namespace engine;
using State = DataControllerSynopsisScene;

// The tests write static members, so a value left by one test would be visible to the next unless
// it is reset in between. They count on an empty filter, no stored positions and no other
// listeners that matter at their start.
class BrowsingStateTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override { FrameworkFixture::SetUp(); }
    void TearDown() override { FrameworkFixture::TearDown(); }
};

TEST_F(BrowsingStateTest, AFilterButtonAddsItsCategoryOnceAndRemovesItOnRelease) {
    int taps = 0;
    // The listener keeps a reference to the local counter, so it must not be invoked after this
    // test returns.
    State::OnButtonTap.Add([&] { ++taps; });
    State::SetCatalogFilter("Audio", true);
    // A repeated press must leave a single "Audio" entry; the list keeps the order in which
    // categories were first added.
    State::SetCatalogFilter("Audio", true);
    State::SetCatalogFilter("Games", true);
    EXPECT_EQ(State::catalogFilter, (std::vector<std::string>{"Audio", "Games"}));
    State::SetCatalogFilter("Audio", false);
    // Releasing a category that is no longer listed leaves the list alone but still raises the
    // event.
    State::SetCatalogFilter("Audio", false);
    EXPECT_EQ(State::catalogFilter, (std::vector<std::string>{"Games"}));
    // Three presses and two releases give 5, including the two calls that changed nothing.
    EXPECT_EQ(taps, 5) << "the favourites panel rebuilds after every press";
    EXPECT_TRUE(State::FilterTap);
}

TEST_F(BrowsingStateTest, SubcategoryPagesWithTheSameTitleShareOnePosition) {
    EXPECT_FLOAT_EQ(State::SubcategoryScrollPosFor("Bedtime"), 0.0f) << "a page never left starts at 0";
    State::StoreSubcategoryScrollPos("Bedtime", 0.25f);
    State::StoreSubcategoryScrollPos("Nature", 0.5f);
    State::StoreSubcategoryScrollPos("Bedtime", 0.75f);  // another page with the same title
    EXPECT_FLOAT_EQ(State::SubcategoryScrollPosFor("Bedtime"), 0.75f);
    EXPECT_FLOAT_EQ(State::SubcategoryScrollPosFor("Nature"), 0.5f);
    // Three stores under two titles leave two entries, because 0.75 replaced 0.25 instead of being
    // added beside it.
    EXPECT_EQ(State::SubcategoryScrollPos.size(), 2u);
}

TEST_F(BrowsingStateTest, ANewLaunchStartsFromTheInitialValues) {
    // Every field checked after the reset first gets a value other than its initial one; otherwise
    // its check would pass even if the reset skipped it.
    auto bundle = std::make_shared<QX::CatalogBundle>();
    State::SynopsisButton(bundle);
    State::SetLastLoadedBundle(bundle);
    State::catalogitem = std::make_shared<QX::CatalogItem>();
    State::contentSource = "Home";
    State::isSynopsisPage = State::recommendationContent = State::firstTime = State::playAudioEpisodeBool = true;
    State::HomesceneScrollPos = 0.4f;
    State::StoreSubcategoryScrollPos("Bedtime", 0.3f);
    // This call also turns FilterTap on, which is why the flag is checked below without being
    // assigned above.
    State::SetCatalogFilter("Audio", true);
    State::OnButtonTap.Add([] {});
    State::hideContentStaticList = {"Moon"};
    State::favoriteItemList = {bundle};
    State::email = "a@b.c";
    State::playFabID = "P1";
    State::registrationType = "settings";
    State::CurrencyCode = "EUR";
    State::lastStep = 12;
    State::AvatarUnlockCriteriaObject.emplace();

    State::ResetForTests();
    EXPECT_EQ(State::catalogBundle, nullptr);
    EXPECT_EQ(State::LastLoadedBundle(), nullptr);
    EXPECT_EQ(State::catalogitem, nullptr);
    EXPECT_FALSE(State::contentSource);
    EXPECT_FALSE(State::isSynopsisPage || State::recommendationContent || State::firstTime ||
                 State::playAudioEpisodeBool || State::FilterTap);
    EXPECT_FLOAT_EQ(State::HomesceneScrollPos, 0.0f);
    EXPECT_TRUE(State::SubcategoryScrollPos.empty());
    EXPECT_TRUE(State::catalogFilter.empty());
    EXPECT_EQ(State::OnButtonTap.Count(), 0u);
    EXPECT_TRUE(State::hideContentStaticList.empty());
    EXPECT_TRUE(State::favoriteItemList.empty());
    // These test whether a value is present, so an empty string left behind would fail too.
    EXPECT_FALSE(State::email || State::playFabID || State::registrationType || State::CurrencyCode);
    EXPECT_EQ(State::lastStep, 0);
    EXPECT_FALSE(State::AvatarUnlockCriteriaObject);
}

TEST_F(BrowsingStateTest, TheSelectedTitleOutlivesACatalogReload) {
    CatalogManager* catalog = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
    // Each call builds new records under the same ids, so the second load replaces the "moon"
    // record rather than editing it.
    auto load = [&](const std::string& name) {
        auto container = std::make_shared<QX::CatalogContainer>();
        container->itemId = "row";
        container->bundlesIds = {"moon"};
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = "moon";
        bundle->displayName = name;
        // Without this flag the bundle is left out of its container, and the at(0) lookups below
        // would throw.
        bundle->customData.showOnAndroid = true;
        catalog->SortData({container}, {}, {bundle});
    };
    load("Moon Lantern");
    State::catalogBundle = catalog->Containers().at(0)->bundles.at(0);  // a tile is tapped
    load("Moon Lantern (new cover)");
    // Proves the second load took effect; without it, the last check could pass because nothing
    // was reloaded.
    ASSERT_EQ(catalog->Containers().at(0)->bundles.at(0)->displayName, "Moon Lantern (new cover)");
    ASSERT_NE(State::catalogBundle, nullptr);
    EXPECT_EQ(State::catalogBundle->displayName, "Moon Lantern") << "the reload changed the selected title";
}

}  // namespace
