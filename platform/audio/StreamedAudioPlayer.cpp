#include "platform/audio/StreamedAudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// Hang guards in waits of kWaitSeconds (counted, not timed).
constexpr double kWaitSeconds = 0.05;
constexpr int kLoadGuard = 400;
constexpr int kSeekGuard = 200;

}  // namespace

StreamedAudioPlayer::StreamedAudioPlayer() = default;
StreamedAudioPlayer::~StreamedAudioPlayer() = default;

void StreamedAudioPlayer::SetPlaylist(std::vector<StreamedTrack> tracks) {
    Stop();
    tracks_ = std::move(tracks);
    index_ = -1;
}

bool StreamedAudioPlayer::EnsurePlayer() {
    const MpvClock wanted = MpvPlayer::CurrentClockMode();
    if (mpv_ && clock_ == wanted) return true;
    mpv_.reset();
    clock_ = wanted;
    MpvPlayer::Options options;
    options.audio = true;
    options.clock = clock_;
    options.name = "StreamedAudioPlayer";
    auto created = MpvPlayer::Create(options);
    if (!created.ok()) {
        Fail(created.error());
        return false;
    }
    mpv_ = std::move(created).value();
    mpv_->Observe("paused-for-cache");
    mpv_->SetVolume(volume_);
    mpv_->SetEventHandler([this](const MpvEvent& event) { OnMpvEvent(event); });
    mpv_->SetFrameCallback([this] { Tick(); }, [this] { return NeedsFrame(); });
    return true;
}

void StreamedAudioPlayer::Play(int index) {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) {
        Debug::LogWarning(fmt::format("StreamedAudioPlayer: no track {} in a playlist of {}", index, tracks_.size()));
        return;
    }
    const bool changed = index != index_;
    index_ = index;
    if (!EnsurePlayer()) return;
    state_ = State::Loading;
    playing_ = true;
    paused_ = false;
    loaded_ = restartSeen_ = endSeen_ = justReady_ = false;
    position_ = duration_ = 0.0;
    if (buffering_) {
        buffering_ = false;
        buffering.Invoke(false);
    }
    // Stepped: mpv stays paused, the engine clock moves the position. Free: it plays once open.
    mpv_->SetOption("pause", clock_ == MpvClock::Stepped ? "yes" : "no");
    mpv_->Load(tracks_[index].url);
    if (changed) indexChanged.Invoke(index);
}

void StreamedAudioPlayer::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (clock_ == MpvClock::Free) {
        if (auto position = mpv_->GetDouble("time-pos")) position_ = *position;
        mpv_->SetPaused(true);
    }
}

void StreamedAudioPlayer::Resume() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (clock_ == MpvClock::Free && state_ == State::Ready) mpv_->SetPaused(false);
}

void StreamedAudioPlayer::Stop() {
    if (mpv_ && state_ != State::Idle) mpv_->Unload();
    state_ = State::Idle;
    playing_ = paused_ = false;
    position_ = 0.0;
    if (buffering_) {
        buffering_ = false;
        buffering.Invoke(false);
    }
}

void StreamedAudioPlayer::SeekMs(std::int64_t milliseconds) {
    if (state_ != State::Ready) return;
    double target = std::max<std::int64_t>(milliseconds, 0) / 1000.0;
    if (duration_ > 0.0) target = std::min(target, duration_);
    position_ = target;
    endSeen_ = false;
    // NOTE: a restart still queued from opening the track must not pass for this seek's landing (on a
    // loaded machine it arrives after the track was ready), so pending events are taken first.
    if (clock_ == MpvClock::Stepped) mpv_->PumpEvents();
    restartSeen_ = false;
    mpv_->SeekExact(target);
    if (clock_ != MpvClock::Stepped) return;
    // Wait for mpv to land, then go on from where it says it landed.
    int idleWaits = 0;
    for (;;) {
        mpv_->PumpEvents();
        if (restartSeen_ || state_ != State::Ready) break;
        if (!mpv_->WaitForSignal(kWaitSeconds) && ++idleWaits >= kSeekGuard) {
            Debug::LogWarning(fmt::format("StreamedAudioPlayer: libmpv did not answer a seek to {} ms", milliseconds));
            return;
        }
    }
    // A landing far from the target is a late restart of the open, not this seek: keep the target.
    if (auto landed = mpv_->GetDouble("time-pos"); landed && std::abs(*landed - target) < 0.5) position_ = *landed;
}

