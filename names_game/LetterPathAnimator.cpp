/*
 * Runs one stroke of a traced letter, turning the mover's arrivals into circles in a list that
 * belongs to the TrackingManager. Awake finds the mover and its waypoints, enabling schedules
 * StartStroke, and each ShowCircle call then handles one waypoint. The list and its counter live
 * in the manager, so lastIndex is a position in that list, not within this stroke.
 */
#include "names_game/LetterPathAnimator.h"

#include "names_game/TrackingManager.h"
#include "page/SplineMover.h"
#include "page/WaypointMaster.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"

namespace ZQD::NamesOfAllah {

namespace {
// Without a TrackingManager the stroke starts, and its marker hides, with no added delay.
float Delay() {
    TrackingManager* game = TrackingManager::Instance();
    return game ? game->delayAfterEachWordFinish : 0.0f;
}
}  // namespace

void LetterPathAnimator::Awake() {
    // A mover that is already set wins over the one on this object. The waypoints are copied here,
    // so ShowCircle keeps using this list even if the path's own list changes later.
    if (!spline) spline = engine::Ref<SplineMover>(GetComponent<SplineMover>());
    if (spline && spline->pathContainer) waypoints = spline->pathContainer->Waypoints;
}

void LetterPathAnimator::OnEnable() {
    if (spline) Invoke("StartStroke", Delay());
}

void LetterPathAnimator::StartStroke() {
    if (!spline) return;
    spline->StartMove();
    // The mover reports the points it arrives at, not the one it starts on: the marker stands on the first
    // waypoint now, so that one is marked here and every waypoint of the stroke gets its circle.
    if (spline->IsMoving()) ShowCircle();
}

void LetterPathAnimator::ShowCircle() {
    TrackingManager* game = TrackingManager::Instance();
    if (!game) return;
    std::vector<engine::Ref<engine::GameObject>>& circles = game->circlesList;
    // First pass: circles are made and appended. If the list already holds 3 circles and this
    // stroke has 4 waypoints, its circles take positions 3 to 6 and lastIndex becomes 6.
    if (game->doNeedInstantiate) {
        const int count = static_cast<int>(waypoints.size());
        if (count == 0) return;
        if (index < 0 || index >= count) index = 0;
        engine::GameObject* circle = nullptr;
        if (game->circleObject && waypoints[index])
            circle = engine::Instantiate(game->circleObject.Get(), waypoints[index]->position(), engine::Quaternion());
        if (circle) {
            circles.emplace_back(circle);
            if (index == count - 1) {
                lastIndex = static_cast<int>(circles.size()) - 1;
                circle->SetActive(false);
            }
        }
        // The index moves on even when no circle could be made, which keeps it in step with the
        // mover. With 4 waypoints it runs 0, 1, 2, 3 and then 0 again.
        index = (index + 1) % count;
        return;
    }
    // The counter moves on even if the slot is empty or out of range; shown holds the value from
    // before the increment.
    const int shown = game->circleListCount++;
    if (shown >= 0 && shown < static_cast<int>(circles.size()) && circles[shown])
        circles[shown]->SetActive(shown != lastIndex);
}

void LetterPathAnimator::DisableWaypointArrow() { Invoke("DisableArrowAfterDelay", Delay()); }

void LetterPathAnimator::DisableArrowAfterDelay() {
    // The mover sits on this object; its first child is the marker.
    engine::Transform* mover = spline ? spline->transform() : transform();
    if (mover->childCount() > 0) mover->GetChild(0)->gameObject()->SetActive(false);
    TrackingManager* game = TrackingManager::Instance();
    if (!game) return;
    // lastIndex stays -1 until the stroke's last circle has been made, and the range test then
    // skips this step.
    if (lastIndex >= 0 && lastIndex < static_cast<int>(game->circlesList.size()) && game->circlesList[lastIndex])
        game->circlesList[lastIndex]->SetActive(true);
}

void LetterPathAnimator::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("spline", spline);
}

void LetterPathAnimator::RegisterMethods() {
    using engine::MethodRegistry;
    using T = LetterPathAnimator;
    // The static local makes registration run once however often this is called. The names must
    // match the strings given to Invoke above.
    static const bool registered = MethodRegistry::Register<T>("ShowCircle", &T::ShowCircle) &&
                                   MethodRegistry::Register<T>("StartStroke", &T::StartStroke) &&
                                   MethodRegistry::Register<T>("DisableWaypointArrow", &T::DisableWaypointArrow) &&
                                   MethodRegistry::Register<T>("DisableArrowAfterDelay", &T::DisableArrowAfterDelay);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
