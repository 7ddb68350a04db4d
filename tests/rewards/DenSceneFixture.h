/*
 * Sets up a headless engine, an offline child profile and a wired den, then lets a test drive the
 * den with fingers and a virtual clock. SetUp prepares the engine and the profile. A test then
 * edits the profile, preferences and clock, and calls Build, which wakes the managers as its last
 * step; what they should find on waking has to be set before that. Build fills the raw pointers at
 * the bottom of the class, and the lookup helpers read the scene through them. Time passes through
 * the stepping helpers such as Frames and Seconds, so results appear after a step, not on their
 * own.
 */
#pragma once
// A den built in code on a 1280x720 overlay canvas, as the shipped "MyDen" lays it out: the room ("BG",
// the "ToyPlacement" area above the strip and the toys' parent), the train off screen on the left with
// its three sounds and three boxes, the handle panel, the strip at the bottom 20 % with its arrow, the
// background list and the locked-item popup template, and the den's managers; an offline child profile
// of account "parent@example.com"; ten toys (free ones as the test says) and three backgrounds.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/OfflineDataManager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StandaloneInputModule.h"
#include "platform/ui/Text.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "rewards/BackgroundDataManager.h"
#include "rewards/RegisterRewardsComponents.h"
#include "rewards/DenDataManager.h"
#include "rewards/DenInteractiveVOsManager.h"
#include "rewards/DenManager.h"
#include "rewards/DenTutorialManager.h"
#include "rewards/MyDenSoundManager.h"
#include "rewards/OverlapCheck.h"
#include "rewards/ScrollAppearanceHandler.h"
#include "rewards/ScrollAppearancrManager.h"
#include "rewards/ScrollIndexManager.h"
#include "rewards/ToyData.h"
#include "rewards/ToyIndexHandler.h"
#include "rewards/ToyPrefabData.h"
#include "rewards/ToysDragManager.h"
#include "rewards/UnlockBackgroundsPopUp.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace dentest {

using namespace engine;

// The same address is the account's email, part of the preference keys read by Flag and a column
// of the database row in the strip tests, so these places have to agree.
inline constexpr const char* kEmail = "parent@example.com";

