#pragma once
// ZorlaAnalytics: the catalogue of the named book and account events (static, no state).
//
// What a caller must know:
// - Every operation returns at once and never fails towards the caller. Each sends its event through
//   AnalyticsMaster::TrackEvent with queueing allowed, then writes its log line ("Event, book_start: ...").
// - Nothing is sent once AnalyticsMaster is no longer available (during shutdown); the log line is still
//   written.
// - The book events (Book_Start, Book_Play, Book_End, Book_Delete, Book_Duration) are not sent while the
//   selected bundle (DataControllerSynopsisScene::catalogBundle) is an audio book or a video: those players
//   send their own content events. With no bundle selected they are sent.
// - In a development build (the platform's flag, engine::Application::IsDevelopmentBuild; the build define
//   ZORLA_DEVELOPMENT_BUILD sets its start value) nothing is sent and nothing is logged.
// - Book_Duration sends "-book duration" as a Float of the seconds rounded to the nearest whole number,
//   ties to even (12.5 -> 12, 13.5 -> 14); its log line names the story from the preferences
//   "CurrentStoryName" and "CurrentStoryType".
// - Main thread only.
#include <string>

#include "platform/engine/Application.h"

class ZorlaAnalytics {
public:
    ZorlaAnalytics() = delete;

    static void Book_Start(const std::string& name, const std::string& type);
    static void Book_Play(const std::string& name, const std::string& type);
    static void Book_End(const std::string& name, const std::string& type);
    static void Book_Delete(const std::string& name, const std::string& type);
    static void Book_Duration(float seconds);

    static void Account_Login_Clicked();
    static void Account_SignUp_Clicked();
    static void Account_Register_Failed(const std::string& error);
    static void Account_Register_Success();
    static void Account_Login_Failed(const std::string& error);
    static void Account_Login_Success();
    static void Account_Recovery_Clicked();
    static void Account_Recovery_Success();
    static void Account_Recovery_Failed(const std::string& error);
    static void Input_Login_NotValid(const std::string& error);
    static void Input_Register_NotValid(const std::string& error);

    // The platform's development-build flag.
    static bool IsDevelopmentBuild() { return engine::Application::IsDevelopmentBuild(); }
    static void SetDevelopmentBuild(bool developmentBuild) {
        engine::Application::SetDevelopmentBuild(developmentBuild);
    }

    // Nearest whole number, ties to even, whatever the floating-point rounding mode.
    static float RoundHalfToEven(float seconds);
};
