/*
 * Finds the train box under a toy when the drag manager raises its event, and reports it through
 * trainBox. CalculateDistance measures from the toy's position to each box, then tests for overlap
 * only the boxes at the smallest distance. If that test fails, no event is raised.
 */
#include "rewards/OverlapCheck.h"

#include <algorithm>
#include <cmath>

#include "rewards/ToysDragManager.h"

namespace {

// Taking the extremes of all four corners gives the upright bounding box of a rotated or flipped
// rectangle, with width and height never negative.
engine::Rect WorldRect(const engine::RectTransform* rect) {
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

void OverlapCheck::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("boxOne", boxOne);
    visitor.Field("boxTwo", boxTwo);
    visitor.Field("boxThree", boxThree);
}

void OverlapCheck::OnEnable() {
    engine::Ref<OverlapCheck> self(this);
    // The handler holds a Ref and resolves it at each event, so it does nothing once the component
    // can no longer be reached.
    token_ = ToysDragManager::FindDistanceBetweenObjects.Add([self](engine::RectTransform* toy) {
        if (OverlapCheck* alive = self.Get()) alive->CalculateDistance(toy);
    });
}

void OverlapCheck::OnDisable() { ToysDragManager::FindDistanceBetweenObjects.Remove(token_); }

bool OverlapCheck::CheckUIOverlap(const engine::RectTransform* a, const engine::RectTransform* b) {
    if (!a || !b) return false;
    const engine::Rect first = WorldRect(a);
    const engine::Rect second = WorldRect(b);
    // The comparisons are strict, so rectangles that only share an edge do not overlap: for spans
    // 0 to 10 and 10 to 20, 10 < 10 is false.
    return first.x < second.x + second.width && second.x < first.x + first.width &&
           first.y < second.y + second.height && second.y < first.y + first.height;
}

void OverlapCheck::CalculateDistance(engine::RectTransform* toy) {
    if (!toy) return;
    engine::RectTransform* boxes[3] = {boxOne.Get(), boxTwo.Get(), boxThree.Get()};
    // Infinity stands for an unassigned box, so it cannot beat a real distance.
    distanceFromTrainBoxes.assign(3, INFINITY);
    const engine::Vector3 at = toy->position();
    for (int i = 0; i < 3; ++i) {
        if (!boxes[i]) continue;
        const engine::Vector3 box = boxes[i]->position();
        distanceFromTrainBoxes[i] = std::hypot(at.x - box.x, at.y - box.y);
    }
    const float nearest = *std::min_element(distanceFromTrainBoxes.begin(), distanceFromTrainBoxes.end());
    for (int i = 0; i < 3; ++i) {
        // Exact comparison works because nearest is a copy of one of these elements. On a tie the
        // boxes are tried in order, and the first that overlaps is reported.
        if (!boxes[i] || distanceFromTrainBoxes[i] != nearest) continue;
        if (CheckUIOverlap(toy, boxes[i]) || CheckUIOverlap(boxes[i], toy)) {
            trainBox.Invoke(boxes[i]->gameObject());
            return;
        }
    }
}