// The scene pointers are borrowed from the engine and stay null until Build has run; titleData_ is
// the exception, set in SetUp. Build appends to boxes_ without clearing it, so a test calls Build
// once.
class DenSceneFixture : public testsupport::EngineFixture {
protected:
    // Component types are registered before an object is made. The data path is pointed at the
    // temporary folder before the preferences are reloaded, so the reload happens with the test's
    // own folder in place.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEngineComponents();
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterUiControls();
        RegisterAudioComponents();
        RegisterRewardsComponents();
        // The render size equals the canvas size, which lets the helpers use scene positions
        // directly as finger positions. A failed assertion here ends SetUp, and gtest then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 1280, 720).ok());
        Application::SetPersistentDataPath(temp_.path());
        Preferences::ReloadForTests();
        // With no network the tests look for saved progress in the offline copy, which they read
        // back through OfflineDataManager.
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->email = kEmail;
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1)};
        // Index 0 ties three places together: Child() returns element 0, Flag ends its keys in
        // "_0", and the database row in the strip tests carries profile index 0.
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        SceneManager::CreateScene("MyDen");
        // Made here and not in Build, so that a test can hand over unlock rules before the den
        // wakes.
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
    }
    // The toy data belongs to the fixture and not to the scene, so it is released here. The base
    // class goes last, the reverse of SetUp.
    void TearDown() override {
        toys_.reset();
        RenderSystem::Shutdown();
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
    }

    // A reference into the shared profile list, so a change made through it is what the den sees.
    // It dereferences without a check and is valid once SetUp has filled the list.
    static PlayerProfile& Child() { return *(*PlayerDataManager::PlayerProfileList)[0]; }
    // Replaces the collected toys as a whole. Free toys need not be listed: they count as unlocked
    // through isFree in the toy data.
    static void Own(std::vector<int> toys) { Child().collectedRewards->toys = std::move(toys); }
    // Replaces the donated toys as a whole; even an empty argument leaves a list that is present,
    // unlike the reset() one train test uses to take the list away.
    static void Donated(std::vector<int> toys) { Child().collectedRewards->donatedToys = std::move(toys); }
    // The cast is unchecked and relies on the active clock being a VirtualClock.
    static VirtualClock& Clock() { return static_cast<VirtualClock&>(ActiveClock()); }
    // Puts the wall clock at `hours` after the den's hour count starts (2023-09-01 00:00 UTC).
    static void SetHours(double hours) {
        // Hours become seconds, are added to the epoch and scaled to microseconds: 1336 hours add
        // 4,809,600 seconds. The product is near 1.7e15, below the 2^53 up to which a double holds
        // whole numbers exactly, so no microseconds are lost for such dates.
        Clock().SetUtcUnixMicros(
            static_cast<std::int64_t>((DenManager::kHoursEpochUnixSeconds + hours * 3600.0) * 1e6));
    }
    // The key is the word, the account email and profile index 0, joined by underscores. A missing
    // key reads as 0 and so gives false, as does a stored value other than 1.
    static bool Flag(const std::string& word) { return Preferences::GetInt(word + "_" + kEmail + "_0", 0) == 1; }

    // Both anchors sit in the parent's lower left corner and the pivot in the middle, so `center`
    // is measured from that corner and the size delta is the real size. Nested boxes add up: the
    // handle panel, centred on (1180, -300) and sized 160x300, has its corner at (1100, -450), so
    // its holder at (80, 200) is centred on (1180, -250).
    static RectTransform* Box(Transform* parent, std::string name, Vector2 center, Vector2 size) {
        RectTransform* rect = RectTransform::Create(std::move(name), parent);
        rect->SetAnchorsAndPivot({0, 0}, {0, 0}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        return rect;
    }
    static Image* Picture(Transform* parent, std::string name, Vector2 center, Vector2 size, Color color) {
        RectTransform* rect = Box(parent, std::move(name), center, size);
        Image* image = rect->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // The image lives on the button's own object and is its target graphic, so the button has
    // something to be drawn and hit by.
    static Button* ButtonAt(Transform* parent, std::string name, Vector2 center, Vector2 size) {
        Image* image = Picture(parent, std::move(name), center, size, Color{0.9f, 0.8f, 0.6f, 1});
        Button* button = image->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(image);
        return button;
    }

    // Builds the den; `freeToys` are owned from the start. The den comes alive (Awake, OnEnable) at the end;
    // the first frames (Start, the strip 0.1 s later) run with the next steps.
    void Build(std::set<int> freeToys) {
        // Created before the managers, which are handed references to it further down. The fixture
        // keeps ownership until TearDown.
        toys_ = std::make_unique<ToyData>();
        toys_->toysData.resize(10);
        for (int i = 0; i < 10; ++i) {
            // Just the indices 0 to 9 are looked up, so a larger number in `freeToys` has no
            // effect.
            toys_->toysData[i].isFree = freeToys.count(i) > 0;
            toys_->toysData[i].trainSize = {60, 60};
            toys_->toysData[i].scrollSize = {40, 40};
        }
        // Backgrounds 0 and 1 are free and 2 keeps its default, which makes it the locked one in
        // the strip tests. None gets a picture here; PaintBackgrounds adds them where a test
        // compares sprites.
        toys_->denBackgroundsData.resize(3);
        toys_->denBackgroundsData[0].isFree = true;
        toys_->denBackgroundsData[1].isFree = true;

        Canvas* canvas = RectTransform::Create("Canvas")->gameObject()->AddComponent<Canvas>();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        Transform* root = canvas->transform();
        // DragFinger and TapFinger feed raw pointer input; the event system and its input module,
        // with the raycaster on the canvas, turn that into presses and drags on UI objects.
        GameObject* events = GameObject::Create("EventSystem");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();

        // Siblings are drawn in the order they are created, so the room comes first and lies
        // behind everything added to the root later.
        room_ = Picture(root, "BG", {640, 360}, {1280, 720}, Color{0.98f, 0.92f, 0.84f, 1});
        // Centre 432 and height 576 span y 144 to 720, which begins exactly where the strip ends.
        // The picture is almost transparent but still an Image, so a pointer can hit it.
        placement_ = Picture(root, "Room", {640, 432}, {1280, 576}, Color{1, 1, 1, 0.01f})->gameObject();
        placement_->SetTag("ToyPlacement");
        // Has the same rectangle as the room and starts empty. Its children are the placed toys,
        // and RoomToys and RoomToy expect a ToyIndexHandler on each of them.
        roomToys_ = Box(root, "RoomToys", {640, 360}, {1280, 720})->gameObject();

        // Centre -600 and width 560 span x -880 to -320, so the whole train waits outside the left
        // edge.
        train_ = Picture(root, "Train", {-600, 330}, {560, 160}, Color{0.6f, 0.8f, 0.95f, 1})->gameObject();
        // The order counts: tests fetch the horn as child 0 and the arrival sound as child 1 of
        // the train, so the sounds are created before the boxes.
        for (const char* sound : {"Horn", "Arrival", "Leaving"}) {
            auto* source = Box(train_->transform(), sound, {0, 0}, {1, 1})->gameObject()->AddComponent<AudioSource>();
            // 44100 * 3 samples at 44100 per second last three seconds, long enough to be heard
            // still playing shortly after a start.
            source->SetClip(AudioClip::Create(sound, 44100 * 3, 1, 44100));
        }
        OverlapCheck* overlap = nullptr;
        // The centres are 100, 280 and 460 from the train's left edge, so boxes 140 wide leave
        // gaps of 40 and stay within its 560.
        for (int i = 0; i < 3; ++i) {
            Image* box = Picture(train_->transform(), "Box" + std::to_string(i), {100.0f + 180.0f * i, 80}, {140, 120},
                                 Color{0.95f, 0.7f, 0.6f, 1});
            box->gameObject()->SetTag("TrainBox");
            // Takes child 0 of the box and sits at its middle; a toy loaded later is therefore
            // child 1, which the donation test relies on.
            Box(box->transform(), "Placeholder", {70, 60}, {60, 60});
            boxes_.push_back(box->gameObject());
        }
        overlap = train_->AddComponent<OverlapCheck>();
        overlap->boxOne = Ref<RectTransform>(static_cast<RectTransform*>(boxes_[0]->transform()));
        overlap->boxTwo = Ref<RectTransform>(static_cast<RectTransform*>(boxes_[1]->transform()));
        overlap->boxThree = Ref<RectTransform>(static_cast<RectTransform*>(boxes_[2]->transform()));

        // Centre -300 and height 300 span y -450 to -150, so the panel starts below the screen.
        RectTransform* panel = Box(root, "HandlePanel", {1180, -300}, {160, 300});
        panelPicture_ = Picture(panel, "PanelPicture", {80, 150}, {160, 300}, Color{0.8f, 0.9f, 0.7f, 1});
        // The states are children 0, 1 and 2 in this order, and all begin hidden. The arrival test
        // reads child 1 to see that the train is standing.
        for (const char* child : {"Leaving", "Standing", "Pulled"})
            Box(panelPicture_->transform(), child, {80, 150}, {10, 10})->gameObject()->SetActive(false);
        // The departure test looks this holder up by name under the panel and expects it to be
        // gone, so the name and the parent matter.
        RectTransform* holder = Box(panel, "HandleHolder", {80, 200}, {80, 80});
        handle_ = ButtonAt(holder, "Handle", {40, 40}, {60, 60});
        handle_->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 70));
        // A train centred here has its left edge at 2200 - 280 = 1920, well past the right edge at
        // 1280. The height equals the train's own, so it leaves on a level line.
        destroyPoint_ = Box(root, "DestroyPoint", {2200, 330}, {10, 10})->gameObject();

        // Spans y 0 to 144, and 144 / 720 = 0.2, the slider value the tests expect while the strip
        // is shown.
        strip_ = Picture(root, "Strip", {640, 72}, {1280, 144}, Color{0.85f, 0.75f, 0.95f, 1})->gameObject();
        ScrollAppearancrManager* stripPanel = strip_->AddComponent<ScrollAppearancrManager>();
        content_ = Box(strip_->transform(), "Content", {640, 72}, {1200, 120})->gameObject();
        // The row places its children but leaves their sizes alone, and counts a child's scale in
        // its width, so a scaled item takes up the room it appears to take.
        auto* row = content_->AddComponent<HorizontalLayoutGroup>();
        row->SetSpacing(10);
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        row->SetChildScaleWidth(true);
        // A child of the root and not of the strip, so it stays in reach when the strip moves
        // away. Its lower edge at 150 lies just above the strip's top at 144.
        arrow_ = ButtonAt(root, "Arrow", {1240, 170}, {60, 40});
        backgroundsButton_ = ButtonAt(root, "BackgroundsButton", {40, 680}, {60, 60});
        // Filled by the den with one item for each background, in index order: tests take child 2
        // for background 2.
        bgContent_ = Box(root, "Backgrounds", {200, 600}, {300, 100})->gameObject();

        // Templates, kept inactive.
        Image* item = Picture(root, "ToyItem", {0, 0}, {50, 50}, Color{1, 1, 1, 1});
        item->gameObject()->AddComponent<Button>();
        auto* data = item->gameObject()->AddComponent<ToyPrefabData>();
        // StripItems and StripItem read this handler on every strip child without a null check, so
        // the template has to carry it.
        item->gameObject()->AddComponent<ToyIndexHandler>();
        Image* icon = Picture(item->transform(), "Icon", {25, 25}, {40, 40}, Color{1, 0.6f, 0.5f, 1});
        data->toybackgroundImage = Ref<Image>(item);
        data->toyIconImage = Ref<Image>(icon);
        item->gameObject()->SetActive(false);
        itemTemplate_ = item->gameObject();

        Image* background = Picture(root, "BackgroundItem", {0, 0}, {80, 80}, Color{1, 1, 1, 1});
        auto* backgroundItem = background->gameObject()->AddComponent<BackgroundDataManager>();
        Image* frame = Picture(background->transform(), "Frame", {40, 40}, {80, 80}, Color{1, 1, 1, 1});
        frame->gameObject()->AddComponent<Button>();
        // Picture is child 0 of the frame and Lock child 1; the locked background test finds the
        // lock by that position.
        Box(frame->transform(), "Picture", {40, 40}, {70, 70});
        Box(frame->transform(), "Lock", {40, 40}, {30, 30});
        backgroundItem->backgroundImage = Ref<Image>(frame);
        backgroundItem->icon =
            Ref<Image>(Picture(background->transform(), "Icon", {40, 40}, {70, 70}, Color{1, 1, 1, 1}));
        background->gameObject()->SetActive(false);

        Image* popup = Picture(root, "LockedPopup", {640, 360}, {1280, 720}, Color{0, 0, 0, 0});
        // Switched off before the popup component is added, so the component does not wake while
        // its text fields are still empty.
        popup->gameObject()->SetActive(false);
        auto* locked = popup->gameObject()->AddComponent<UnlockBackgroundsPopUp>();
        RectTransform* body = Box(popup->transform(), "Body", {640, 360}, {600, 400});
        locked->popUp = Ref<GameObject>(body->gameObject());
        // Each pair holds a pointer to a field of the popup, so although the pair is copied,
        // writing through `field` fills the popup itself.
        for (auto [field, name] :
             {std::pair{&locked->titleText, "Title"}, std::pair{&locked->description, "Description"},
              std::pair{&locked->progress, "Progress"}})
            *field = Ref<Text>(Box(body, name, {300, 200}, {500, 60})->gameObject()->AddComponent<Text>());
        // Starts empty, so its child count is the number of open popups.
        popUpParent_ = Box(root, "Popups", {640, 360}, {1280, 720})->gameObject();

        // Limits of the room.
        leftLimit_ = Box(root, "LeftLimit", {80, 400}, {1, 1})->gameObject();
        // Together the four limits enclose x 80 to 1200 and y 200 to 640. A toy stored at x 2400
        // is thus drawn at 1200, and one stored at y 900 at 640.
        rightLimit_ = Box(root, "RightLimit", {1200, 400}, {1, 1})->gameObject();
        errorLimit_ = Box(root, "UpperLimit", {640, 640}, {1, 1})->gameObject();
        lowerLimit_ = Box(root, "LowerLimit", {640, 200}, {1, 1})->gameObject();

        GameObject* hands = Box(root, "Hands", {640, 360}, {1280, 720})->gameObject();
        GameObject* hand = Box(hands->transform(), "Hand", {0, 0}, {60, 60})->gameObject();
        GameObject* clickOne = Box(hands->transform(), "HandClickOne", {0, 0}, {60, 60})->gameObject();
        GameObject* clickTwo = Box(hands->transform(), "HandClickTwo", {0, 0}, {60, 60})->gameObject();
        GameObject* handleHands = Box(root, "HandleHands", {1180, 200}, {100, 100})->gameObject();
        GameObject* handleHand = Box(handleHands->transform(), "HandleHand", {0, 0}, {60, 60})->gameObject();
        hand->SetActive(false);
        handleHand->SetActive(false);

        // The managers, woken once their references are set.
        GameObject* den = GameObject::Create("Den");
        // Adding a component to an active object would wake it at once, before its references and
        // its neighbours on this object exist. Held inactive, the five managers wake together.
        den->SetActive(false);
        den_ = den->AddComponent<DenManager>();
        den_->toyData = Ref<ToyData>(toys_.get());
        den_->content = Ref<GameObject>(content_);
        den_->mainBackground = Ref<Image>(room_);
        // The same object is the strip manager's onScreenParent and the tutorial's spawnedToys.
        // They must stay one object, or toys placed by one manager would be out of the others'
        // sight.
        den_->emptyParent = Ref<GameObject>(roomToys_);
        den_->backgroundDataManager = Ref<GameObject>(background->gameObject());
        den_->bgContent = Ref<GameObject>(bgContent_);
        den_->popUpParent = Ref<GameObject>(popUpParent_);
        den_->frontbackground = Ref<Image>(Picture(root, "Front", {640, 360}, {1280, 720}, Color{1, 1, 1, 1}));
        den_->frontbackground.Get()->gameObject()->SetActive(false);
        den_->backgroundPopup = Ref<GameObject>(popup->gameObject());
        den_->handle = Ref<Button>(handle_);
        den_->train = Ref<GameObject>(train_);
        den_->Bg = Ref<Image>(panelPicture_);
        // Cells follow the order of boxes_, so box 0 in a test is cell 0 of the den.
        for (GameObject* box : boxes_) den_->trainCells.emplace_back(box);
        den_->destroyPoint = Ref<GameObject>(destroyPoint_);

        layout_ = den->AddComponent<DenDataManager>();
        strip = den->AddComponent<ScrollIndexManager>();
        strip->content = Ref<GameObject>(content_);
        strip->onScreenParent = Ref<GameObject>(roomToys_);
        strip->toyData = Ref<ToyData>(toys_.get());
        strip->toyPrefabData = Ref<GameObject>(itemTemplate_);

        drag_ = den->AddComponent<ToysDragManager>();
        drag_->content = Ref<GameObject>(content_);
        // Despite the field's name this is a separate point in the middle of the canvas, not the
        // destroyPoint_ the train drives to.
        drag_->destroyPoint = Ref<GameObject>(Box(root, "SpawnPoint", {640, 360}, {1, 1})->gameObject());
        drag_->leftLimit = Ref<GameObject>(leftLimit_);
        drag_->rightLimit = Ref<GameObject>(rightLimit_);
        // One object serves as both the error limit and the upper limit, so moving it shifts both.
        drag_->errorLimit = Ref<GameObject>(errorLimit_);
        drag_->upperLimit = Ref<GameObject>(errorLimit_);
        drag_->lowerLimit = Ref<GameObject>(lowerLimit_);
        drag_->toyData = Ref<ToyData>(toys_.get());

        tutorial_ = den->AddComponent<DenTutorialManager>();
        tutorial_->toysContent = Ref<GameObject>(content_);
        tutorial_->handParent = Ref<GameObject>(hands);
        tutorial_->hintOneTargetPosition = Ref<GameObject>(Box(root, "HintTarget", {640, 420}, {1, 1})->gameObject());
        tutorial_->sliderButton = Ref<Button>(arrow_);
        tutorial_->spawnedToys = Ref<GameObject>(roomToys_);
        tutorial_->trainCell = Ref<GameObject>(boxes_[0]);
        tutorial_->trainHandle = Ref<GameObject>(handle_->gameObject());
        tutorial_->handImage = Ref<GameObject>(hand);
        tutorial_->handClickOne = Ref<GameObject>(clickOne);
        tutorial_->handClickTwo = Ref<GameObject>(clickTwo);
        tutorial_->backgroundsButton = Ref<Button>(backgroundsButton_);
        tutorial_->trainHandleHand = Ref<GameObject>(handleHand);
        tutorial_->handleParent = Ref<GameObject>(handleHands);

        GameObject* voices = GameObject::Create("Voices");
        voices->SetActive(false);
        voiceSource_ = voices->AddComponent<AudioSource>();
        sounds_ = voices->AddComponent<MyDenSoundManager>();
        sounds_->soundSource = Ref<AudioSource>(voiceSource_);
        // Makes a three second clip. Its name is what VoiceClip returns, so the names below are
        // the strings the tests compare with.
        auto clip = [](const std::string& name) {
            return Ref<AudioClip>(AudioClip::Create(name, 22050 * 3, 1, 22050));
        };
        sounds_->welcomeToZorlaVO = clip("welcome");
        sounds_->entryLevelSound = {clip("entry")};
        sounds_->dragToyOnScreenVO = clip("drag-a-toy");
        for (int i = 0; i < 5; ++i) sounds_->toysVO.push_back(clip("toys-" + std::to_string(i)));
        // Lists with one entry leave nothing to chance: whichever way an entry is picked, the test
        // knows its name.
        sounds_->trainArrivalSounds = {clip("train-arrives")};
        sounds_->playWhenTrainStopSound = clip("put-toy-on-train");
        sounds_->trainStopUserNotRespondSound = clip("not-responding");
        sounds_->userFirstToyDonationSounds = {clip("first-donation")};
        sounds_->userSecondToyDonationSound = {clip("second-donation")};
        sounds_->userThirdToyDonationSounds = {clip("third-donation")};
        sounds_->trainLeavesEmptySounds = {clip("train-leaves-empty")};

        GameObject* bar = GameObject::Create("StripArrow");
        bar->SetActive(false);
        arrowHandler_ = bar->AddComponent<ScrollAppearanceHandler>();
        arrowHandler_->scrollAppear = Ref<ScrollAppearancrManager>(stripPanel);
        arrowHandler_->panelArrow = Ref<Button>(arrow_);
        arrowHandler_->subBgButton = Ref<Button>(backgroundsButton_);
        // The local height at which the strip rests when hidden, as the strip test checks.
        arrowHandler_->yPosition = -100;

        // The order is deliberate: the voices are awake before the den's managers, and those
        // before the arrow handler, so a later one can use what an earlier one set up.
        voices->SetActive(true);
        den->SetActive(true);
        bar->SetActive(true);
    }

    // The strip's toy indices, in order, with whether each shows.
    std::vector<std::pair<int, bool>> StripItems() const {
        std::vector<std::pair<int, bool>> out;
        for (int i = 0; i < content_->transform()->childCount(); ++i) {
            GameObject* item = content_->transform()->GetChild(i)->gameObject();
            // Reports the item's own active flag, not whether its parents are active, so a toy
            // still counts as shown while the whole strip is hidden.
            out.emplace_back(item->GetComponent<ToyIndexHandler>()->Index, item->activeSelf());
        }
        return out;
    }
    // Finds hidden items too; null means the toy has no item at all. Tests use this to tell a
    // donated toy, which is gone, from a placed one, which is just hidden.
    GameObject* StripItem(int index) const {
        for (int i = 0; i < content_->transform()->childCount(); ++i) {
            GameObject* item = content_->transform()->GetChild(i)->gameObject();
            if (item->GetComponent<ToyIndexHandler>()->Index == index) return item;
        }
        return nullptr;
    }
    // Gives the toys in child order, hidden ones included.
    std::vector<int> RoomToys() const {
        std::vector<int> out;
        for (int i = 0; i < roomToys_->transform()->childCount(); ++i)
            out.push_back(roomToys_->transform()->GetChild(i)->gameObject()->GetComponent<ToyIndexHandler>()->Index);
        return out;
    }
    GameObject* RoomToy(int index) const {
        for (int i = 0; i < roomToys_->transform()->childCount(); ++i) {
            GameObject* toy = roomToys_->transform()->GetChild(i)->gameObject();
            if (toy->GetComponent<ToyIndexHandler>()->Index == index) return toy;
        }
        return nullptr;
    }
    // Works as a pixel position because canvas and render target have the same size; the depth is
    // dropped.
    static Vector2 ScreenPoint(GameObject* object) {
        const Vector3 p = object->transform()->position();
        return {p.x, p.y};
    }
    std::string VoiceClip() const {
        // A clip that has finished or was stopped gives an empty string, so a test has to ask
        // within the clip's three seconds.
        return voiceSource_->clip() && voiceSource_->isPlaying() ? voiceSource_->clip()->name() : "";
    }

    // One finger pressed at `from`, moved to `to` in steps of a frame, released there.
    void DragFinger(Vector2 from, Vector2 to, int steps = 10) {
        // The press gets a frame of its own before the first move, so it is handled as a press on
        // what lies at `from`.
        Input::FeedPointerDown(0, from);
        Frames(1);
        // Counting from 1 makes the last fraction steps / steps = 1, so the finger ends exactly on
        // `to`. With ten steps the first move covers a tenth of the way; with zero there are no
        // moves and the finger is released at `to`.
        for (int i = 1; i <= steps; ++i) {
            Input::FeedPointerMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        Input::FeedPointerUp(0, to);
        // Lets the release be handled before the caller checks the result.
        Frames(1);
    }
    // Press and release fall in different frames at the same point, so there is no movement that
    // could make it a drag.
    void TapFinger(Vector2 at) {
        Input::FeedPointerDown(0, at);
        Frames(1);
        Input::FeedPointerUp(0, at);
        Frames(1);
    }

    // A member and not a local of SetUp, so the folder exists until after TearDown, when the
    // fixture object is destroyed.
    testsupport::TempFolder temp_{"den-scene"};
    TitleDataManager* titleData_ = nullptr;
    std::unique_ptr<ToyData> toys_;
    Image* room_ = nullptr;
    GameObject* placement_ = nullptr;
    GameObject* roomToys_ = nullptr;
    GameObject* train_ = nullptr;
    std::vector<GameObject*> boxes_;
    Image* panelPicture_ = nullptr;
    Button* handle_ = nullptr;
    GameObject* destroyPoint_ = nullptr;
    GameObject* strip_ = nullptr;
    GameObject* content_ = nullptr;
    Button* arrow_ = nullptr;
    Button* backgroundsButton_ = nullptr;
    GameObject* bgContent_ = nullptr;
    GameObject* itemTemplate_ = nullptr;
    GameObject* popUpParent_ = nullptr;
    GameObject* leftLimit_ = nullptr;
    GameObject* rightLimit_ = nullptr;
    GameObject* errorLimit_ = nullptr;
    GameObject* lowerLimit_ = nullptr;
    DenManager* den_ = nullptr;
    DenDataManager* layout_ = nullptr;
    // Differs from strip_ by the underscore alone: this is the manager that fills the strip,
    // strip_ is the panel on screen.
    ScrollIndexManager* strip = nullptr;
    ToysDragManager* drag_ = nullptr;
    DenTutorialManager* tutorial_ = nullptr;
    MyDenSoundManager* sounds_ = nullptr;
    AudioSource* voiceSource_ = nullptr;
    ScrollAppearanceHandler* arrowHandler_ = nullptr;
};

}  // namespace dentest