std::int64_t StreamedAudioPlayer::positionMs() const {
    double seconds = position_;
    if (clock_ == MpvClock::Free && state_ == State::Ready && !paused_ && mpv_)
        seconds = mpv_->GetDouble("time-pos").value_or(position_);
    return std::llround(seconds * 1000.0);
}

std::int64_t StreamedAudioPlayer::durationMs() const { return std::llround(duration_ * 1000.0); }

void StreamedAudioPlayer::SetVolume(float volume) {
    volume_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
    if (mpv_) mpv_->SetVolume(volume_);
}

const std::string& StreamedAudioPlayer::TitleOf(int index) const {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(tracks_.size()) ? tracks_[index].title : none;
}

void StreamedAudioPlayer::OnMpvEvent(const MpvEvent& event) {
    switch (event.kind) {
        case MpvEvent::Kind::FileLoaded:
            if (state_ == State::Loading) loaded_ = true;
            break;
        case MpvEvent::Kind::PlaybackRestart: restartSeen_ = true; break;
        case MpvEvent::Kind::EndOfFile:
            if (state_ == State::Ready) endSeen_ = true;
            break;
        case MpvEvent::Kind::Error:
            if (state_ == State::Loading || state_ == State::Ready) Fail(event.text);
            break;
        case MpvEvent::Kind::PropertyChanged:
            if (event.text == "paused-for-cache" && state_ != State::Idle) {
                const bool now = mpv_->GetFlag("paused-for-cache").value_or(false);
                if (now != buffering_) {
                    buffering_ = now;
                    buffering.Invoke(now);
                }
            }
            break;
    }
}

bool StreamedAudioPlayer::NeedsFrame() const {
    return state_ == State::Loading || (clock_ == MpvClock::Stepped && isPlaying()) || endSeen_;
}

void StreamedAudioPlayer::Tick() {
    if (state_ == State::Loading) {
        if (clock_ == MpvClock::Stepped) {
            int idleWaits = 0;
            while (!loaded_ && state_ == State::Loading) {
                if (!mpv_->WaitForSignal(kWaitSeconds) && ++idleWaits >= kLoadGuard) {
                    Fail("libmpv did not answer while opening");
                    return;
                }
                mpv_->PumpEvents();
            }
        }
        if (state_ == State::Loading && loaded_) BecomeReady();
        return;
    }
    if (state_ != State::Ready || !playing_) return;
    if (clock_ == MpvClock::Stepped) {
        if (justReady_) {
            justReady_ = false;
            return;
        }
        if (paused_) return;
        position_ += Time::unscaledDeltaTime();
        if (duration_ > 0.0 && position_ >= duration_) {
            position_ = duration_;
            TrackEnded();
        }
    } else if (endSeen_) {
        TrackEnded();
    }
}

void StreamedAudioPlayer::BecomeReady() {
    state_ = State::Ready;
    duration_ = mpv_->GetDouble("duration").value_or(0.0);
    justReady_ = true;
    if (clock_ == MpvClock::Free && paused_) mpv_->SetPaused(true);
    ready.Invoke(index_);
}

void StreamedAudioPlayer::TrackEnded() {
    endSeen_ = false;
    const int finished = index_;
    playing_ = false;
    state_ = State::Idle;
    completion.Invoke(finished);
    // A completion handler may have started something else.
    if (state_ != State::Idle || index_ != finished) return;
    if (finished + 1 < static_cast<int>(tracks_.size())) {
        Play(finished + 1);
    } else if (mpv_) {
        mpv_->Unload();
    }
}

void StreamedAudioPlayer::Fail(const std::string& why) {
    const int failed = index_;
    if (mpv_ && state_ != State::Idle) mpv_->Unload();
    state_ = State::Failed;
    playing_ = paused_ = false;
    const std::string url = failed >= 0 && failed < static_cast<int>(tracks_.size()) ? tracks_[failed].url : "";
    Debug::LogError(
        fmt::format("StreamedAudioPlayer: cannot play track {} '{}' ({}): {}", failed, TitleOf(failed), url, why));
    error.Invoke(failed, why);
}

}  // namespace engine
