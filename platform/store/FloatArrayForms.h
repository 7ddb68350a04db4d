#pragma once
// How the maths value types are read from a JSON array of numbers: how many numbers each takes, the defaults
// of the optional ones, and the form an error names. Every record reader reads them through here, so the forms
// are stated once. `readFloats(out, minCount, maxCount, what)` is the reader's own look-up of the array: it
// fills `out` and answers true, or reports "expected <what>" and answers false, leaving the value as it was.
#include <cstddef>

#include "platform/store/Math.h"

namespace engine {

template <class ReadFloats>
void ReadFloatArray(ReadFloats&& readFloats, Vector2& value) {
    float f[2];
    if (readFloats(f, 2, 2, "[x, y]")) value = Vector2(f[0], f[1]);
}

template <class ReadFloats>
void ReadFloatArray(ReadFloats&& readFloats, Vector3& value) {
    float f[3] = {0, 0, 0};
    if (readFloats(f, 2, 3, "[x, y, z]")) value = Vector3(f[0], f[1], f[2]);
}

template <class ReadFloats>
void ReadFloatArray(ReadFloats&& readFloats, Vector4& value) {
    float f[4];
    if (readFloats(f, 4, 4, "[x, y, z, w]")) value = Vector4(f[0], f[1], f[2], f[3]);
}

template <class ReadFloats>
void ReadFloatArray(ReadFloats&& readFloats, Quaternion& value) {
    float f[4];
    if (readFloats(f, 4, 4, "[x, y, z, w]")) value = Quaternion(f[0], f[1], f[2], f[3]);
}

template <class ReadFloats>
void ReadFloatArray(ReadFloats&& readFloats, Rect& value) {
    float f[4];
    if (readFloats(f, 4, 4, "[x, y, width, height]")) value = Rect(f[0], f[1], f[2], f[3]);
}

}  // namespace engine
