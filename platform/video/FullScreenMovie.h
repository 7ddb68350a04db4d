#pragma once
// FullScreenMovie: plays a movie over everything (the intro movie): black background, the picture fitted
// to the output keeping its aspect ratio, no controls.
//
// What a caller must know:
// - Play(path, onEnd) starts it on its own object (kept across scene loads) and returns at once; onEnd
//   runs once, on the main thread, when the movie ended (true) or could not be played (false: the
//   player has logged the one error line). The object is destroyed right after. PlayAndWait is the
//   same as a routine step: `co_await FullScreenMovie::PlayAndWait(path);` goes on once the movie ended,
//   failed, or its object was destroyed. Stopping the awaiting routine does not stop the movie.
// - Stop() ends it early (onEnd(false)). Destroying the object any other way (Runtime reset) ends it
//   without calling onEnd.
// - Drawn through OverlayPass, above the UI; timing follows the VideoPlayer's clock modes.
// - Main thread only.
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/OverlayPass.h"

namespace engine {

class Renderer2D;
class Routine;
class VideoPlayer;

class FullScreenMovie : public Behaviour {
public:
    using EndCallback = std::function<void(bool played)>;

    FullScreenMovie();
    ~FullScreenMovie() override;

    static FullScreenMovie* Play(const std::string& path, EndCallback onEnd);
    static Routine PlayAndWait(std::string path);

    void Stop() { Finish(false); }
    VideoPlayer* player() const { return player_.Get(); }
    bool finished() const { return finished_; }

    // The largest rectangle of the picture's aspect ratio that fits the output, centred (pixels,
    // bottom-left origin).
    static Rect FitRect(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

protected:
    void OnDestroy() override;

private:
    void Draw(Renderer2D& renderer);
    void Finish(bool played);
    void RemoveOverlay();

    Ref<VideoPlayer> player_;
    EndCallback onEnd_;
    OverlayPass::Token overlay_ = 0;
    bool finished_ = false;
};

}  // namespace engine
