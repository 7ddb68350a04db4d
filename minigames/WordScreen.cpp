/*
 * Drives one book page as a chain of delayed calls and callbacks. SetDefaultProperties and then
 * Init fill the page; enabling it starts Enter, which leads through EnterPage and UpdateState to
 * PlayStartingAnim, PlayWordAnims and, with both languages, PlayArabicAnim. Taps and long presses
 * can break into that chain, and the flags isPlayingFeedback_ and isPlayingBothLanguageWords_
 * decide which steps may act meanwhile. OnDisable cancels the pending steps and clears both flags.
 * Callbacks handed to other objects hold a Ref to the page and check it before use, since they may
 * run after the page is gone.
 */
#include "minigames/WordScreen.h"

#include <algorithm>

#include "framework/QXExtensions.h"
#include "minigames/InteractableWord.h"
#include "minigames/LongPressButton.h"
#include "minigames/PermissionsController.h"
#include "minigames/PressAndHoldTutorial.h"
#include "minigames/RecordingUI.h"
#include "minigames/RecordingController.h"
#include "minigames/WordFunController.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/UiSkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace QX::WordFun {

namespace {

// The child's recording of the word, or nullptr.
engine::AudioClip* LoadRecording(const std::string& word) {
    // The clip is returned as soon as GetRecording returns and the lambda writes to a local
    // variable, so this relies on the callback running inside the call. With no controller the
    // static loader is used instead.
    if (const RecordingController* recordings = RecordingController::Instance()) {
        engine::AudioClip* clip = nullptr;
        recordings->GetRecording(word, [&clip](engine::AudioClip* loaded) { clip = loaded; });
        return clip;
    }
    return RecordingController::LoadRecording(word);
}

// The layout group sits on the word's parent. A missing word, parent or component gives nullptr,
// which callers take as nothing to switch.
engine::HorizontalLayoutGroup* RowLayout(const InteractableWord* word) {
    if (!word) return nullptr;
    engine::Transform* row = word->transform()->parent();
    return row ? row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
}

}  // namespace

// Registers the steps that Invoke, InvokeRepeating and CancelInvoke address by name. The static
// local makes this happen once, with the first page built. A new delayed step needs its name here,
// spelled exactly as in the calls, and in the list OnDisable cancels.
WordScreen::WordScreen() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<WordScreen>("PlayStartingAnim", &WordScreen::PlayStartingAnim) &&
        engine::MethodRegistry::Register<WordScreen>("PlayWordAnims", &WordScreen::PlayWordAnims) &&
        engine::MethodRegistry::Register<WordScreen>("PlayArabicAnim", &WordScreen::PlayArabicAnim) &&
        engine::MethodRegistry::Register<WordScreen>("ShowTapAndHoldTutorial", &WordScreen::ShowTapAndHoldTutorial) &&
        engine::MethodRegistry::Register<WordScreen>("OnFinishedFeedback", &WordScreen::OnFinishedFeedback) &&
        engine::MethodRegistry::Register<WordScreen>("EnableInteractables", &WordScreen::EnableInteractables);
    (void)registered;
}

// Covers the public set-up fields only. The word, page index, flags and event tokens are runtime
// state, filled by Init and the page's own steps.
void WordScreen::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("skeleton", skeleton);
    visitor.Field("englishWord", englishWord);
    visitor.Field("arabicWord", arabicWord);
    visitor.Field("pressAndHoldTutorial", pressAndHoldTutorial);
    visitor.Field("spineLongPress", spineLongPress);
    visitor.Field("recordingUI", recordingUI);
    visitor.Field("normalGroup", normalGroup);
    visitor.Field("userRecordingGroup", userRecordingGroup);
    visitor.Field("interactiveClip", interactiveClip);
    visitor.Field("idleAnim", idleAnim);
    visitor.Field("tapAnims", tapAnims);
    visitor.Field("interactiveVolume", interactiveVolume);
    visitor.Field("defaultSpinePos", defaultSpinePos);
}

// Looked up anew on each call and may be null, so callers test the result before using it.
engine::AudioSource* WordScreen::Source() const { return GetComponent<engine::AudioSource>(); }

