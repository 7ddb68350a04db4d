/*
 * Builds everything an audio-book test needs around a player, from the network services down to
 * the labels. SetUp starts the loopback server first, because the download services are given its
 * ping address, and then puts one child profile into the shared player data. A test then usually
 * calls SelectBook, which places the book in the synopsis scene's static field, followed by
 * MakePlayer and PressPlayAndWait. Effects are read back through the profile helpers and from the
 * analytics file. Much of the state lives in statics, so ResetAll has to clear what one test could
 * leave for the next.
 */
#pragma once
// The fixture of the audio-book tests: the framework fixture's engine, data folder and analytics; the
// download services (database, connectivity checker pinging a loopback server, remote configuration, an
// account on its first child profile); audio books whose episodes are tones made by ffmpeg; and the
// player's scene objects (slider, labels, buttons, play/pause image).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account_ui/NoInternetPopUpScript.h"
#include "account_ui/RecommendationPanelScript.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogItem.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/QXDownloadManager.h"
#include "catalog/QueuedDownloadManager.h"
#include "media/AudioControllerClass.h"
#include "media/AudioList.h"
#include "media/QXBackgroundAudio.h"
#include "media/audioListPrefab.h"
#include "menu/MoreTextPanel.h"
#include "menu/SynopsisButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/catalog/DownloadServices.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/LoopbackServer.h"

namespace mediatest {

using json = nlohmann::json;

constexpr const char* kEmail = "mum@example.com";

class AudioBookFixture : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // This route and the test's own from AddRoutes go in before Start, so no request can
        // arrive and find them missing.
        server_.server().Get("/ping",
                             [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
        AddRoutes(server_.server());
        // A fatal failure here leaves SetUp at once. GoogleTest then skips the test body but still
        // runs TearDown, with `titleData_` null.
        ASSERT_TRUE(server_.Start());
        titleData_ = services_.Add("audio.db", server_.url("/ping"), kEmail);
        // Exactly one profile, so index 0 is the only valid one. The list is static and shared
        // with the code under test, which sees changes made through Profile().
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Maryam", 5, 0)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        // Profile saves go to the offline copy: no backend here.
        OfflineDataManager::UseOfflineData = true;
        Frames(1);
    }
    // Goes in the reverse order of SetUp: the server, then the services, and the base fixture
    // last.
    void TearDown() override {
        server_.Stop();
        services_.Remove();
        FrameworkFixture::TearDown();
    }
    // These statics outlive the objects of a test. A remaining listener or `instance` would point
    // into the previous test's scene, and a leftover `yesContinue` would answer a question not yet
    // asked. The last line undoes what SetUp switches on.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        NoInternetPopUpScript::OnInternetYesButtonClick.Clear();
        QXDownloadManager::sharedInstance = {};
        SynopsisButton::yesContinue = false;
        SynopsisButton::instance = {};
        MoreTextPanel::instance = {};
        OfflineDataManager::UseOfflineData = false;
    }
    // More routes before the server starts.
    virtual void AddRoutes(httplib::Server&) {}

    // A tone of `seconds`, made once per test.
    std::string Tone(const std::string& name, double seconds) const {
        // The name alone decides the file and ffmpeg is told to overwrite, so two tones of
        // different length in one test need different names.
        const std::string file = (DataFolder() / (name + ".wav")).string();
        const std::string command = fmt::format(
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration={} -ac 1 -ar 8000 "
            "'{}'",
            seconds, file);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string. On failure the path still comes back, to a file that may
        // not exist.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return file;
    }

    // An audio book of `count` episodes "ep0".. of `seconds` each, selected as a tile tap leaves it.
    std::shared_ptr<QX::CatalogBundle> SelectBook(int count, double seconds) {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = "book";
        bundle->displayName = "Bedtime Tales";
        bundle->className = "Audio";
        bundle->customData.categoryName = "Stories";
        // All episodes share this one file, so ffmpeg runs once whatever the count, and episodes
        // have to be told apart by id or title and not by sound.
        const std::string tone = Tone("tone", seconds);
        for (int i = 0; i < count; ++i) {
            auto item = std::make_shared<QX::CatalogItem>();
            // Ids count from 0 and titles from 1: the first episode is "ep0" with the title
            // "Episode 1".
            item->itemId = "ep" + std::to_string(i);
            item->displayName = "Episode " + std::to_string(i + 1);
            item->className = "Audio";
            // Both variants point at the same tone, so a book plays whichever way the music
            // setting stands.
            item->customData.musicEnabledUrl = "file://" + tone;
            item->customData.musicDisabledUrl = "file://" + tone;
            bundle->items.push_back(item);
        }
        DataControllerSynopsisScene::catalogBundle = bundle;
        return bundle;
    }

