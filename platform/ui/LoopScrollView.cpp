/*
 * Shows a long list through a small set of cells that are placed, filled and recycled as the
 * content moves. Scroll events and SetOffset both end in UpdateCells, which turns the offset into
 * an index range, gives back cells outside it and takes cells for the gaps. alive_ maps an index
 * to its cell, and pool_ holds hidden template copies when there is no cell source. Positions come
 * from the stride (cell size plus spacing), so a change of totalCount, cellSize or spacing needs
 * RefillCells to resize the content and place the cells anew.
 */
#include "platform/ui/LoopScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

LoopScrollView::~LoopScrollView() = default;

ScrollRect* LoopScrollView::scroll() const { return GetComponent<ScrollRect>(); }

bool LoopScrollView::horizontal() const {
    ScrollRect* s = scroll();
    return !s || s->horizontal();
}

void LoopScrollView::Awake() {
    ScrollRect* s = scroll();
    if (!s) {
        Debug::LogWarning("LoopScrollView: no ScrollRect on '" + gameObject()->name() + "'");
        return;
    }
    // The listener captures this, so the token is kept for OnDestroy to remove it before the view
    // goes away.
    listenToken_ = s->onValueChanged.AddListener([this](Vector2) { UpdateCells(); });
    listening_ = true;
}

void LoopScrollView::OnDestroy() {
    if (listening_)
        if (ScrollRect* s = scroll()) s->onValueChanged.RemoveListener(listenToken_);
    listening_ = false;
}

// ---- geometry ----

float LoopScrollView::ViewLength() const {
    ScrollRect* s = scroll();
    RectTransform* view = s ? s->viewRect() : nullptr;
    if (!view) return 0.0f;
    return horizontal() ? view->rect().width : view->rect().height;
}

// The last cell has no spacing after it: 5 cells of 100 with spacing 10 give 5 * 110 - 10 = 540.
float LoopScrollView::ContentLength() const { return totalCount > 0 ? totalCount * Stride() - spacing : 0.0f; }

float LoopScrollView::Offset() const {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content) return 0.0f;
    // Scrolling forward moves horizontal content left (negative x) and vertical content up
    // (positive y), so the sign is flipped for one axis only.
    return horizontal() ? -content->anchoredPosition().x : content->anchoredPosition().y;
}

void LoopScrollView::SetOffset(float offset) {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content) return;
    // Content shorter than the view has no scroll range, so the upper bound becomes 0.
    offset = std::clamp(offset, 0.0f, std::max(0.0f, ContentLength() - ViewLength()));
    // Leftover scroll movement would otherwise carry the content away from the offset set here.
    s->StopMovement();
    content->SetAnchoredPosition(horizontal() ? Vector2(-offset, 0.0f) : Vector2(0.0f, offset));
    UpdateCells();
}

int LoopScrollView::visibleCount() const {
    const float stride = Stride();
    // Rounded up: a view of 450 with stride 110 gives 5. A stride of zero or less gives 0 and
    // avoids the division.
    return stride > 0.0f ? static_cast<int>(std::ceil(ViewLength() / stride)) : 0;
}

void LoopScrollView::LayoutContent() {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content) return;
    // The position along the scroll axis is kept, so resizing the content does not jump the list;
    // the cross axis is reset to 0.
    const Vector2 at = content->anchoredPosition();
    if (horizontal()) {
        content->SetAnchorsAndPivot({0, 0}, {0, 1}, {0, 0.5f});
        content->SetSizeDelta({ContentLength(), 0});
        content->SetAnchoredPosition({at.x, 0});
    } else {
        content->SetAnchorsAndPivot({0, 1}, {1, 1}, {0.5f, 1});
        content->SetSizeDelta({0, ContentLength()});
        content->SetAnchoredPosition({0, at.y});
    }
}

// ---- cells ----

RectTransform* LoopScrollView::TakeCell(int index) {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    RectTransform* cell = nullptr;
    // A cell source takes precedence over the pool, and the pool over a new copy of the template.
    // With none of them the result is null and the caller records no cell.
    if (cellSource) {
        cell = cellSource->GetObject(index);
    } else if (!pool_.empty()) {
        cell = pool_.back();
        pool_.pop_back();
        cell->gameObject()->SetActive(true);
    } else if (GameObject* original = cellTemplate.Get()) {
        GameObject* copy = Instantiate(original, content, false);
        copy->SetActive(true);
        cell = dynamic_cast<RectTransform*>(copy->transform());
    }
    if (!cell) return nullptr;
    // Cells from a source may sit under another parent; pooled ones normally still sit under the
    // content.
    if (cell->parent() != content) cell->SetParent(content, false);
    if (horizontal()) {
        cell->SetAnchorsAndPivot({0, 0.5f}, {0, 0.5f}, {0, 0.5f});
        cell->SetAnchoredPosition({index * Stride(), 0});
    } else {
        cell->SetAnchorsAndPivot({0.5f, 1}, {0.5f, 1}, {0.5f, 1});
        // y points up, so later cells go to negative positions below the top edge.
        cell->SetAnchoredPosition({0, -index * Stride()});
    }
    cell->SetSizeDelta(cellSize);
    // Data comes last, so the data source sees the cell already parented, placed and sized.
    if (dataSource) dataSource->ProvideData(cell, index);
    return cell;
}

