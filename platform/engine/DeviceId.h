#pragma once
// DeviceId: the stable identifier of this installation, 32 lowercase hex digits (128 random bits).
//
// - Made once from the system's secure random source (/dev/urandom) and kept in
//   Application::PersistentDataPath()/device_id, written atomically (temporary file, flush, rename), so a
//   crash leaves the old file or the new one. Every later run reads the same id back.
// - A file that is empty or holds anything but one id (surrounding white space aside) is logged in one
//   line and replaced by a new id. A file that exists but cannot be read is logged and left alone (it may
//   hold the real id); that run, like one that cannot write the file, uses a new id kept in memory, and
//   the next run tries again.
// - Get() reads the file on the first call and caches the id for the data folder in use; pointing the app
//   at another data folder (--data-dir, a test) reads that folder's id on the next call.
// - Any thread. Tests that want a "restart" call ForgetCachedForTests() and read again.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/Result.h"

namespace engine {

class DeviceId {
public:
    static constexpr const char* kFileName = "device_id";

    static std::string Get();
    // Where the id lives for the current data folder.
    static std::filesystem::path FilePath();

    // 32 lowercase hex digits from the secure random source; an error when the source cannot be read.
    static Result<std::string> Generate();
    // A random version-4 UUID ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx") from the same source.
    static Result<std::string> GenerateUuid();
    static bool IsWellFormed(std::string_view id);

    // Drops the cached id, as a new process would start; the file stays.
    static void ForgetCachedForTests();
};

}  // namespace engine
