#pragma once
// RandomWeightEvent: invokes one of its SceneAnimationEvent holders at random, by weight or without repeats.
//
// - PickRandom draws by the weights taken when the component woke (one holder: always it); used marks play
//   no part. Weights that add up to nothing (all 0, or no holder) log one content warning and invoke
//   nothing.
// - PickRandomNotSame draws uniformly from a pool of the indices not marked used, removing what it draws;
//   an empty pool is rebuilt from the unused indices, and with every index used nothing happens.
// - MarkEventRowAsUsed(r) marks row r (1-based), rebuilds the pool and raises OnRemoveEvent(r). ResetState
//   clears the marks; the pool is rebuilt only when it next runs empty.
// - Draws come from engine::Random, so a seeded run repeats them. An error of the invoked holder is logged
//   (an error line for PickRandom). Main thread only.
#include <map>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/SceneAnimationEvent.h"

class RandomWeightEvent : public engine::ScriptBehaviour {
public:
    struct EventWithWeight {
        engine::Ref<SceneAnimationEvent> m_Event;
        int m_Weight = 1;

        void Fields(engine::FieldVisitor& visitor) {
            visitor.Field("m_Event", m_Event);
            visitor.Field("m_Weight", m_Weight);
        }
    };

    RandomWeightEvent() { OptOutOfFrameCalls(); }

    std::vector<EventWithWeight> Events;
    std::map<int, int> theDicts;
    std::vector<int> randomUniqueIndex;
    std::vector<int> usedEventIndex;
    engine::CallListOf<int> OnRemoveEvent{this};

    void PickRandom();
    void PickRandomNotSame();
    void RecalculateRandomIndex();
    void MarkEventRowAsUsed(int row);
    void ResetState() { usedEventIndex.clear(); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    void InvokeAt(int index, bool asError);
};
