#pragma once
// LoopScrollView: a long list in a ScrollRect that keeps alive only the cells it shows. Cells are all
// the same size; the list has totalCount of them, laid out along the scroll view's axis (horizontal when
// the ScrollRect scrolls horizontally, else vertical: first cell at the left / at the top).
//
// - It sits on the ScrollRect's object and takes over its content's layout: the content is anchored at
//   the start of the viewport and sized to hold totalCount cells (cellSize along the axis, spacing
//   between them).
// - The cell source hands out cells (GetObject) and takes them back (ReturnObject) — typically from a
//   pool; the data source fills a cell for an index (ProvideData). Without a cell source, cells are copies
//   of cellTemplate kept in a pool of their own. Without a data source cells are shown as they come.
// - After every scroll change only the cells overlapping the viewport are alive: at most
//   ceil(view / (cellSize + spacing)) + 1 of them, so at most visibleCount() + 2 ever.
// - ClearCells returns every alive cell; RefillCells(start) shows the list from cell start; RefreshCells
//   fills the alive cells again (data changed, same count). ScrollToCell(index, speed) brings the cell to
//   the start of the viewport (clamped to the scroll range): at once for speed <= 0, else moving at speed
//   content units per second (unscaled time; frames only while it moves).
// - Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/RefField.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

class Coroutine;
class GameObject;
class RectTransform;
class ScrollRect;

class LoopScrollDataSource {
public:
    virtual ~LoopScrollDataSource() = default;
    virtual void ProvideData(RectTransform* cell, int index) = 0;
};

class LoopScrollCellSource {
public:
    virtual ~LoopScrollCellSource() = default;
    virtual RectTransform* GetObject(int index) = 0;
    virtual void ReturnObject(RectTransform* cell) = 0;
};

class LoopScrollView : public UIBehaviour {
public:
    LoopScrollView() { OptOutOfFrameCalls(); }
    ~LoopScrollView() override;

    int totalCount = 0;
    Vector2 cellSize{100.0f, 100.0f};
    float spacing = 0.0f;
    Ref<GameObject> cellTemplate;

    // Not owned; must outlive this view or be cleared first.
    LoopScrollDataSource* dataSource = nullptr;
    LoopScrollCellSource* cellSource = nullptr;

    void ClearCells();
    void RefillCells(int startIndex = 0);
    void RefreshCells();
    void ScrollToCell(int index, float speed);

    int aliveCount() const { return static_cast<int>(alive_.size()); }
    int visibleCount() const;
    // The alive cell showing index, or nullptr.
    RectTransform* CellAt(int index) const;
    // Indices of the alive cells, in order.
    std::vector<int> AliveIndices() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ScrollRect* scroll() const;
    bool horizontal() const;
    float Stride() const { return (horizontal() ? cellSize.x : cellSize.y) + spacing; }
    float ViewLength() const;
    float ContentLength() const;
    // How far the content has scrolled from its start (0 .. content - view).
    float Offset() const;
    void SetOffset(float offset);
    void LayoutContent();
    void UpdateCells();
    RectTransform* TakeCell(int index);
    void GiveBack(RectTransform* cell);

    std::map<int, RectTransform*> alive_;
    std::vector<RectTransform*> pool_;
    std::shared_ptr<Coroutine> glide_;
    std::uint64_t listenToken_ = 0;
    bool listening_ = false;
    bool updating_ = false;
};

}  // namespace engine