// ---- set-up by the pager ----

void WordScreen::SetDefaultProperties(engine::Vector2 spinePos, float spineScale, float englishWordScale,
                                      float arabicWordScale, float englishVolume, float arabicVolume,
                                      float newInteractiveVolume) {
    // Runs before Init: Init adds the word's yPosInc to the position set here, so the reverse
    // order would overwrite that offset.
    if (engine::UiSkeletonAnimation* character = skeleton.Get()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(character->transform()))
            rect->SetAnchoredPosition(spinePos);
        character->transform()->SetLocalScale({spineScale, spineScale, spineScale});
    }
    interactiveVolume = newInteractiveVolume;
    if (InteractableWord* english = englishWord.Get()) {
        english->SetScaleAndVolume(englishWordScale, englishVolume);
        // The two words get opposite wobble directions.
        english->SetWobbleDirection(true);
    }
    if (InteractableWord* arabic = arabicWord.Get()) {
        arabic->SetScaleAndVolume(arabicWordScale, arabicVolume);
        arabic->SetWobbleDirection(false);
    }
    // Keeps the book's position without the word's yPosInc, which Init adds to the character only.
    defaultSpinePos = spinePos;
}

void WordScreen::Init(const std::string& word, engine::Sprite* arabicSprite, engine::SkeletonData* spineObj,
                      engine::AudioClip* englishClip, engine::AudioClip* arabicClip, engine::AudioClip* feedbackClip,
                      const std::string& idle, engine::Vector2 spineButtonPos, engine::Vector2 spineButtonSize,
                      float yPosInc, const std::vector<std::string>& taps, int pageIndex) {
    actualWord_ = word;
    myPageIndex_ = pageIndex;
    // Drops the handlers of an earlier Init first; otherwise a second Init would make each tap
    // call the page twice.
    Unsubscribe();
    const engine::Ref<WordScreen> self(this);
    for (InteractableWord* each : {englishWord.Get(), arabicWord.Get()}) {
        if (!each) continue;
        Subscription subscription;
        // The word is stored beside its tokens so that Unsubscribe removes them from the object
        // they came from, even if englishWord or arabicWord points elsewhere by then.
        subscription.word = engine::Ref<InteractableWord>(each);
        subscription.start = each->OnInteractionStart.Add([self](InteractableWord* w) {
            if (WordScreen* page = self.Get()) page->OnInteractionStart(w);
        });
        subscription.end = each->OnInteractionEnd.Add([self](InteractableWord* w) {
            if (WordScreen* page = self.Get()) page->OnInteractionEnd(w);
        });
        wordTokens_.push_back(subscription);
        each->SetObjName(word);
        each->SetPageIndex(pageIndex);
    }
    if (InteractableWord* english = englishWord.Get()) {
        english->SetText(word);
        english->SetAudioClip(englishClip);
    }
    if (InteractableWord* arabic = arabicWord.Get()) {
        arabic->SetSprite(arabicSprite);
        arabic->SetAudioClip(arabicClip);
    }
    // Set before the character is built, because PlayIdleAnim below reads idleAnim and does
    // nothing while it is empty.
    idleAnim = idle;
    tapAnims = taps;
    if (engine::UiSkeletonAnimation* character = skeleton.Get()) {
        // The order matters: the old state is cleared, the new rig assigned and then initialized,
        // and only after that can the idle animation start, since PlayIdleAnim needs a valid
        // character.
        character->Clear();
        character->SetSkeletonData(spineObj);
        character->Initialize(true);
        PlayIdleAnim();
    }
    interactiveClip = engine::Ref<engine::AudioClip>(feedbackClip);
    gameObject()->SetName(word);

    engine::UiSkeletonAnimation* character = skeleton.Get();
    if (character) {
        if (auto* hitArea = character->GetComponentInChildren<engine::Button>(true)) {
            if (auto* rect = dynamic_cast<engine::RectTransform*>(hitArea->transform())) {
                rect->SetAnchoredPosition(spineButtonPos);
                rect->SetSizeDelta(spineButtonSize);
            }
            if (auto* image = hitArea->GetComponent<engine::Image>()) {
                engine::Color clear = image->color();
                // Only the alpha changes, so the tap area is invisible but its object stays active
                // and keeps its colour.
                clear.a = 0.0f;
                image->SetColor(clear);
            }
        }
    }
    if (PressAndHoldTutorial* hand = pressAndHoldTutorial.Get())
        hand->SetDefaultPos(spineButtonPos.x, spineButtonPos.y - 150.0f, 0.0f);

    if (LongPressButton* press = spineLongPress.Get()) {
        // Remembers which button holds the three tokens, so that Unsubscribe doesn't depend on
        // spineLongPress staying the same.
        subscribedPress_ = spineLongPress;
        longToken_ = press->OnLongPressed.Add([self] {
            if (WordScreen* page = self.Get()) page->OnLongPressedSpine();
        });
        shortToken_ = press->OnShortPressed.Add([self] {
            if (WordScreen* page = self.Get()) page->OnSpineButtonPressed();
        });
        pressStartToken_ = press->OnPressStart.Add([self] {
            if (WordScreen* page = self.Get()) page->OnSpineButtonPressStart();
        });
    }
    if (character) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(character->transform())) {
            engine::Vector2 position = rect->anchoredPosition();
            // Added to the current position, not to a stored base: from y = -63 an increment of 20
            // gives -43. A second Init without SetDefaultProperties in between would add it again
            // and give -23.
            position.y += yPosInc;
            rect->SetAnchoredPosition(position);
        }
    }
}

