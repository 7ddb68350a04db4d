/*
 * Parses an entry's version text, answering for empty text before the parser is reached.
 */
#include "backend/AddressableURLDataGroup.h"

engine::Result<DottedVersion> AddressableURLData::GetVersion() const {
    if (androidVersion.empty()) return DottedVersion(0, 0, 0);
    return DottedVersion::Parse(androidVersion);
}
