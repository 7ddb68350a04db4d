#pragma once
// FuzzAppData: for targets that run app code. Points the app's data folder at a folder of this process
// under the system's temporary folder (removed at exit) and silences the console log, once, so a loader
// that reads preferences or files never touches a real user's data and a long run prints only findings.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

inline void UseFuzzAppData() {
    static const bool ready = [] {
        static const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("zorla-fuzz-data-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        engine::Debug::SetConsoleOutput(false);
        return true;
    }();
    (void)ready;
}
