#pragma once
// PuzzleCounter: a plain counter stepped by scene events, with no lower or upper bound (it goes negative).
// - AddCount / SubtractCount step by one and raise OnValueChanged(counter).
// - The _Unique forms count each object once (objs): adding a counted object or removing an uncounted one does
//   nothing; AddCount_UniqueButTrigger raises OnValueChanged in every case.
// - ResetValue zeroes the counter and forgets the objects, raising nothing. Main thread only.
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class PuzzleCounter : public engine::ScriptBehaviour {
public:
    PuzzleCounter() { OptOutOfFrameCalls(); }

    int counter = 0;
    engine::CallListOf<int> OnValueChanged{this};
    std::vector<engine::Ref<engine::Transform>> objs;

    void AddCount();
    void SubtractCount();
    void AddCount_Unique(engine::Transform* obj);
    void SubtractCount_Unique(engine::Transform* obj);
    void AddCount_UniqueButTrigger(engine::Transform* obj);
    int GetCounter() const { return counter; }
    void ResetValue();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

private:
    bool Holds(engine::Transform* obj) const;
};