// Hides the word whose language isn't chosen. With no controller the language counts as All, so
// both words show.
void WordScreen::UpdateSelectedLanguage() {
    const WordFunController* controller = WordFunController::Instance();
    const SelectedLanguage language = controller ? controller->LanguageSelected : SelectedLanguage::All;
    if (InteractableWord* arabic = arabicWord.Get())
        arabic->gameObject()->SetActive(language == SelectedLanguage::All || language == SelectedLanguage::Arabic);
    if (InteractableWord* english = englishWord.Get()) {
        english->gameObject()->SetActive(language == SelectedLanguage::All || language == SelectedLanguage::English);
        // Switching a word on or off can change what the row holds, so its layout is recomputed at
        // once instead of waiting for a later pass.
        if (auto* row = dynamic_cast<engine::RectTransform*>(english->transform()->parent()))
            QXExtensions::ForceUpdateHorizontalLayout(row);
    }
}

// Judged by whether the panel is visible in the hierarchy, so a panel that is active under an
// inactive parent doesn't count as recording.
bool WordScreen::IsRecording() const {
    const RecordingUI* panel = recordingUI.Get();
    return panel && panel->gameObject()->activeInHierarchy();
}

// Never interrupts: a clip asked for while another one plays is dropped, not queued. Callers get
// no sign of this and time their next step by the clip's length either way.
void WordScreen::PlayAudioClip(engine::AudioClip* clip, float volume, engine::AudioMixerGroup* group) {
    if (SkippedByReplay()) return;
    engine::AudioSource* source = Source();
    if (!clip || !source || source->isPlaying() || !gameObject()->activeInHierarchy()) return;
    source->SetOutputAudioMixerGroup(group);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->SetLoop(false);
    source->Play();
}

// Loops on track 0, the same track as the tap animation, so each replaces the other there.
void WordScreen::PlayIdleAnim() {
    engine::UiSkeletonAnimation* character = skeleton.Get();
    if (character && character->valid() && !idleAnim.empty())
        character->animationState().SetAnimation(0, idleAnim, true);
}

// True for a page the replay scroll merely passes. With TargetPageIndex 2, page 5 is skipped and
// page 2 is not; once IsScrollingOnReplay is false no page is.
bool WordScreen::SkippedByReplay() const {
    const WordFunController* controller = WordFunController::Instance();
    return controller && controller->IsScrollingOnReplay && controller->TargetPageIndex != myPageIndex_;
}

// ---- entering and leaving ----

void WordScreen::OnEnable() {
    // Undoes the switch-off in OnDisable.
    if (LongPressButton* press = spineLongPress.Get()) press->SetEnabled(true);
    StartCoroutine(Enter());
}

