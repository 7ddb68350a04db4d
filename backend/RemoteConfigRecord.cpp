/*
 * Writes the single warning that a failed Read gives, naming key and error.
 */
#include "backend/RemoteConfigRecord.h"

#include "platform/engine/Debug.h"

void RemoteConfigRecord::LogUnreadable(std::string_view key, const std::string& error) {
    engine::Debug::LogWarningFormat("RemoteConfigRecord: title data \"{}\" could not be read: {}", key, error);
}
