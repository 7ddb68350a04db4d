/*
 * Drives one mpv instance and its software render context through the states Idle, Loading,
 * Prepared and Failed, and copies each new picture into a texture. The controls mostly set flags;
 * Tick, run through mpv's frame callback, finishes loading, raises started, moves the time on and
 * uploads the picture. mpv events mainly record what happened, for Tick and the stepped waits to
 * read. In stepped mode the time leads and mpv is brought to it by blocking waits; in free mode
 * mpv leads and the time follows. Prepare must reset the per-file flags before a load, and Release
 * must free the render context before the mpv instance.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <mpv/client.h>
#include <mpv/render.h>

#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

// Hang guards for the stepped mode, in waits of kWaitSeconds each (counted, not timed, so no clock is
// read): generous, since a loaded machine decodes slowly, but a dead mpv must not hang the frame.
constexpr double kWaitSeconds = 0.05;
constexpr int kLoadGuard = 400;  // ~20 s: a loopback URL on a busy machine
// 200 waits of 0.05 s are about 10 s of silence; the 100 for a frame step are about 5 s.
constexpr int kSeekGuard = 200;
constexpr int kStepGuard = 100;
// Targets further ahead than this are reached by one exact seek instead of frame steps.
constexpr double kMaxStepAhead = 0.5;
// Slack for times that are sums of frame deltas: at 25 fps a target of 0.03999 still counts as
// having reached the frame at 0.04.
constexpr double kEpsilon = 1e-4;

}  // namespace

VideoPlayer::VideoPlayer() { OptOutOfFrameCalls(); }

VideoPlayer::~VideoPlayer() { Release(); }

// Setting the same url again does not interrupt playback. A new one is only stored after the old
// file is unloaded; nothing opens until Prepare or Play.
void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
}

// Infinities and NaN become full volume, because clamp alone would let NaN through. Without an mpv
// instance the value is just kept, and Open applies it.
void VideoPlayer::SetVolume(float volume) {
    volume_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
    if (mpv_) mpv_->SetVolume(volume_);
}

// Takes effect at the next Prepare, which hands it to mpv, and at the next loop; the current
// position does not move.
void VideoPlayer::SetStartTime(double seconds) { startTime_ = std::max(0.0, std::isfinite(seconds) ? seconds : 0.0); }

void VideoPlayer::SetTargetTexture(Texture* texture) {
    targetTexture_ = Ref<Texture>(texture);
    // The last rendered picture is still in the buffer, so marking it dirty fills the new target
    // even while playback is paused.
    if (texture && videoWidth_ > 0) textureDirty_ = true;
}

Texture* VideoPlayer::texture() const {
    if (Texture* target = targetTexture_.Get()) return target;
    return ownTexture_.Get();
}

// Rounded, since length times rate is seldom whole: 10 s at 29.97 fps gives 299.7, so 300 frames.
std::int64_t VideoPlayer::frameCount() const {
    if (frameRate_ <= 0.0) return 0;
    return std::llround(length_ * frameRate_);
}

// Counts from the picture actually rendered, not from time(), which in stepped mode can lie
// between two frames.
std::int64_t VideoPlayer::frame() const {
    if (frameRate_ <= 0.0 || shownTime_ < 0.0) return 0;
    return std::llround(shownTime_ * frameRate_);
}

// ---- life cycle ----

void VideoPlayer::OnEnable() {
    if (playOnAwake_ && !url_.empty()) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() { Release(); }

void VideoPlayer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("url", url_);
    v.Field("playOnAwake", playOnAwake_);
    v.Field("isLooping", isLooping_);
    v.Field("volume", volume_);
    v.Field("startTime", startTime_);
    v.Field("endTime", endTime_);
    v.Field("targetTexture", targetTexture_);
    // Reading writes the members directly, so the values pass through their setters once more to
    // be brought into range.
    if (v.IsReading()) {
        SetVolume(volume_);
        SetStartTime(startTime_);
    }
}

// ---- controls ----

void VideoPlayer::Prepare() {
    // Failed is let through, so calling Prepare again after an error is a retry.
    if (state_ == State::Loading || state_ == State::Prepared) return;
    if (url_.empty()) {
        Fail("no url is set");
        return;
    }
    // The mpv instance is kept from one file to the next, and with it the clock mode chosen in
    // Open, until Release.
    if (!mpv_ && !Open()) return;
    // All of this must be cleared before Load: a leftover fileLoaded_ or picture count would let
    // the new file pass as prepared with the old picture.
    fileLoaded_ = seekPending_ = restartSeen_ = eofSeen_ = false;
    shownTime_ = -1.0;
    length_ = frameRate_ = 0.0;
    framesRendered_ = 0;
    time_ = startTime_;
    // Opened paused on the first picture (at startTime); Play lets it go.
    mpv_->SetOption("pause", "yes");
    mpv_->SetOption("start", std::to_string(startTime_));
    mpv_->Load(url_);
    state_ = State::Loading;
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(fmt::format("VideoPlayer '{}': Play on an inactive or disabled player is ignored", name()));
        return;
    }
    // The started event is left to the next Tick; startedPending_ alone is enough for NeedsFrame
    // to ask for that frame.
    if (state_ == State::Prepared) {
        if (playing_) return;
        playing_ = true;
        startedPending_ = true;
        if (clock_ == MpvClock::Free) mpv_->SetPaused(false);
        return;
    }
    // Set before Prepare, because a failure in there clears it again. If the file is already
    // loading, Prepare returns at once and this flag makes FinishPreparing start playback.
    playWhenPrepared_ = true;
    if (state_ == State::Failed) state_ = State::Idle;  // a new attempt
    Prepare();
}

// While the file is loading this only cancels the automatic start; loading goes on. A Play
// followed by Pause before the next Tick raises no started event.
void VideoPlayer::Pause() {
    playWhenPrepared_ = false;
    if (!playing_) return;
    playing_ = false;
    startedPending_ = false;
    if (clock_ == MpvClock::Free && mpv_) mpv_->SetPaused(true);
}

void VideoPlayer::Stop() {
    playing_ = playWhenPrepared_ = startedPending_ = false;
    if (mpv_ && (state_ == State::Loading || state_ == State::Prepared)) mpv_->Unload();
    // Failed is kept, so the failure stays recorded until Prepare or Play tries again.
    if (state_ != State::Failed) state_ = State::Idle;
    time_ = startTime_;
}

void VideoPlayer::Seek(double seconds) {
    if (!std::isfinite(seconds)) return;
    seconds = std::max(0.0, seconds);
    if (length_ > 0.0) seconds = std::min(seconds, length_);
    time_ = seconds;
    if (state_ != State::Prepared) return;
    // An end seen before the seek must not finish playback at the new position.
    eofSeen_ = false;
    if (clock_ == MpvClock::Stepped) {
        SeekAndWait(seconds);
        UploadFrame();
    } else {
        // Until mpv reports the restart, FollowFree leaves time_ alone; otherwise the old position
        // would overwrite the target.
        seekPending_ = true;
        mpv_->SeekExact(seconds);
    }
}

void VideoPlayer::StepForward() {
    if (state_ != State::Prepared) return;
    Pause();
    if (clock_ == MpvClock::Stepped) {
        if (StepAndWait()) time_ = shownTime_;
        UploadFrame();
    } else {
        mpv_->FrameStep();
    }
}

// ---- mpv ----

bool VideoPlayer::Open() {
    clock_ = MpvPlayer::CurrentClockMode();
    MpvPlayer::Options options;
    options.video = true;
    options.audio = clock_ == MpvClock::Free;
    options.clock = clock_;
    options.keepOpen = true;  // hold the last frame; the end is seen through eof-reached
    options.name = name();
    auto created = MpvPlayer::Create(options);
    if (!created.ok()) {
        Fail(created.error());
        return false;
    }
    mpv_ = std::move(created).value();

    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    // Both members are cleared on failure, so Release has no context to free and the next Prepare
    // opens a new instance.
    if (mpv_render_context_create(&render_, mpv_->handle(), params) < 0) {
        render_ = nullptr;
        mpv_.reset();
        Fail("libmpv has no software renderer");
        return false;
    }
    // mpv may call this from its own thread, so it only sets the atomic flag and signals;
    // rendering happens later in RenderIfReady. The flag is set first, so a waiter woken by the
    // signal finds it.
    mpv_render_context_set_update_callback(
        render_,
        [](void* self) {
            auto* player = static_cast<VideoPlayer*>(self);
            player->frameReady_ = true;
            player->mpv_->Signal();
        },
        this);
    mpv_->Observe("eof-reached");
    mpv_->SetVolume(volume_);
    mpv_->SetEventHandler([this](const MpvEvent& event) { OnMpvEvent(event); });
    mpv_->SetFrameCallback([this] { Tick(); }, [this] { return NeedsFrame(); });
    return true;
}

// Runs from both OnDestroy and the destructor; the second run finds nothing left to free. The
// callback is detached first because it uses mpv_, and libmpv requires the render context to be
// freed before its handle is destroyed.
void VideoPlayer::Release() {
    if (render_) {
        mpv_render_context_set_update_callback(render_, nullptr, nullptr);
        mpv_render_context_free(render_);
        render_ = nullptr;
    }
    mpv_.reset();
    state_ = State::Idle;
    playing_ = playWhenPrepared_ = startedPending_ = false;
    if (Texture* own = ownTexture_.Get()) Object::Destroy(own);
    ownTexture_.Reset();
}

// State and flags are settled before the event is raised, so a handler sees the player as failed
// and may call Play for another attempt.
void VideoPlayer::Fail(const std::string& why) {
    state_ = State::Failed;
    playing_ = playWhenPrepared_ = startedPending_ = false;
    Debug::LogError(fmt::format("VideoPlayer '{}': cannot play '{}': {}", name(), url_, why));
    errorReceived.Invoke(this, why);
}

void VideoPlayer::OnMpvEvent(const MpvEvent& event) {
    switch (event.kind) {
        case MpvEvent::Kind::FileLoaded:
            // A late load message after Stop finds the state Idle and is dropped.
            if (state_ != State::Loading) break;
            fileLoaded_ = true;
            length_ = mpv_->GetDouble("duration").value_or(0.0);
            frameRate_ = mpv_->GetDouble("container-fps").value_or(0.0);
            if (frameRate_ <= 0.0) frameRate_ = mpv_->GetDouble("estimated-vf-fps").value_or(0.0);
            break;
        case MpvEvent::Kind::PlaybackRestart:
            restartSeen_ = true;
            seekPending_ = false;
            break;
        case MpvEvent::Kind::PropertyChanged:
            // Only a true value is recorded. Clearing eofSeen_ is left to whatever moves playback
            // away from the end: Prepare, a seek or a loop.
            if (event.text == "eof-reached" && mpv_->GetFlag("eof-reached").value_or(false)) eofSeen_ = true;
            break;
        case MpvEvent::Kind::EndOfFile: eofSeen_ = true; break;
        case MpvEvent::Kind::Error:
            // Errors arriving when nothing is open, or after a failure was already reported, are
            // dropped.
            if (state_ == State::Loading || state_ == State::Prepared) Fail(event.text);
            break;
    }
}

bool VideoPlayer::NeedsFrame() const {
    return state_ == State::Loading || playing_ || startedPending_ || textureDirty_;
}

void VideoPlayer::Tick() {
    TickPlayback();
    UploadFrame();
}

// A file that becomes prepared here goes straight on to the started step, so prepareCompleted and
// started can come in the same Tick.
void VideoPlayer::TickPlayback() {
    if (state_ == State::Loading) {
        if (clock_ == MpvClock::Stepped) {
            WaitUntil([&] { return state_ != State::Loading || (fileLoaded_ && framesRendered_ > 0 && restartSeen_); },
                      kLoadGuard, "opening");
        } else {
            RenderIfReady();
        }
        if (state_ == State::Loading && fileLoaded_ && framesRendered_ > 0) FinishPreparing();
        if (state_ != State::Prepared) return;  // still loading, or it failed
    }
    if (state_ != State::Prepared) return;

    // The frame that raises started does not move the time, so playback begins exactly at time_
    // and the first delta is added one frame later.
    if (startedPending_) {
        startedPending_ = false;
        started.Invoke(this);
        if (!playing_) return;  // a handler paused or stopped it
    } else if (playing_) {
        if (clock_ == MpvClock::Stepped)
            AdvanceStepped();
        else
            FollowFree();
    }
    if (clock_ == MpvClock::Free) RenderIfReady();
}

void VideoPlayer::FinishPreparing() {
    state_ = State::Prepared;
    // In free mode the time is the later of the two: with startTime 2.0 and a first picture at
    // 2.04 it is 2.04. Stepped mode starts exactly at startTime, so its duration does not depend
    // on where the frames fall.
    time_ = std::max(startTime_, shownTime_ >= 0.0 ? shownTime_ : startTime_);
    if (clock_ == MpvClock::Stepped) time_ = startTime_;
    // Uploaded before the event, so a prepareCompleted handler already finds the picture in
    // texture(). The handler may also stop the player, hence the state check after it.
    UploadFrame();
    prepareCompleted.Invoke(this);
    if (state_ == State::Prepared && playWhenPrepared_) {
        playWhenPrepared_ = false;
        playing_ = true;
        startedPending_ = true;
        if (clock_ == MpvClock::Free) mpv_->SetPaused(false);
    }
}

// With a length of 10, an endTime of 4 gives 4, while 12 or 0 gives 10. A result of 0 means that
// no end is known.
double VideoPlayer::EndSeconds() const {
    if (endTime_ > 0.0 && (length_ <= 0.0 || endTime_ < length_)) return endTime_;
    return length_;
}

void VideoPlayer::AdvanceStepped() {
    time_ += Time::unscaledDeltaTime();
    const double end = EndSeconds();
    if (end > 0.0 && time_ >= end - kEpsilon) {
        const double over = time_ - end;
        ReachedEnd();
        // Playback is over if the player does not loop or if a loopPointReached handler paused or
        // stopped it.
        if (!playing_ || state_ != State::Prepared) return;
        // Looping: go on from the start by what overshot the end.
        const double span = std::max(end - startTime_, kEpsilon);
        // With start 2 and end 10, a time of 10.03 goes on at 2.03. The remainder keeps a delta
        // longer than the whole span inside it: 9 over a span of 8 gives 3.
        time_ = startTime_ + std::fmod(std::max(over, 0.0), span);
        SeekAndWait(time_);
        return;
    }
    SyncTo(time_);
}

void VideoPlayer::FollowFree() {
    if (!seekPending_)
        if (auto position = mpv_->GetDouble("time-pos")) time_ = *position;
    const double end = EndSeconds();
    // The natural end comes from mpv's own end flag; the time is compared only when endTime is
    // set.
    const bool atEnd = eofSeen_ || (endTime_ > 0.0 && time_ >= end - kEpsilon);
    if (!atEnd) return;
    eofSeen_ = false;
    ReachedEnd();
    if (playing_ && state_ == State::Prepared) {
        time_ = startTime_;
        seekPending_ = true;
        mpv_->SeekExact(startTime_);
        // With keep-open mpv pauses itself at the end of the file, so a loop has to release the
        // pause after seeking.
        mpv_->SetPaused(false);
    }
}

void VideoPlayer::ReachedEnd() {
    // Done before the event, so a handler sees isPlaying() false and a time exactly at the end,
    // not past it.
    if (!isLooping_) {
        playing_ = false;
        time_ = EndSeconds();
        if (clock_ == MpvClock::Free) mpv_->SetPaused(true);
    }
    loopPointReached.Invoke(this);
}

// ---- stepped mode ----

template <class Done>
bool VideoPlayer::WaitUntil(Done done, int guardWaits, const char* what) {
    // Only waits that time out count, and the count is not reset by a signal in between.
    int idleWaits = 0;
    for (;;) {
        mpv_->PumpEvents();
        RenderIfReady();
        if (done()) return true;
        if (state_ == State::Failed) return false;
        if (!mpv_->WaitForSignal(kWaitSeconds) && ++idleWaits >= guardWaits) {
            Fail(fmt::format("libmpv did not answer while {}", what));
            return false;
        }
    }
}

void VideoPlayer::SyncTo(double seconds) {
    const double frameSeconds = frameRate_ > 0.0 ? 1.0 / frameRate_ : 0.0;
    // At 25 fps with the picture at 1.00: target 1.03 changes nothing, 1.08 takes two frame steps,
    // and 1.60 takes a seek. An unknown frame rate, no picture yet or a target over a frame behind
    // also takes the seek branch.
    if (frameSeconds <= 0.0 || shownTime_ < 0.0 || seconds + frameSeconds < shownTime_ ||
        seconds - shownTime_ > kMaxStepAhead) {
        if (std::abs(seconds - shownTime_) > frameSeconds) SeekAndWait(seconds);
        return;
    }
    // Frame steps while the next frame is due by `seconds`; at the last frame mpv has no next one.
    while (shownTime_ + frameSeconds <= seconds + kEpsilon && !eofSeen_ && state_ == State::Prepared)
        if (!StepAndWait()) break;
}

bool VideoPlayer::SeekAndWait(double seconds) {
    // Both conditions are needed: a restart alone could leave the old picture in the buffer, and a
    // new picture alone could date from before the seek.
    const std::uint64_t before = framesRendered_;
    restartSeen_ = false;
    seekPending_ = true;
    eofSeen_ = false;
    mpv_->SeekExact(seconds);
    return WaitUntil([&] { return restartSeen_ && framesRendered_ > before; }, kSeekGuard, "seeking");
}

bool VideoPlayer::StepAndWait() {
    const double before = shownTime_;
    mpv_->FrameStep();
    // Also true at the last frame, where no later picture comes; without the end test the wait
    // would run into the guard and fail the player.
    return WaitUntil([&] { return shownTime_ > before + kEpsilon || eofSeen_; }, kStepGuard, "stepping a frame");
}

// ---- pictures ----

void VideoPlayer::RenderIfReady() {
    // The flag is cleared before rendering, so a frame announced meanwhile sets it again and is
    // picked up next time.
    if (!render_ || !frameReady_.exchange(false)) return;
    if (!(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) return;
    const int width = static_cast<int>(mpv_->GetInt("dwidth").value_or(0));
    const int height = static_cast<int>(mpv_->GetInt("dheight").value_or(0));
    if (width <= 0 || height <= 0) return;
    // Rows padded to 64 bytes, as the software renderer prefers.
    const std::size_t strideBytes = (static_cast<std::size_t>(width) * 4 + 63) / 64 * 64;
    // The buffer counts pixels including padding: a width of 854 needs 3416 bytes, padded to 3456,
    // so 864 entries per row.
    rendered_.resize(strideBytes / 4 * height);
    int size[2] = {width, height};
    std::size_t stride = strideBytes;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},      {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("rgb0")},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride}, {MPV_RENDER_PARAM_SW_POINTER, rendered_.data()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(render_, params) < 0) return;
    videoWidth_ = width;
    videoHeight_ = height;
    ++framesRendered_;
    textureDirty_ = true;
    if (auto position = mpv_->GetDouble("time-pos")) shownTime_ = *position;
}

void VideoPlayer::UploadFrame() {
    if (!textureDirty_ || videoWidth_ <= 0) return;
    textureDirty_ = false;
    Texture* target = texture();
    if (!target) {
        target = Texture::Create(videoWidth_, videoHeight_);
        target->SetName(name() + " (video)");
        ownTexture_ = Ref<Texture>(target);
    }
    if (target->width() != videoWidth_ || target->height() != videoHeight_)
        target->Reinitialize(videoWidth_, videoHeight_);
    // mpv draws top row first with an undefined fourth byte; the texture wants bottom row first, opaque.
    const std::size_t rowPixels = rendered_.size() / videoHeight_;
    flipped_.resize(static_cast<std::size_t>(videoWidth_) * videoHeight_);
    static_assert(sizeof(Color32) == sizeof(std::uint32_t));
    for (int row = 0; row < videoHeight_; ++row) {
        const std::uint32_t* source = rendered_.data() + static_cast<std::size_t>(row) * rowPixels;
        auto* destination = reinterpret_cast<std::uint32_t*>(
            flipped_.data() + static_cast<std::size_t>(videoHeight_ - 1 - row) * videoWidth_);
        for (int x = 0; x < videoWidth_; ++x)
            destination[x] = source[x] | 0xFF000000u;  // little-endian: a is the top byte
    }
    target->SetPixels32(flipped_);
    target->Apply();
}

}  // namespace engine