// OnDisable stops this coroutine, so a page left again within the three frames never reaches
// EnterPage and plays nothing.
engine::Routine WordScreen::Enter() {
    for (int i = 0; i < kSetUpFrames; ++i) co_await engine::NextFrame{};
    EnterPage();
}

void WordScreen::EnterPage() {
    // The layout has to be on while the words are shown or hidden for the chosen language;
    // DisableRowLayoutLater turns it off again three frames later.
    SetRowLayoutEnabled(true);
    // Starts each visit from a clean state. hasLongPressed_ is deliberately absent here: once set,
    // it holds for as long as this page object lives.
    isPlayingBothLanguageWords_ = false;
    isPlayingFeedback_ = false;
    playTapAndHoldTutorial_ = false;
    if (engine::AudioSource* source = Source()) {
        // Reverses the mute and disable from OnDisable, without which the page would stay silent
        // on a second visit.
        source->SetEnabled(true);
        source->SetMute(false);
    }
    // Started before the replay check, so a page that is only scrolled past also gets its row
    // layout switched off.
    if (RowLayout(englishWord.Get())) StartCoroutine(DisableRowLayoutLater());
    if (SkippedByReplay()) return;
    PlayIdleAnim();
    // The flag is static and so shared by the pages. It is used up only when the permission is
    // there: if page 0 is entered without it and page 1 with it, page 1 gets the tutorial.
    if (canShowTapAndHoldTutorial && PermissionsController::HasMicPermissions()) {
        canShowTapAndHoldTutorial = false;
        playTapAndHoldTutorial_ = true;
    }
    UpdateState();
}

engine::Routine WordScreen::DisableRowLayoutLater() {
    for (int i = 0; i < kSetUpFrames; ++i) co_await engine::NextFrame{};
    SetRowLayoutEnabled(false);
}

void WordScreen::SetRowLayoutEnabled(bool enabled) {
    if (engine::HorizontalLayoutGroup* layout = RowLayout(englishWord.Get())) layout->SetEnabled(enabled);
}

// Locks both words until the entry sequence, or feedback that replaces it, unlocks them.
void WordScreen::UpdateState() {
    UpdateSelectedLanguage();
    for (InteractableWord* word : {englishWord.Get(), arabicWord.Get()}) {
        if (!word) continue;
        word->StopWiggle();
        word->EnableInteraction(false);
    }
    // Cancelling first leaves at most one pending start, even if this runs twice within the delay.
    CancelInvoke("PlayStartingAnim");
    Invoke("PlayStartingAnim", kStartingAnimDelaySeconds);
}

void WordScreen::OnDisable() {
    // Ends the waits in Enter, DisableRowLayoutLater and CheckForQueuedWords, so none of them can
    // act on a page that has been left.
    StopAllCoroutines();
    // The handle now refers to a stopped coroutine; clearing it keeps OnFinishedFeedback from
    // stopping it again.
    queuedRoutine_.reset();
    SetRowLayoutEnabled(true);
    // Must name each step that is ever scheduled. One left out could still fire after the child
    // has moved on to another page.
    for (const char* step : {"PlayStartingAnim", "PlayWordAnims", "ShowTapAndHoldTutorial", "PlayArabicAnim",
                             "OnFinishedFeedback", "EnableInteractables"})
        CancelInvoke(step);
    isPlayingFeedback_ = false;
    isPlayingBothLanguageWords_ = false;
    if (skeleton.Get()) PlayIdleAnim();
    if (engine::AudioSource* source = Source()) {
        source->Stop();
        source->SetMute(true);
        source->SetEnabled(false);
    }
    // The page's objects stay active in the pager, so its parts are quieted here.
    for (InteractableWord* word : {englishWord.Get(), arabicWord.Get()}) {
        if (!word) continue;
        word->StopWiggle();
        word->StopAnimations();
        // Forgets taps queued during feedback; otherwise they would be replayed after the next
        // feedback on this page.
        word->ResetQueuedTime();
    }
    if (RecordingUI* panel = recordingUI.Get(); panel && panel->gameObject()->activeSelf()) panel->Hide();
    if (LongPressButton* press = spineLongPress.Get()) press->SetEnabled(false);
    if (PressAndHoldTutorial* hand = pressAndHoldTutorial.Get()) hand->gameObject()->SetActive(false);
}

