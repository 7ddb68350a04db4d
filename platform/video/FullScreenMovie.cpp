/*
 * Plays one video over the whole output and cleans up after itself. Play builds an object that
 * survives scene loads, ties the player's events and an overlay pass to it, then starts playback.
 * Either event leads to Finish, which takes effect once and reports true for reaching the end or
 * false for an error. When the object is destroyed some other way, OnDestroy or the destructor
 * still removes the overlay.
 */
#include "platform/video/FullScreenMovie.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Routine.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"

namespace engine {

FullScreenMovie::FullScreenMovie() { OptOutOfFrameCalls(); }

FullScreenMovie::~FullScreenMovie() { RemoveOverlay(); }

FullScreenMovie* FullScreenMovie::Play(const std::string& path, EndCallback onEnd) {
    GameObject* go = GameObject::Create("FullScreenMovie");
    Object::DontDestroyOnLoad(go);
    auto* player = go->AddComponent<VideoPlayer>();
    // Playback has to wait for the Play() call below, when the handlers for its end and its errors
    // are in place.
    player->SetPlayOnAwake(false);
    player->SetUrl(path);
    auto* movie = go->AddComponent<FullScreenMovie>();
    movie->player_ = Ref<VideoPlayer>(player);
    movie->onEnd_ = std::move(onEnd);

    // The lambdas hold a Ref and look the movie up on each call, so one that outlives the movie
    // does nothing.
    Ref<FullScreenMovie> self(movie);
    player->loopPointReached.Add([self](VideoPlayer*) {
        if (auto* m = self.Get()) m->Finish(true);
    });
    player->errorReceived.Add([self](VideoPlayer*, const std::string&) {
        if (auto* m = self.Get()) m->Finish(false);
    });
    movie->overlay_ = OverlayPass::Add([self](Renderer2D& renderer) {
        if (auto* m = self.Get()) m->Draw(renderer);
    });
    player->Play();
    return movie;
}

Routine FullScreenMovie::PlayAndWait(std::string path) {
    // Waits on the movie itself rather than on its end callback, which never runs when the object is
    // destroyed some other way.
    // NOTE: the predicate is built in its own statement, not inside the co_await: g++ 12 destroys a lambda
    // with captures written inside a co_await expression twice (see Routine.h).
    WaitUntil ended([movie = Ref<FullScreenMovie>(Play(path, nullptr))] {
        const FullScreenMovie* m = movie.Get();
        return !m || m->finished();
    });
    co_await std::move(ended);
}

Rect FullScreenMovie::FitRect(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return Rect();
    // The smaller ratio makes both sides fit. A 1920x1080 picture on a 1080x1920 output scales by
    // 0.5625 to 1080x607.5, with 656.25 left above and below.
    const float scale =
        std::min(static_cast<float>(outputWidth) / pictureWidth, static_cast<float>(outputHeight) / pictureHeight);
    const float width = pictureWidth * scale;
    const float height = pictureHeight * scale;
    return Rect((outputWidth - width) * 0.5f, (outputHeight - height) * 0.5f, width, height);
}

void FullScreenMovie::Draw(Renderer2D& renderer) {
    const int width = renderer.outputWidth();
    const int height = renderer.outputHeight();
    // Black goes down first: it forms the bars and hides the scene while the player has no picture
    // yet.
    renderer.FillRect(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), Color(0, 0, 0, 1));
    VideoPlayer* player = player_.Get();
    Texture* picture = player ? player->texture() : nullptr;
    if (!picture) return;
    renderer.DrawTexture(picture, FitRect(picture->width(), picture->height(), width, height));
}

void FullScreenMovie::Finish(bool played) {
    // The flag is set before Stop() and the callback run, so a further event raised by either
    // returns here.
    if (finished_) return;
    finished_ = true;
    RemoveOverlay();
    if (VideoPlayer* player = player_.Get()) player->Stop();
    Object::Destroy(gameObject());
    // The callback is moved to a local and runs last, after the cleanup, so nothing here touches
    // the object once it has run.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd(played);
}

void FullScreenMovie::OnDestroy() { RemoveOverlay(); }

void FullScreenMovie::RemoveOverlay() {
    // Zero means no overlay, so Finish, OnDestroy and the destructor can each call this and it is
    // removed once.
    if (overlay_ == 0) return;
    OverlayPass::Remove(overlay_);
    overlay_ = 0;
    Redraw::Request();
}

}  // namespace engine