void LoopScrollView::GiveBack(RectTransform* cell) {
    if (!cell) return;
    // Goes by the source set now, not the one that handed the cell out, so call ClearCells before
    // changing cellSource.
    if (cellSource) {
        cellSource->ReturnObject(cell);
        return;
    }
    cell->gameObject()->SetActive(false);
    pool_.push_back(cell);
}

void LoopScrollView::UpdateCells() {
    if (updating_) return;  // moving cells may move the content's bounds: one pass at a time
    updating_ = true;
    // This empty range stays when there is nothing to show, so the loops below return the alive
    // cells and take none.
    int first = 0, last = -1;
    const float stride = Stride();
    if (totalCount > 0 && stride > 0.0f) {
        const float offset = Offset();
        // With stride 110, view 450 and offset 220, first is 2 and last is floor(670 / 110) = 6.
        // The clamps keep indices valid when the content is pulled past either end.
        first = std::clamp(static_cast<int>(std::floor(offset / stride)), 0, totalCount - 1);
        last = std::clamp(static_cast<int>(std::floor((offset + ViewLength()) / stride)), 0, totalCount - 1);
        // A cell that starts exactly at the view's end is not yet in view.
        if (last > first && last * stride >= offset + ViewLength()) --last;
    }
    // Cells are given back before new ones are taken, so those leaving one end can be reused at
    // the other in the same pass.
    for (auto it = alive_.begin(); it != alive_.end();) {
        if (it->first < first || it->first > last) {
            GiveBack(it->second);
            it = alive_.erase(it);
        } else {
            ++it;
        }
    }
    // A failed TakeCell leaves the index out of alive_, so the next update tries it again.
    for (int i = first; i <= last; ++i)
        if (!alive_.count(i))
            if (RectTransform* cell = TakeCell(i)) alive_[i] = cell;
    updating_ = false;
}

void LoopScrollView::ClearCells() {
    glide_.reset();
    for (auto& [index, cell] : alive_) GiveBack(cell);
    alive_.clear();
}

void LoopScrollView::RefillCells(int startIndex) {
    // UpdateCells skips indices that are already alive, so clearing first is what makes the shown
    // cells get new positions and data.
    ClearCells();
    LayoutContent();
    SetOffset(std::max(startIndex, 0) * Stride());
}

void LoopScrollView::RefreshCells() {
    if (!dataSource) return;
    for (auto& [index, cell] : alive_) dataSource->ProvideData(cell, index);
}

namespace {

Routine Glide(float from, float to, float speed, std::function<void(float)> set) {
    float at = from;
    while (at != to) {
        co_await NextFrame{};
        const float step = speed * Time::unscaledDeltaTime();
        // min and max stop exactly on the target, which the loop's equality test relies on: at 90
        // going to 100 with a step of 16 gives 100, not 106.
        at = to > at ? std::min(to, at + step) : std::max(to, at - step);
        set(at);
    }
}

}  // namespace

void LoopScrollView::ScrollToCell(int index, float speed) {
    // An earlier glide must stop first, or two would set the offset in turn.
    if (glide_) StopCoroutine(glide_);
    glide_.reset();
    LayoutContent();
    // Clamped as in SetOffset, so a glide does not run on towards an offset that cannot be
    // reached: with content 540 and view 450, cell 3 starts at 330 but the target is 90.
    const float target =
        std::clamp(std::max(index, 0) * Stride(), 0.0f, std::max(0.0f, ContentLength() - ViewLength()));
    if (speed <= 0.0f || !isActiveAndEnabled()) {
        SetOffset(target);
        return;
    }
    glide_ = StartCoroutine(Glide(Offset(), target, speed, [this](float offset) { SetOffset(offset); }));
}

RectTransform* LoopScrollView::CellAt(int index) const {
    auto it = alive_.find(index);
    return it == alive_.end() ? nullptr : it->second;
}

std::vector<int> LoopScrollView::AliveIndices() const {
    std::vector<int> out;
    for (const auto& [index, cell] : alive_) out.push_back(index);
    return out;
}

void LoopScrollView::Fields(FieldVisitor& visitor) {
    // The data and cell sources are not among the fields, so code has to set them.
    UIBehaviour::Fields(visitor);
    visitor.Field("totalCount", totalCount);
    visitor.Field("cellSize", cellSize);
    visitor.Field("spacing", spacing);
    visitor.Field("cellTemplate", cellTemplate);
}

}  // namespace engine