// Can be called repeatedly: the list and the button reference are emptied at the end, so a second
// call finds nothing to remove. Words or buttons that are already gone are skipped.
void WordScreen::Unsubscribe() {
    for (const Subscription& subscription : wordTokens_) {
        if (InteractableWord* word = subscription.word.Get()) {
            word->OnInteractionStart.Remove(subscription.start);
            word->OnInteractionEnd.Remove(subscription.end);
        }
    }
    wordTokens_.clear();
    if (LongPressButton* press = subscribedPress_.Get()) {
        press->OnLongPressed.Remove(longToken_);
        press->OnShortPressed.Remove(shortToken_);
        press->OnPressStart.Remove(pressStartToken_);
    }
    subscribedPress_ = {};
}

void WordScreen::OnDestroy() { Unsubscribe(); }

// ---- the entry sequence ----

void WordScreen::PlayStartingAnim() {
    // Feedback from an early tap on the character replaces the entry sequence, which isn't
    // scheduled again. The words are then released through OnFinishedFeedback.
    if (isPlayingFeedback_) return;
    engine::AudioClip* recording = LoadRecording(actualWord_);
    if (!recording) {
        PlayWordAnims();
        return;
    }
    PlayAudioClip(recording, interactiveVolume, userRecordingGroup.Get());
    CancelInvoke("PlayWordAnims");
    // The wait counts from now: a recording of 2 s makes the words start after 2.5 s.
    Invoke("PlayWordAnims", recording->length() + kAfterRecordingSeconds);
}

// Follows the language as it is when the step runs, not as it was on entry. It ends either in the
// single word's callback or in PlayArabicAnim, and both unlock the words and schedule the
// tutorial.
void WordScreen::PlayWordAnims() {
    if (isPlayingFeedback_) return;
    const WordFunController* controller = WordFunController::Instance();
    const SelectedLanguage language = controller ? controller->LanguageSelected : SelectedLanguage::All;
    const engine::Ref<WordScreen> self(this);
    InteractableWord* english = englishWord.Get();
    InteractableWord* arabic = arabicWord.Get();
    if (language == SelectedLanguage::Arabic || language == SelectedLanguage::English) {
        isPlayingBothLanguageWords_ = false;
        InteractableWord* word = language == SelectedLanguage::Arabic ? arabic : english;
        if (!word) return;
        // Only the word that is shown gets unlocked. The word and the page are checked separately,
        // as either may be gone when the animation ends.
        word->PlayStartingAnim([self, ref = engine::Ref<InteractableWord>(word)] {
            if (InteractableWord* alive = ref.Get()) alive->EnableInteraction(true);
            if (WordScreen* page = self.Get()) page->ScheduleTapAndHoldTutorial();
        });
        return;
    }
    // While this is set, OnInteractionEnd leaves the other word locked, so the end of the English
    // animation can't unlock the Arabic word before its turn.
    isPlayingBothLanguageWords_ = true;
    // Without an English word there is no animation to wait for, so the Arabic step runs at once
    // and its callback still finishes the sequence.
    if (!english) {
        PlayArabicAnim();
        return;
    }
    english->PlayStartingAnim([self] {
        WordScreen* page = self.Get();
        if (!page) return;
        page->CancelInvoke("PlayArabicAnim");
        page->Invoke("PlayArabicAnim", kArabicDelaySeconds);
    });
}

void WordScreen::PlayArabicAnim() {
    const engine::Ref<WordScreen> self(this);
    // Shared by both branches below, so the words are unlocked and the flag is cleared even on a
    // page without an Arabic word.
    auto done = [self] {
        WordScreen* page = self.Get();
        if (!page) return;
        page->EnableInteractables();
        page->isPlayingBothLanguageWords_ = false;
        page->ScheduleTapAndHoldTutorial();
    };
    if (InteractableWord* arabic = arabicWord.Get())
        arabic->PlayStartingAnim(done);
    else
        done();
}

