#pragma once
// AudioTestTime: how the background-audio test scenes write a time: whole minutes, ":", then the whole
// seconds of the minute padded to two digits, from milliseconds (125000 gives "2:05"). A negative time
// reads as 0:00.
#include <string>

class AudioTestTime {
public:
    AudioTestTime() = delete;
    static std::string Format(long long milliseconds);
};
