// The looped scroll view: a 200-cell strip keeps only the cells in view alive (at most visible + 2),
// each filled for its own index and reused from the pool, wherever the strip is scrolled.
#include <set>

#include "platform/ui/LoopScrollView.h"
#include "platform/ui/RegisterUiEffects.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/ControlsFixture.h"

namespace uitest {
namespace {

// Cells from a pool, filled with their index; counts what it made.
class Strip : public LoopScrollDataSource, public LoopScrollCellSource {
public:
    explicit Strip(Transform* poolParent) : poolParent_(poolParent) {}
    RectTransform* GetObject(int) override {
        if (!pool.empty()) {
            RectTransform* cell = pool.back();
            pool.pop_back();
            return cell;
        }
        ++made;
        return RectTransform::Create("Cell", poolParent_);
    }
    void ReturnObject(RectTransform* cell) override {
        cell->SetParent(poolParent_, false);
        pool.push_back(cell);
    }
    void ProvideData(RectTransform* cell, int index) override { filled[cell] = index; }

    std::vector<RectTransform*> pool;
    std::map<RectTransform*, int> filled;
    int made = 0;

private:
    Transform* poolParent_;
};

class LoopScrollViewTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        RegisterUiEffects();
        RectTransform* viewRect = MakeRect(canvas_->transform(), "Strip", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {450, 120});
        RectTransform* content = MakeRect(viewRect, "Content", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        scroll = viewRect->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetVertical(false);
        scroll->SetMovementType(ScrollMovementType::Clamped);
        view = viewRect->gameObject()->AddComponent<LoopScrollView>();
        view->cellSize = {100, 100};
        view->spacing = 10;
        strip = std::make_unique<Strip>(canvas_->transform());
        view->dataSource = strip.get();
        view->cellSource = strip.get();
        view->totalCount = 200;
        view->RefillCells();
    }
    void TearDown() override {
        view->dataSource = nullptr;
        view->cellSource = nullptr;
        ControlsFixture::TearDown();
    }
    // The alive cells are exactly those overlapping the 450-unit view at this offset, each filled for
    // its own index and placed at it.
    void ExpectCellsFor(float offset) {
        const int first = static_cast<int>(offset / 110.0f);
        int last = std::min(199, static_cast<int>((offset + 450.0f) / 110.0f));
        if (last * 110.0f >= offset + 450.0f) --last;
        std::vector<int> expected;
        for (int i = first; i <= last; ++i) expected.push_back(i);
        EXPECT_EQ(view->AliveIndices(), expected) << "offset " << offset;
        EXPECT_LE(view->aliveCount(), view->visibleCount() + 2) << "offset " << offset;
        for (int i : expected) {
            RectTransform* cell = view->CellAt(i);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(strip->filled[cell], i);
            EXPECT_FLOAT_EQ(cell->anchoredPosition().x, i * 110.0f);
        }
    }

    ScrollRect* scroll = nullptr;
    LoopScrollView* view = nullptr;
    std::unique_ptr<Strip> strip;
};

TEST_F(LoopScrollViewTest, TheStripKeepsOnlyTheCellsInViewWhereverItIsScrolled) {
    EXPECT_EQ(view->visibleCount(), 5);
    ExpectCellsFor(0);
    const float range = 200 * 110.0f - 10.0f - 450.0f;
    for (float normalized : {0.01f, 0.137f, 0.5f, 0.77f, 0.999f, 1.0f, 0.3f, 0.0f}) {
        scroll->SetHorizontalNormalizedPosition(normalized);
        Frame();  // the scroll view reports its change in its frame step
        ExpectCellsFor(normalized * range);
    }
    EXPECT_LE(strip->made, view->visibleCount() + 2) << "cells are reused, not made anew";
}

TEST_F(LoopScrollViewTest, ScrollToCellJumpsOrGlidesAndClampsAtTheEnd) {
    view->ScrollToCell(120, -1);
    ExpectCellsFor(120 * 110.0f);
    view->ScrollToCell(199, -1);
    ExpectCellsFor(200 * 110.0f - 10.0f - 450.0f);
    view->ScrollToCell(10, 20000.0f);  // about a second from the end
    for (int i = 0; i < 200 && view->CellAt(10) == nullptr; ++i) {
        Frame();
        EXPECT_LE(view->aliveCount(), view->visibleCount() + 2);
    }
    Frame(30);
    ExpectCellsFor(10 * 110.0f);
}

TEST_F(LoopScrollViewTest, ClearingReturnsEveryCellAndRefillingStartsWhereAsked) {
    view->ClearCells();
    EXPECT_EQ(view->aliveCount(), 0);
    EXPECT_EQ(static_cast<int>(strip->pool.size()), strip->made);
    view->totalCount = 3;
    view->RefillCells(0);
    EXPECT_EQ(view->AliveIndices(), (std::vector<int>{0, 1, 2}));
    view->totalCount = 0;
    view->RefillCells(0);
    EXPECT_EQ(view->aliveCount(), 0);
}

}  // namespace
}  // namespace uitest