// Clearing the flag first means one visit starts at most one repeating call. The tries then come
// 0.75 s, 10.75 s, 20.75 s and so on after the words finish.
void WordScreen::ScheduleTapAndHoldTutorial() {
    if (!playTapAndHoldTutorial_) return;
    playTapAndHoldTutorial_ = false;
    InvokeRepeating("ShowTapAndHoldTutorial", kTutorialDelaySeconds, kTutorialEverySeconds);
}

void WordScreen::ShowTapAndHoldTutorial() {
    const LongPressButton* press = spineLongPress.Get();
    // A try that falls in a busy moment is dropped, not postponed; the next one comes with the
    // following repeat, 10 s later.
    if ((press && press->IsHoldingTouch()) || hasLongPressed_ || isPlayingFeedback_ || AnyWordBusy()) return;
    if (PressAndHoldTutorial* hand = pressAndHoldTutorial.Get()) {
        if (hand->gameObject()->activeSelf())
            hand->PlayTutorial();
        else
            hand->gameObject()->SetActive(true);
    }
}

void WordScreen::EnableInteractables() {
    for (InteractableWord* word : {englishWord.Get(), arabicWord.Get()}) {
        if (word) word->EnableInteraction(true);
    }
}

// ---- the two words together ----

bool WordScreen::AnyWordBusy() const {
    const InteractableWord* english = englishWord.Get();
    const InteractableWord* arabic = arabicWord.Get();
    return (english && english->IfAlreadyInteracting()) || (arabic && arabic->IfAlreadyInteracting());
}

// Gives nullptr when a single language is chosen, so the interaction handlers never lock or unlock
// the hidden word. With All, or with no controller, the two words are each other's partner.
InteractableWord* WordScreen::OtherWord(const InteractableWord* word) const {
    const WordFunController* controller = WordFunController::Instance();
    if (controller && controller->LanguageSelected != SelectedLanguage::All) return nullptr;
    return word == englishWord.Get() ? arabicWord.Get() : englishWord.Get();
}

// Together with OnInteractionEnd this lets one word at a time respond: a tap on the English word
// locks the Arabic one until the English word is done.
void WordScreen::OnInteractionStart(InteractableWord* word) {
    if (InteractableWord* other = OtherWord(word)) other->EnableInteraction(false);
}

void WordScreen::OnInteractionEnd(InteractableWord* word) {
    // During the entry sequence the unlocking is left to PlayArabicAnim's callback.
    if (isPlayingBothLanguageWords_) return;
    if (InteractableWord* other = OtherWord(word)) other->EnableInteraction(true);
}

// ---- the character ----

void WordScreen::OnSpineButtonPressed() {
    if (isPlayingFeedback_ || AnyWordBusy()) return;
    // Set before anything plays; from here on further taps on the character, the entry steps and
    // the tutorial hand are held back until OnFinishedFeedback.
    isPlayingFeedback_ = true;
    engine::AudioClip* recording = LoadRecording(actualWord_);
    float soundLength = 0.0f;
    if (recording) {
        // Played at full volume here, whereas the entry sequence and the playback after recording
        // use interactiveVolume.
        PlayAudioClip(recording, 1.0f, userRecordingGroup.Get());
        soundLength = recording->length();
    } else if (engine::AudioClip* tap = interactiveClip.Get()) {
        PlayAudioClip(tap, interactiveVolume, normalGroup.Get());
        soundLength = tap->length();
    }
    float animationLength = 0.0f;
    engine::UiSkeletonAnimation* character = skeleton.Get();
    if (character && character->valid() && !tapAnims.empty()) {
        const std::string& name =
            tapAnims[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tapAnims.size())))];
        // Not looped, so the entry's start and end give the length of one run. Without a usable
        // character or tap animation the length stays 0 and the sound alone sets the time.
        if (engine::TrackEntry* entry = character->animationState().SetAnimation(0, name, false))
            animationLength = entry->animationEnd - entry->animationStart;
    }
    CancelInvoke("OnFinishedFeedback");
    // Waits for the longer of the two: a 1.2 s sound with a 2 s animation ends after 2 s. With
    // neither, the delay is 0 and the feedback ends right away.
    Invoke("OnFinishedFeedback", std::max(soundLength, animationLength));
    if (!recording) {
        for (InteractableWord* word : {englishWord.Get(), arabicWord.Get()}) {
            if (word) word->StopWiggle();
        }
    }
}