    // The player with its controls; it comes alive at the next frame.
    AudioControllerClass* MakePlayer() {
        using namespace engine;
        GameObject* root = GameObject::Create("AudioPlayer");
        auto child = [root](const char* name) {
            GameObject* object = GameObject::Create(name);
            object->transform()->SetParent(root->transform());
            return object;
        };
        GameObject* sliderObject = child("Slider");
        sliderObject->AddComponent<Image>();
        slider_ = sliderObject->AddComponent<Slider>();
        running_ = child("Running")->AddComponent<Text>();
        total_ = child("Total")->AddComponent<Text>();
        title_ = child("Title")->AddComponent<Text>();
        GameObject* playObject = child("Play");
        playImage_ = playObject->AddComponent<Image>();
        playObject->AddComponent<Button>();
        rewind_ = child("Rewind")->AddComponent<Button>();
        forward_ = child("Forward")->AddComponent<Button>();
        Texture* texture = Texture::Create(4, 4);
        // The two sprites look alike, being cut from one texture, but they are separate objects. A
        // test tells play from pause by comparing the image's sprite pointer with these.
        playSprite_ = Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100.0f, Vector4(0, 0, 0, 0));
        pauseSprite_ = Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100.0f, Vector4(0, 0, 0, 0));

        GameObject* launcherObject = GameObject::Create("Launcher");
        launcher_ = launcherObject->AddComponent<SynopsisButton>();
        question_ = GameObject::Create("ContinueQuestion");
        // The question starts hidden, so finding it active later means that the code under test
        // opened it.
        question_->SetActive(false);
        launcher_->ContinuesDataPopUp = Ref<GameObject>(question_);

        // The player is added after all its controls exist, and its references are filled in
        // before the frame below runs. Its first frame thus finds every one of them set.
        player_ = root->AddComponent<AudioControllerClass>();
        // One slider serves both fields, so a change made through either shows on the same
        // control.
        player_->track = Ref<Slider>(slider_);
        player_->audioPlayerSlider = Ref<Slider>(slider_);
        player_->runningText = Ref<Text>(running_);
        player_->totalTime = Ref<Text>(total_);
        player_->audioPlayerTitleText = Ref<Text>(title_);
        player_->audioplayerImage = Ref<Image>(playImage_);
        player_->play = Ref<Sprite>(playSprite_);
        player_->pause = Ref<Sprite>(pauseSprite_);
        player_->AudioButtonObj = Ref<GameObject>(playObject);
        player_->RewindButton = Ref<Button>(rewind_);
        player_->ForwardButton = Ref<Button>(forward_);
        player_->_synopsisButton = Ref<SynopsisButton>(launcher_);
        Frames(1);
        return player_;
    }

    // Presses play and waits until sound plays.
    bool PressPlayAndWait() {
        // The press only sets things going and sound may follow some frames later, so frames are
        // stepped until it does. The result is returned for the caller to assert on.
        player_->onPlayCLick();
        return StepUntil([] { return QXBackgroundAudio::IsPlaying(); });
    }

    // Dereferences the list without a check, so it is valid only once SetUp has filled it. The
    // reference leads to the shared profile, not to a copy.
    PlayerProfile& Profile() { return *(*PlayerDataManager::PlayerProfileList)[0]; }
    UserState& State() { return *Profile().UserState; }
    std::map<std::string, bool>& Marks() { return *Profile().BookMark->IsCompleted; }
    // Tests for the key and not its value: an id stored with `false` is held. A map that was never
    // set holds nothing.
    static bool Holds(const std::optional<std::map<std::string, bool>>& map, const std::string& id) {
        return map && map->count(id) > 0;
    }

    // Returns the properties of the records with this event name, in file order. The file has one
    // JSON object per line. If it cannot be opened the loop does not run and the result is empty,
    // so "nothing sent" and "no file yet" look the same.
    static std::vector<json> Sent(const std::string& title) {
        std::vector<json> named;
        std::ifstream in(engine::LocalAnalytics::FilePath());
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            json record = json::parse(line);
            if (record["event"] == title) named.push_back(record["properties"]);
        }
        return named;
    }
    // Keeps the order and any repeats, so a comparison checks the exact parameter list of the
    // event.
    static std::vector<std::string> Keys(const AnalyticsEvent& e) {
        std::vector<std::string> keys;
        for (const auto& p : e.Paramters) keys.push_back(p.Key);
        return keys;
    }

    // Declared before `services_` and so destroyed after it, since members go in reverse order.
    testsupport::LoopbackServer server_;
    catalogtest::DownloadServices services_;
    TitleDataManager* titleData_ = nullptr;
    // This and the pointers below are null until MakePlayer fills them. They are borrowed from the
    // scene, the fixture never deletes them, and a second call makes them point at the newer
    // player.
    AudioControllerClass* player_ = nullptr;
    SynopsisButton* launcher_ = nullptr;
    engine::GameObject* question_ = nullptr;
    engine::Slider* slider_ = nullptr;
    engine::Text* running_ = nullptr;
    engine::Text* total_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Image* playImage_ = nullptr;
    engine::Button* rewind_ = nullptr;
    engine::Button* forward_ = nullptr;
    engine::Sprite* playSprite_ = nullptr;
    engine::Sprite* pauseSprite_ = nullptr;
};

}  // namespace mediatest
