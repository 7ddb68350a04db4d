#pragma once
// GenerateValueWithCallback: draws distinct random integers from IntRange_Min..IntRange_Max (both included).
//
// - GenerateInt(n) raises OnGenerated(n), then OnValueGenerated once for each of n distinct values. A count
//   above what the range holds ends once every value of the range was produced.
// - MultipleRandomInt() draws the count from 1 to the size of the range; MultipleRandomInt(total) from 1 to
//   total - 1. A total of 1 or less leaves nothing to draw: one content warning, nothing raised.
// - Draws come from engine::Random. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class GenerateValueWithCallback : public engine::ScriptBehaviour {
public:
    GenerateValueWithCallback() { OptOutOfFrameCalls(); }

    int IntRange_Min = 0;
    int IntRange_Max = 0;
    engine::CallListOf<int> OnValueGenerated{this};
    engine::CallListOf<int> OnGenerated{this};

    void MultipleRandomInt();
    void MultipleRandomInt(int totalIntToGenerate);
    void GenerateInt(int num);

    void Fields(engine::FieldVisitor& visitor) override;
};