// Hides the hand as soon as the character is touched, before it is known whether the press will be
// short or long.
void WordScreen::OnSpineButtonPressStart() {
    if (PressAndHoldTutorial* hand = pressAndHoldTutorial.Get()) hand->gameObject()->SetActive(false);
}

void WordScreen::OnFinishedFeedback() {
    // Cleared before the queue is replayed, so the page no longer counts as playing feedback when
    // the queued words are pressed.
    isPlayingFeedback_ = false;
    PlayIdleAnim();
    // An earlier replay may still be waiting between two words; stopping it keeps two replays from
    // pressing words side by side.
    if (queuedRoutine_) StopCoroutine(queuedRoutine_);
    queuedRoutine_ = StartCoroutine(CheckForQueuedWords());
}

engine::Routine WordScreen::CheckForQueuedWords() {
    std::vector<QueuedTapData> queued;
    for (InteractableWord* word : {englishWord.Get(), arabicWord.Get()}) {
        // A QueuedTime of -1 means that the word wasn't tapped during the feedback.
        if (word && word->QueuedTime != -1.0f) queued.push_back({word->QueuedTime, word});
    }
    if (queued.empty()) {
        EnableInteractables();
        co_return;
    }
    // Earlier taps go first: English at 12.4 and Arabic at 11.9 replays Arabic at once and English
    // 1.5 s later. Equal times keep English first, because the sort is stable.
    std::stable_sort(queued.begin(), queued.end(),
                     [](const QueuedTapData& a, const QueuedTapData& b) { return a.time < b.time; });
    // The loop below suspends between words, and a word may be destroyed meanwhile. Refs can be
    // checked after each wait, while the raw pointers in queued could not.
    std::vector<engine::Ref<InteractableWord>> order;
    for (const QueuedTapData& entry : queued) order.emplace_back(entry.word);
    for (const engine::Ref<InteractableWord>& ref : order) {
        if (InteractableWord* word = ref.Get()) {
            word->OnButtonPressed();
            // Reset after the press, so a queue time set during the press is cleared too and the
            // word isn't replayed twice.
            word->ResetQueuedTime();
        }
        co_await engine::WaitForSeconds(kQueuedTapGapSeconds);
    }
}

// CancelInvoke stops a tutorial that is already repeating; hasLongPressed_ covers a long press
// made before the tutorial was scheduled, by making each later try return early.
void WordScreen::OnLongPressedSpine() {
    CancelInvoke("ShowTapAndHoldTutorial");
    if (PermissionsController::HasMicPermissions()) StartMicRecording();
    hasLongPressed_ = true;
}

void WordScreen::StartMicRecording() {
    RecordingUI* panel = recordingUI.Get();
    if (!panel) {
        engine::Debug::LogWarning("WordFun: the page '" + actualWord_ + "' has no recording panel");
        return;
    }
    const engine::Ref<WordScreen> self(this);
    // Cleared by hand, because the entry sequence is cut short here and its last callback may not
    // come to do it. Left set, it would keep OnInteractionEnd from unlocking the other word.
    isPlayingBothLanguageWords_ = false;
    for (InteractableWord* word : {englishWord.Get(), arabicWord.Get()}) {
        if (word) word->StopAnimations();
    }
    panel->StartRecording(actualWord_, [self](bool hasValidRecording) {
        WordScreen* page = self.Get();
        if (!page) return;
        // The recording is loaded afresh by word. If the panel reports none, or loading fails, the
        // words are unlocked at once.
        engine::AudioClip* recording = hasValidRecording ? LoadRecording(page->actualWord_) : nullptr;
        if (!recording) {
            page->EnableInteractables();
            return;
        }
        page->PlayAudioClip(recording, page->interactiveVolume, page->userRecordingGroup.Get());
        page->CancelInvoke("EnableInteractables");
        // Keeps the words locked during the playback: a 3 s recording unlocks them after 3 s.
        // Cancelling first leaves a single pending unlock.
        page->Invoke("EnableInteractables", recording->length());
    });
}

}  // namespace QX::WordFun
