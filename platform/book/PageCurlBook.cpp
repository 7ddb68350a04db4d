/*
 * Runs and draws a book whose state is currentPaper plus at most one flip in progress. StartFlip
 * checks the ends of the book and launches a task that calls Advance each frame; Advance moves
 * progress_ along an easing curve, and FinishFlip changes currentPaper once the time is up. Render
 * maps the book to screen space and draws either the resting spread or, during a flip, the pages
 * beneath and then the curl on top. Because currentPaper keeps its old value while a flip runs,
 * the drawing code works out the turning paper from direction_.
 */
#include "platform/book/PageCurlBook.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/tasks/Tasks.h"

namespace engine {

namespace {

// The static sits in a function so that it is built at first use, whatever the order in which
// other statics are initialised.
Ref<PageCurlBook>& CurrentBook() {
    static Ref<PageCurlBook> book;
    return book;
}

constexpr float kPi = 3.14159265f;
// Strips across the turning page: enough for a smooth curl at full-HD page widths.
constexpr int kCurlStrips = 24;
// How far (radians) the free edge leads the spine side at the middle of a flip.
constexpr float kCurlLead = 0.7f;
// How much a lifted page grows towards the viewer (a cheap perspective).
constexpr float kLift = 0.06f;

}  // namespace

PageCurlBook* PageCurlBook::Current() { return CurrentBook().Get(); }

void PageCurlBook::Awake() { CurrentBook() = Ref<PageCurlBook>(this); }

void PageCurlBook::Start() {
    // Authored data may hold a paper out of range, so it is clamped before isleft is derived from
    // it: with 6 papers, 9 becomes 6.
    currentPaper = std::clamp(currentPaper, 0, paperCount());
    isleft = currentPaper > 0;
    if (startHook) startHook(*this);
    // The hook may have changed currentPaper or papers, so the range is enforced again. isleft is
    // not derived a second time: a hook that resumes at paper 0 leaves the reading direction as
    // authored.
    currentPaper = std::clamp(currentPaper, 0, paperCount());
    Redraw::Request();
}

void PageCurlBook::OnDestroy() {
    Tasks::Kill(flipTask_);
    // A newer book may have taken the slot in its Awake; clearing it only when it still names this
    // book keeps the newer one current.
    if (CurrentBook().Get() == this) CurrentBook() = Ref<PageCurlBook>();
}

// ---- flipping ----

bool PageCurlBook::StartFlip(FlipDirection direction, float seconds) {
    if (flipping_) return false;
    if (direction == FlipDirection::Right && currentPaper >= paperCount()) return false;
    if (direction == FlipDirection::Left && currentPaper <= 0) return false;
    flipping_ = true;
    direction_ = direction;
    flipElapsed_ = 0.0f;
    // A zero or negative time becomes 0, which Advance treats as already over, so such a flip
    // completes on the task's first step.
    flipDuration_ = std::max(seconds, 0.0f);
    // progress_ is a position, not a time: a left flip starts at 1 and runs down to 0, so the
    // first drawing shows the page where it was resting.
    progress_ = direction == FlipDirection::Right ? 0.0f : 1.0f;
    Redraw::Request();
    Ref<PageCurlBook> self(this);
    // The book is passed as a parameter because parameters are copied into the coroutine's frame;
    // a capture would live in the lambda object, which is gone after this statement. The reference
    // is checked after each wait, since the book may have been destroyed meanwhile.
    flipTask_ = Tasks::Run([](Ref<PageCurlBook> book) -> TaskRoutine {
        while (true) {
            co_await Tasks::WaitFrame();
            PageCurlBook* b = book.Get();
            if (!b || !b->Advance(Time::deltaTime())) co_return;
        }
    }(self));
    return true;
}

// Returns whether the flip goes on; false ends the task. With a duration of 0.8 and two steps of
// 0.5, the second gives 1.0 / 0.8 = 1.25, which is held to 1 before FinishFlip runs.
bool PageCurlBook::Advance(float seconds) {
    if (!flipping_) return false;
    flipElapsed_ += seconds;
    SetFlipProgressForTests(flipDuration_ > 0.0f ? flipElapsed_ / flipDuration_ : 1.0f);
    if (flipElapsed_ >= flipDuration_) {
        FinishFlip();
        return false;
    }
    return true;
}

// Changes only what is drawn: flipElapsed_ stays as it was, so the next Advance sets the position
// from the elapsed time again.
void PageCurlBook::SetFlipProgressForTests(float fraction) {
    if (!flipping_) return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Eased so the page leaves and lands gently.
    const float eased = fraction * fraction * (3.0f - 2.0f * fraction);
    // A fraction of 0.25 eases to 0.0625 × 2.5 = 0.156, so a right flip stands at 0.156 and a left
    // flip at 0.844.
    progress_ = direction_ == FlipDirection::Right ? eased : 1.0f - eased;
    Redraw::Request();
}

// The flip is marked as over and currentPaper updated before the event is raised, so a handler
// sees the new spread and can start the next flip from it.
void PageCurlBook::FinishFlip() {
    flipping_ = false;
    currentPaper = std::clamp(currentPaper + (direction_ == FlipDirection::Right ? 1 : -1), 0, paperCount());
    Redraw::Request();
    OnCompleteFlip.Invoke();
}

void PageCurlBook::LoadSavedPage(int page) {
    const int target = std::clamp(page, 0, paperCount());
    if (target != page)
        Debug::LogWarning(
            fmt::format("PageCurlBook: page {} is outside 0..{}; loading {}", page, paperCount(), target));
    if (target == currentPaper && !flipping_) return;
    if (flipping_) {
        Tasks::Kill(flipTask_);
        flipping_ = false;
    }
    // Reached when a running flip was dropped but the book stays at the paper it started from: the
    // curl must vanish from the screen, yet no other page was loaded, so pageLoaded is not raised.
    if (target == currentPaper) {
        Redraw::Request();
        return;
    }
    currentPaper = target;
    Redraw::Request();
    pageLoaded.Invoke(currentPaper);
}

// ---- drawing ----

PageCurlBook::Face PageCurlBook::FrontOf(int paper) const {
    // An empty Face stands for a paper out of range as well as for one without a sprite; DrawFlat
    // tells the two apart by the paper number.
    if (paper < 0 || paper >= paperCount()) return {};
    Sprite* s = papers[static_cast<size_t>(paper)].front.Get();
    if (!s || !s->texture()) return {};
    return {s->texture(), s->textureRect()};
}

PageCurlBook::Face PageCurlBook::BackOf(int paper) const {
    if (paper < 0 || paper >= paperCount()) return {};
    Sprite* s = papers[static_cast<size_t>(paper)].back.Get();
    if (!s || !s->texture()) return {};
    return {s->texture(), s->textureRect()};
}

// Spans both pages, with spare height for the lifted page: a pageSize.y of 5 gives 5 × 1.12 = 5.6,
// while the curl reaches 5 × 1.06 = 5.3 at most.
Bounds PageCurlBook::bounds() const {
    const Vector3 centre = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    return Bounds(centre, Vector3(pageSize.x * 2.0f * std::fabs(scale.x),
                                  pageSize.y * std::fabs(scale.y) * (1.0f + kLift * 2.0f), 0.0f));
}

void PageCurlBook::DrawFlat(Renderer2D& renderer, const SpreadRect& spread, const Face& face, bool leftSide,
                            int paper) const {
    if (paper < 0 || paper >= paperCount()) return;
    const Rect destination(leftSide ? spread.spineX - spread.pageWidth : spread.spineX, spread.bottom, spread.pageWidth,
                           spread.pageHeight);
    if (face.texture)
        renderer.DrawTexture(face.texture, face.texels, destination);
    else
        renderer.FillRect(destination, paperColor);
}

// A soft fold at the spine on both sides of the spread.
void PageCurlBook::DrawSpineShade(Renderer2D& renderer, const SpreadRect& spread) const {
    const float width = spread.pageWidth * 0.08f;
    const float y0 = spread.bottom, y1 = spread.bottom + spread.pageHeight;
    Color dark = shadowColor;
    dark.a *= 0.6f;
    Color clear = shadowColor;
    clear.a = 0.0f;
    const Vertex2D v[] = {
        {{spread.spineX - width, y0}, clear, {}}, {{spread.spineX, y0}, dark, {}},
        {{spread.spineX, y1}, dark, {}},          {{spread.spineX - width, y1}, clear, {}},
        {{spread.spineX + width, y0}, clear, {}}, {{spread.spineX + width, y1}, clear, {}},
    };
    // Vertices 1 and 2 lie on the spine and serve both sides: the first two triangles fade out to
    // the left, the last two to the right.
    const int indices[] = {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2};
    renderer.DrawGeometry(nullptr, v, indices);
}

// The turning paper as strips from the spine to its free edge. Strip i's angle about the spine runs from
// 0 (flat on the right) to pi (flat on the left); the free edge leads the spine side by up to kCurlLead,
// most at mid-flip, which bends the page into a curl. A strip facing up shows the front, one facing down
// (past the vertical) the back; the back's texture is mirrored, as a turned page reads.
void PageCurlBook::DrawCurl(Renderer2D& renderer, const SpreadRect& spread) const {
    // A left flip takes back the last turned paper: with currentPaper at 3, a right flip turns
    // paper 3 and a left flip paper 2.
    const int paper = direction_ == FlipDirection::Right ? currentPaper : currentPaper - 1;
    const Face front = FrontOf(paper);
    const Face back = BackOf(paper);
    const float base = kPi * progress_;
    // At the middle of a right flip the spine side stands at 1.57 and the free edge at 2.27; in a
    // left flip the edge leads the other way, at 0.87. The sine brings the lead to 0 at both ends,
    // so the page lies flat there.
    const float lead = kCurlLead * std::sin(kPi * progress_) * (direction_ == FlipDirection::Right ? 1.0f : -1.0f);
    const float strip = spread.pageWidth / kCurlStrips;
    const float middle = spread.bottom + spread.pageHeight * 0.5f;

    struct Column {
        float x, half, angle, u;
    };
    Column columns[kCurlStrips + 1];
    float x = spread.spineX;
    for (int i = 0; i <= kCurlStrips; ++i) {
        const float u = static_cast<float>(i) / kCurlStrips;
        const float angle = std::clamp(base + lead * u * u, 0.0f, kPi);
        // Each strip keeps its length and is only foreshortened by the mean angle of its two
        // edges, so the page bends without stretching. At angle 0 the 24 steps add up to exactly
        // pageWidth.
        if (i > 0) x += strip * std::cos(0.5f * (angle + columns[i - 1].angle));
        columns[i] = {x, spread.pageHeight * 0.5f * (1.0f + kLift * std::sin(angle) * u), angle, u};
    }

    // The shadow the lifted page casts on the pages under it, strongest at mid-flip, around its free edge.
    const float lift = std::sin(kPi * progress_);
    if (lift > 0.01f) {
        const float edge = columns[kCurlStrips].x;
        const float reach = spread.pageWidth * 0.18f * lift;
        const float towardSpine = edge >= spread.spineX ? -1.0f : 1.0f;
        // With a page width of 100 at mid-flip, reach is 18: the shadow is darkest 27 inside the
        // free edge and fades out 18 beyond it, cut off at the rim of the spread.
        const float inner = edge + towardSpine * reach * 1.5f;
        const float outer =
            std::clamp(edge - towardSpine * reach, spread.spineX - spread.pageWidth, spread.spineX + spread.pageWidth);
        Color dark = shadowColor;
        dark.a *= lift;
        Color clear = shadowColor;
        clear.a = 0.0f;
        const float y0 = spread.bottom, y1 = spread.bottom + spread.pageHeight;
        const Vertex2D v[] = {
            {{inner, y0}, dark, {}}, {{outer, y0}, clear, {}}, {{outer, y1}, clear, {}}, {{inner, y1}, dark, {}}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        renderer.DrawGeometry(nullptr, v, indices);
    }

    std::vector<Vertex2D> frontVertices, backVertices;
    frontVertices.reserve(kCurlStrips * 6);
    backVertices.reserve(kCurlStrips * 6);
    auto uvOf = [](const Face& face, float u, float v) {
        if (!face.texture) return Vector2(u, v);
        // Page fractions are mapped into the sprite's own rectangle of the texture, so a sprite
        // that is part of a larger image samples only its part.
        const float w = static_cast<float>(face.texture->width()), h = static_cast<float>(face.texture->height());
        return Vector2((face.texels.x + u * face.texels.width) / w, (face.texels.y + v * face.texels.height) / h);
    };
    for (int i = 0; i < kCurlStrips; ++i) {
        const Column& a = columns[i];
        const Column& b = columns[i + 1];
        const float angle = 0.5f * (a.angle + b.angle);
        const bool showsFront = angle < kPi * 0.5f;
        // Light falls from the viewer: a strip turned edge-on is darkest.
        const float light = 0.62f + 0.38f * std::fabs(std::cos(angle));
        const Face& face = showsFront ? front : back;
        Color tint = face.texture
                         ? Color(light, light, light, 1.0f)
                         : Color(paperColor.r * light, paperColor.g * light, paperColor.b * light, paperColor.a);
        const float ua = showsFront ? a.u : 1.0f - a.u;
        const float ub = showsFront ? b.u : 1.0f - b.u;
        const Vertex2D quad[] = {
            {{a.x, middle - a.half}, tint, uvOf(face, ua, 0.0f)},
            {{b.x, middle - b.half}, tint, uvOf(face, ub, 0.0f)},
            {{b.x, middle + b.half}, tint, uvOf(face, ub, 1.0f)},
            {{a.x, middle + a.half}, tint, uvOf(face, ua, 1.0f)},
        };
        std::vector<Vertex2D>& out = showsFront ? frontVertices : backVertices;
        // Strips go out as two plain triangles each, since these draws pass no index list; 24
        // strips of 6 vertices is the most either list can hold, hence the reserve above.
        for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(quad[k]);
    }
    // The half of the page nearer the viewer's side of the flip is drawn last.
    auto draw = [&](const Face& face, const std::vector<Vertex2D>& vertices) {
        if (!vertices.empty()) renderer.DrawGeometry(face.texture, vertices);
    };
    if (progress_ < 0.5f) {
        draw(back, backVertices);
        draw(front, frontVertices);
    } else {
        draw(front, frontVertices);
        draw(back, backVertices);
    }
}

void PageCurlBook::Render(Renderer2D& renderer, const Camera& camera) {
    const Vector3 centre = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    const float halfWidth = pageSize.x * std::fabs(scale.x), halfHeight = pageSize.y * 0.5f * std::fabs(scale.y);
    const Vector3 bottomLeft = camera.WorldToScreenPoint({centre.x - halfWidth, centre.y - halfHeight, centre.z});
    const Vector3 topRight = camera.WorldToScreenPoint({centre.x + halfWidth, centre.y + halfHeight, centre.z});
    SpreadRect spread;
    // The projected corners are not assumed to come in a given order, so the minimum and absolute
    // differences are used to get a positive size.
    spread.spineX = 0.5f * (bottomLeft.x + topRight.x);
    spread.bottom = std::min(bottomLeft.y, topRight.y);
    spread.pageWidth = std::fabs(topRight.x - bottomLeft.x) * 0.5f;
    spread.pageHeight = std::fabs(topRight.y - bottomLeft.y);
    if (spread.pageWidth <= 0.0f || spread.pageHeight <= 0.0f) return;

    if (!flipping_) {
        DrawFlat(renderer, spread, BackOf(currentPaper - 1), true, currentPaper - 1);
        DrawFlat(renderer, spread, FrontOf(currentPaper), false, currentPaper);
        DrawSpineShade(renderer, spread);
        return;
    }
    // The turning paper uncovers its neighbours: for a right flip from 3, the back of paper 2 lies
    // on the left and the front of paper 4 on the right, with paper 3 curling above them.
    const int turning = direction_ == FlipDirection::Right ? currentPaper : currentPaper - 1;
    DrawFlat(renderer, spread, BackOf(turning - 1), true, turning - 1);
    DrawFlat(renderer, spread, FrontOf(turning + 1), false, turning + 1);
    DrawSpineShade(renderer, spread);
    DrawCurl(renderer, spread);
}

// isleft is left out because Start derives it from currentPaper.
void PageCurlBook::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    visitor.Field("papers", papers);
    visitor.Field("currentPaper", currentPaper);
    visitor.Field("pageSize", pageSize);
    visitor.Field("flipSeconds", flipSeconds);
    visitor.Field("paperColor", paperColor);
    visitor.Field("shadowColor", shadowColor);
    visitor.Field("pageFlipHint", pageFlipHint);
}

}  // namespace engine
