// Camera timelines: when each key's move starts, snap keys, the shared id table, and playbacks that keep
// their own keys while other timelines play, restart or go away.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "story/CameraTimeline.h"
#include "story/SubsceneCameraTimeline.h"
#include "tests/story/StoryFixture.h"

namespace storytest {
namespace {

using engine::Vector3;

class CameraTimelineTest : public StoryFixture {
protected:
    // A camera at (0, 0, -10) with a timeline of these keys under id (the object comes alive with them).
    CameraTimeline* AddTimeline(const std::string& name, const std::string& id, std::vector<CameraData> keys) {
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        object->transform()->SetPosition({0, 0, -10});
        object->AddComponent<engine::Camera>();
        auto* timeline = object->AddComponent<CameraTimeline>();
        timeline->id = id;
        timeline->CamerasData = std::move(keys);
        object->SetActive(true);
        return timeline;
    }

    static Vector3 PositionOf(const engine::Component* c) { return c->transform()->position(); }
    static float FovOf(CameraTimeline* timeline) { return timeline->cam->fieldOfView(); }
};

// Keys at 0, 2 and 5 s: each move starts at its own time after the call, whatever the moves before it last;
// the snap key lands at once, field of view included.
TEST_F(CameraTimelineTest, EachKeyStartsAtItsTriggerDelayAndASnapKeyLandsAtOnce) {
    CameraTimeline* timeline = AddTimeline(
        "Cam", "pan",
        {CameraData({1, 0, -10}, 1.0f, false, 0.0f, 50.0f), CameraData({3, 0, -10}, 2.0f, false, 2.0f, 40.0f),
         CameraData({6, 2, -10}, 4.0f, true, 5.0f, 30.0f)});
    timeline->PlayCamera();
    EXPECT_EQ(timeline->index, 1) << "the first key starts with the call";

    struct Row {
        double until;  // seconds since the call
        int index;
        Vector3 position;
        float fov;
    };
    const Row rows[] = {
        {1.9, 1, {1, 0, -10}, 50.0f},   // the first move is over; the second has not begun
        {2.1, 2, {1, 0, -10}, 50.0f},   // the second began at 2 s (only just moved)
        {4.9, 2, {3, 0, -10}, 40.0f},   // and ended at 4 s
        {5.02, 3, {6, 2, -10}, 30.0f},  // the snap at 5 s: there at once
    };
    double elapsed = 0.0;
    for (const Row& row : rows) {
        Seconds(row.until - elapsed);
        elapsed = row.until;
        SCOPED_TRACE(row.until);
        EXPECT_EQ(timeline->index, row.index);
        if (row.index == 2 && row.until < 3.0) {
            EXPECT_GT(PositionOf(timeline).x, 1.0f);
            EXPECT_LT(PositionOf(timeline).x, 1.5f);
        } else {
            EXPECT_NEAR(PositionOf(timeline).x, row.position.x, 1e-4f);
            EXPECT_NEAR(PositionOf(timeline).y, row.position.y, 1e-4f);
            EXPECT_NEAR(FovOf(timeline), row.fov, 1e-3f);
        }
    }
}

TEST_F(CameraTimelineTest, AKeyStartsOnTimeWhileTheMoveBeforeItStillRuns) {
    CameraTimeline* timeline = AddTimeline(
        "Cam", "long",
        {CameraData({4, 0, -10}, 3.0f, false, 0.0f, 60.0f), CameraData({0, 4, -10}, 1.0f, false, 2.0f, 60.0f)});
    timeline->PlayCamera();
    Seconds(1.95);
    EXPECT_EQ(timeline->index, 1);
    Seconds(0.07);
    EXPECT_EQ(timeline->index, 2) << "started at 2 s although the first move lasts 3 s";
}

TEST_F(CameraTimelineTest, AnUnknownIdLogsAndPlaysNothing) {
    CameraTimeline* a = AddTimeline("CamA", "a", {CameraData({2, 0, -10}, 1.0f, false, 0.0f, 60.0f)});
    AddTimeline("CamB", "b", {CameraData({-5, 0, -10}, 0.0f, true, 0.0f, 60.0f)});
    a->PlayCamera("b");  // another component's list, on this camera
    EXPECT_NEAR(PositionOf(a).x, -5.0f, 1e-4f);

    engine::Debug::ScopedCapture log;
    a->PlayCamera("nope");
    Seconds(2.0);
    EXPECT_EQ(log.CountContaining(engine::LogType::Error, "cant find the key"), 1u) << log.Text();
    EXPECT_NEAR(PositionOf(a).x, -5.0f, 1e-4f) << "the list played before is not played again";
}

TEST_F(CameraTimelineTest, TheFirstListRegisteredUnderAnIdIsTheOnePlayed) {
    CameraTimeline* first = AddTimeline("First", "same", {CameraData({1, 0, -10}, 0.0f, true, 0.0f, 60.0f)});
    CameraTimeline* second = AddTimeline("Second", "same", {CameraData({9, 0, -10}, 0.0f, true, 0.0f, 60.0f)});
    second->PlayCamera();
    first->PlayCamera();
    EXPECT_NEAR(PositionOf(first).x, 1.0f, 1e-4f);
    EXPECT_NEAR(PositionOf(second).x, 1.0f, 1e-4f);
}

TEST_F(CameraTimelineTest, PlayingAgainRestartsFromTheFirstKeyAndTheEarlierPlaybackStops) {
    CameraTimeline* timeline = AddTimeline(
        "Cam", "again",
        {CameraData({1, 0, -10}, 0.0f, true, 0.0f, 60.0f), CameraData({7, 0, -10}, 0.0f, true, 3.0f, 60.0f)});
    timeline->PlayCamera();
    Seconds(2.0);
    timeline->PlayCamera();
    Seconds(1.5);  // 3.5 s after the first call: its second key would have landed
    EXPECT_NEAR(PositionOf(timeline).x, 1.0f, 1e-4f);
    Seconds(1.6);
    EXPECT_NEAR(PositionOf(timeline).x, 7.0f, 1e-4f);
}

// Each playback walks its own copy of its keys: another timeline playing, or one destroyed (which clears
// the shared table), leaves a running playback as it was.
TEST_F(CameraTimelineTest, APlaybackKeepsItsKeysWhenAnotherTimelinePlaysOrIsDestroyed) {
    CameraTimeline* a =
        AddTimeline("CamA", "a",
                    {CameraData({1, 0, -10}, 0.0f, true, 0.0f, 60.0f), CameraData({2, 0, -10}, 0.0f, true, 1.0f, 60.0f),
                     CameraData({3, 0, -10}, 0.0f, true, 2.0f, 60.0f)});
    CameraTimeline* b = AddTimeline("CamB", "b", {CameraData({-1, 0, -10}, 0.0f, true, 0.0f, 60.0f)});
    a->PlayCamera();
    b->PlayCamera();  // swaps the shared current list
    Seconds(1.1);
    EXPECT_NEAR(PositionOf(a).x, 2.0f, 1e-4f);
    engine::Object::Destroy(b->gameObject());
    Frames(1);
    EXPECT_TRUE(CameraTimeline::ListCamerasData.empty()) << "a destroyed timeline clears the table";
    Seconds(1.0);
    EXPECT_NEAR(PositionOf(a).x, 3.0f, 1e-4f) << "a's playback went on to its last key";
    EXPECT_EQ(a->index, 3);
}

TEST_F(CameraTimelineTest, RecordedKeysTakeTheCameraAndTheTimeSinceRecordingBegan) {
    CameraTimeline* timeline = AddTimeline("Cam", "rec", {});
    timeline->cam->SetFieldOfView(45.0f);
    timeline->RecordCamera();
    Seconds(1.5);
    timeline->transform()->SetPosition({4, 1, -10});
    timeline->RecordCamera();
    ASSERT_EQ(timeline->CamerasData.size(), 2u);
    EXPECT_NEAR(timeline->CamerasData[0].triggerDelay, 0.0f, 1e-4f);
    EXPECT_NEAR(timeline->CamerasData[1].triggerDelay, 1.5f, 0.02f);
    EXPECT_NEAR(timeline->CamerasData[1].position.x, 4.0f, 1e-4f);
    EXPECT_FALSE(timeline->CamerasData[1].snap);
    EXPECT_EQ(timeline->CamerasData[1].duration, 1.0f);
    EXPECT_EQ(timeline->CamerasData[1].fov, 45.0f);
    EXPECT_EQ(CameraTimeline::ListCamerasData["rec"].size(), 2u) << "recorded keys play by id at once";
}

// ---------------------------------------------------------------- per subscene

class SubsceneCameraTimelineTest : public StoryFixture {};

TEST_F(SubsceneCameraTimelineTest, EnteringASubscenePlaysItsListAndADisabledEntryLeavesThePlaybackRunning) {
    std::vector<std::string> journal;
    auto* sequencer = AddSequencer(6);
    StoryStepMaster* master = AddMaster("Scene", 1, 4, journal);
    auto* object = engine::GameObject::Create("Camera");
    object->SetActive(false);
    object->transform()->SetParent(master->transform(), false);
    object->transform()->SetPosition({0, 0, -10});
    object->AddComponent<engine::Camera>();
    auto* timeline = object->AddComponent<SubsceneCameraTimeline>();
    SubscenesCameraData one;
    one.isEnable = true;
    one.CamerasData = {CameraData({1, 0, -10}, 0.0f, true, 0.0f, 60.0f),
                       CameraData({8, 0, -10}, 0.0f, true, 3.0f, 60.0f)};
    SubscenesCameraData two;  // disabled
    two.CamerasData = {CameraData({-9, 0, -10}, 0.0f, true, 0.0f, 60.0f)};
    timeline->SubscenesCamerasData = {one, two};
    object->SetActive(true);

    sequencer->SetTargetStep(1);
    Frames(2);
    EXPECT_NEAR(object->transform()->position().x, 1.0f, 1e-4f);
    sequencer->SetTargetStep(2);  // subscene 2: disabled
    Frames(2);
    EXPECT_NEAR(object->transform()->position().x, 1.0f, 1e-4f);
    sequencer->SetTargetStep(4);  // subscene 4: no entry at all
    Seconds(3.1);
    EXPECT_NEAR(object->transform()->position().x, 8.0f, 1e-4f) << "subscene 1's playback went on";
}

}  // namespace
}  // namespace storytest
