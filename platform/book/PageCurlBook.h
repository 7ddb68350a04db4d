#pragma once
// PageCurlBook: a picture book of papers seen open on a spread, whose pages turn with a curl.
//
// - Papers are numbered 0..paperCount - 1; each has a front (seen on the right while it is unturned) and a
//   back (seen on the left once it is turned). currentPaper, from 0 to paperCount, is the number of papers
//   turned: the spread shows the back of paper currentPaper - 1 on the left and the front of paper
//   currentPaper on the right. paperCount is the back of the book.
// - isleft marks a right-to-left book: such books are authored open at their last paper (currentPaper > 0
//   when the book starts) and are read by turning left pages, down to paper 0. Start sets it from the
//   authored paper, then runs startHook (when set): the app's own rules (resuming) go there.
// - FlipRightPage turns paper currentPaper over to the left (currentPaper + 1), FlipLeftPage turns paper
//   currentPaper - 1 back (currentPaper - 1). Nothing happens (false) at the end the flip would pass, or
//   while a flip runs. The flip takes flipSeconds of scaled time, driven by a task: a resting book costs no
//   frames. When it ends, currentPaper has its new value and OnCompleteFlip is raised, once per flip.
// - LoadSavedPage(page) jumps without a flip: page is clamped to 0..paperCount; when the book is already
//   there nothing happens; otherwise a running flip is dropped (no completion), the spread is redrawn and
//   pageLoaded(currentPaper) is raised (the narration of that paper plays on it).
// - pageFlipHint: an optional template of the hint shown when the book opens (the app places it).
// - Current() is the last book that came alive and is not destroyed.
// - The book draws in world space (it is a Renderer): its transform's position is the middle of the spine
//   and pageSize the size of one page in world units. A paper without a sprite is drawn in paperColor.
// - Main thread only.
#include <functional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/tasks/TaskHandle.h"

namespace engine {

class Texture;

struct BookPaper {
    Ref<Sprite> front;
    Ref<Sprite> back;

    // A side may name a sprite or a plain image (its whole texture).
    void Fields(FieldVisitor& visitor) {
        SpriteRefAccess::Visit(visitor, "front", front);
        SpriteRefAccess::Visit(visitor, "back", back);
    }
};

enum class FlipDirection { Right, Left };

class PageCurlBook : public Renderer {
public:
    static inline std::function<void(PageCurlBook&)> startHook;

    std::vector<BookPaper> papers;
    int currentPaper = 0;
    bool isleft = false;
    Vector2 pageSize{4.0f, 5.0f};
    float flipSeconds = 0.8f;
    Color paperColor = Color::White();
    Color shadowColor{0.1f, 0.08f, 0.15f, 0.45f};
    Ref<GameObject> pageFlipHint;

    Event<> OnCompleteFlip;
    Event<int> pageLoaded;

    static PageCurlBook* Current();

    int paperCount() const { return static_cast<int>(papers.size()); }
    bool FlipRightPage() { return StartFlip(FlipDirection::Right, flipSeconds); }
    bool FlipLeftPage() { return StartFlip(FlipDirection::Left, flipSeconds); }
    bool StartFlip(FlipDirection direction, float seconds);
    bool isFlipping() const { return flipping_; }
    // 0 flat on the right (unturned) .. 1 flat on the left (turned), for the paper being turned.
    float flipProgress() const { return progress_; }
    // Puts a running flip at this point (0..1 of its time) and redraws: benchmarks and screenshots.
    void SetFlipProgressForTests(float fraction);

    void LoadSavedPage(int page);

    Bounds bounds() const override;
    void Render(Renderer2D& renderer, const Camera& camera) override;
    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // One page side: its texture and the texel rectangle, or none (paper colour).
    struct Face {
        Texture* texture = nullptr;
        Rect texels;
    };
    struct SpreadRect {
        float spineX, bottom, pageWidth, pageHeight;
    };

    Face FrontOf(int paper) const;
    Face BackOf(int paper) const;
    bool Advance(float seconds);
    void FinishFlip();
    void DrawFlat(Renderer2D& renderer, const SpreadRect& spread, const Face& face, bool leftSide, int paper) const;
    void DrawCurl(Renderer2D& renderer, const SpreadRect& spread) const;
    void DrawSpineShade(Renderer2D& renderer, const SpreadRect& spread) const;

    bool flipping_ = false;
    FlipDirection direction_ = FlipDirection::Right;
    float flipElapsed_ = 0.0f;
    float flipDuration_ = 0.0f;
    float progress_ = 0.0f;
    TaskHandle flipTask_;
};

}  // namespace engine
