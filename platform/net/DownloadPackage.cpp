/*
 * Turns a resume record into JSON text and back, refusing text that would make a resumed download
 * write wrong bytes. ToJson writes each chunk with its storage, in-memory bytes going out as
 * base64. FromJson runs the other way: it parses, reads members through Reader, clamps
 * out-of-range numbers, and hands the result to Validate last, so a package it returns has passed
 * the tiling checks. Errors travel as text that names the chunk or member at fault.
 */
#include "platform/net/DownloadPackage.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/store/JsonText.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The position of a character is its six-bit value. The encoder indexes this string directly and
// the decoder builds its reverse table from it, so both directions stay in step.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits them as four six-bit characters. "Man" is 0x4D616E,
// which splits into 19, 22, 5 and 46 and gives "TWFu". Empty input gives an empty string.
std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                          (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint32_t(std::uint8_t(bytes[i + 2]));
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += kBase64Alphabet[(n >> 6) & 63];
        out += kBase64Alphabet[n & 63];
    }
    // One or two bytes are left over. They fill the top of the 24 bits and '=' pads the group to
    // four characters: "M" alone becomes "TQ==", and two bytes end in a single '='.
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out += kBase64Alphabet[(n >> 18) & 63];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Returns the decoded bytes, or nullopt for malformed text. Line breaks are skipped and missing
// padding is accepted, so "TQ" decodes to "M" just as "TQ==" does.
std::optional<std::string> DecodeBase64(std::string_view text) {
    std::array<int, 256> values{};
    // Maps a byte to its six-bit value, with -1 for characters outside the alphabet. Indexing goes
    // through uint8_t because char may be signed.
    values.fill(-1);
    for (int i = 0; i < 64; ++i) values[std::uint8_t(kBase64Alphabet[i])] = i;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (c == '\r' || c == '\n') continue;
        int value = values[std::uint8_t(c)];
        if (value < 0 || padding > 0) return std::nullopt;  // a stray character, or data after padding
        // Older bits run off the top of the unsigned accumulator, which is harmless: just the
        // lowest `bits` bits are still to be written.
        accumulator = (accumulator << 6) | std::uint32_t(value);
        bits += 6;
        // A byte is written as soon as eight bits are there. Four characters leave 6, 4, 2 and 0
        // bits over in turn, so they yield three bytes.
        if (bits >= 8) {
            bits -= 8;
            out += char((accumulator >> bits) & 0xFF);
        }
    }
    // Six bits left over mean a final group of one character, which cannot hold a byte. Two or
    // four left over are the normal tail of a short group and are dropped.
    if (padding > 2 || bits >= 6) return std::nullopt;
    return out;
}

// Reads an optional member of a given kind; a present member of the wrong kind is an error.
class Reader {
public:
    // Keeps a reference to the object, so the JSON value must outlive the reader. `where` is put
    // in front of each error message.
    Reader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

    // Here, as in the other readers, a missing or null member returns true and leaves `out`
    // untouched, so the caller's default stands.
    bool Int(const char* name, std::int64_t& out) {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return true;
        if (it->is_number_integer()) {
            out = it->get<std::int64_t>();
            return true;
        }
        // A writer that stores every number as a double still gives whole numbers.
        if (it->is_number_float()) {
            // Only within int64's range: converting a larger double (1e300) is undefined.
            std::int64_t whole = 0;
            // A double that AsInteger refuses falls through to the same error as a member of the
            // wrong type.
            if (JsonText::AsInteger(*it, whole)) {
                out = whole;
                return true;
            }
        }
        return Fail(name, "a whole number");
    }
    bool Int(const char* name, int& out) {
        // Starts from the current value so that an absent member writes the default back
        // unchanged.
        std::int64_t wide = out;
        if (!Int(name, wide)) return false;
        // Saturates instead of wrapping: 5000000000 becomes 2147483647 where int has 32 bits.
        out = static_cast<int>(
            std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        return true;
    }
    bool Number(const char* name, double& out) {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return true;
        if (!it->is_number()) return Fail(name, "a number");
        out = it->get<double>();
        return true;
    }
    bool Bool(const char* name, bool& out) {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return true;
        if (!it->is_boolean()) return Fail(name, "true or false");
        out = it->get<bool>();
        return true;
    }
    bool Text(const char* name, std::string& out) {
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return true;
        if (it->is_number_integer()) {  // an id written as a number
            out = std::to_string(it->get<std::int64_t>());
            return true;
        }
        if (!it->is_string()) return Fail(name, "text");
        out = it->get<std::string>();
        return true;
    }

    // Empty until a read fails. Callers stop at the first failure, so it describes that member.
    const std::string& error() const { return error_; }

private:
    bool Fail(const char* name, const char* expected) {
        error_ = fmt::format("{}\"{}\" is not {}", where_, name, expected);
        return false;
    }

    const Json& object_;
    std::string where_;
    std::string error_;
};

// Writes one of the two members, never both; StorageFromJson tells the kind from which one is
// present.
Json StorageToJson(const DownloadChunk::Storage& storage) {
    Json out = Json::object();
    if (storage.kind == DownloadChunk::StorageKind::Memory)
        out["Data"] = EncodeBase64(storage.data);
    else
        out["FileName"] = storage.fileName;
    return out;
}

// Resets `storage` first, so a null value, or an object with neither member, succeeds with the
// default storage.
Status StorageFromJson(const Json& value, DownloadChunk::Storage& storage, const std::string& where) {
    storage = {};
    if (value.is_null()) return Ok();
    if (!value.is_object()) return Error(fmt::format("{}\"Storage\" is not an object", where));
    // "FileName" is looked at first and wins: when both members are present, "Data" is neither
    // read nor checked.
    if (auto it = value.find("FileName"); it != value.end() && !it->is_null()) {
        if (!it->is_string()) return Error(fmt::format("{}\"Storage\".\"FileName\" is not text", where));
        storage.kind = DownloadChunk::StorageKind::File;
        storage.fileName = it->get<std::string>();
        return Ok();
    }
    if (auto it = value.find("Data"); it != value.end() && !it->is_null()) {
        if (!it->is_string()) return Error(fmt::format("{}\"Storage\".\"Data\" is not text", where));
        auto bytes = DecodeBase64(it->get<std::string>());
        if (!bytes) return Error(fmt::format("{}\"Storage\".\"Data\" is not base64", where));
        storage.kind = DownloadChunk::StorageKind::Memory;
        storage.data = std::move(*bytes);
    }
    return Ok();
}

}  // namespace

std::string DownloadPackage::ToJson() const {
    Json chunkArray = Json::array();
    for (const DownloadChunk& chunk : chunks) {
        Json c = Json::object();
        c["Id"] = chunk.id;
        c["Start"] = chunk.start;
        c["End"] = chunk.end;
        c["Position"] = chunk.position;
        c["MaxTryAgainOnFailover"] = chunk.maxTryAgainOnFailover;
        c["Timeout"] = chunk.timeout;
        c["FailoverCount"] = chunk.failoverCount;
        c["Storage"] = StorageToJson(chunk.storage);
        chunkArray.push_back(std::move(c));
    }
    // ordered_json keeps insertion order, so the order of these assignments is the order of
    // members in the text.
    Json root = Json::object();
    root["Address"] = address;
    root["TotalFileSize"] = totalFileSize;
    root["FileName"] = fileName;
    root["IsSupportDownloadInRange"] = isSupportDownloadInRange;
    root["IsSaving"] = isSaving;
    root["IsSaveComplete"] = isSaveComplete;
    root["SaveProgress"] = saveProgress;
    root["Chunks"] = std::move(chunkArray);
    root["Validator"] = validator;
    // The indent of -1 puts everything on one line, and the false leaves non-ASCII characters
    // unescaped. Without the replace handler, dump would throw on invalid UTF-8.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<DownloadPackage> DownloadPackage::FromJson(std::string_view text) {
    Result<Json> parsed = JsonText::ParseOrdered(text);
    if (!parsed.ok()) return Error("the resume record is not valid JSON: " + parsed.error());
    const Json& root = *parsed;
    if (!root.is_object()) return Error("the resume record is not a JSON object");

    DownloadPackage package;
    Reader reader(root, "resume record: ");
    // The chain stops at the first member that fails, so reader.error() belongs to that one. The
    // clamps that follow turn a size such as -5 into -1, which Validate takes as unknown.
    if (!reader.Text("Address", package.address) || !reader.Int("TotalFileSize", package.totalFileSize) ||
        !reader.Text("FileName", package.fileName) ||
        !reader.Bool("IsSupportDownloadInRange", package.isSupportDownloadInRange) ||
        !reader.Bool("IsSaving", package.isSaving) || !reader.Bool("IsSaveComplete", package.isSaveComplete) ||
        !reader.Number("SaveProgress", package.saveProgress) || !reader.Text("Validator", package.validator))
        return Error(reader.error());
    package.totalFileSize = std::max<std::int64_t>(package.totalFileSize, -1);
    package.saveProgress = std::clamp(package.saveProgress, 0.0, 100.0);

    if (auto it = root.find("Chunks"); it != root.end() && !it->is_null()) {
        if (!it->is_array()) return Error("resume record: \"Chunks\" is not an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& value = (*it)[i];
            // Chunks are counted from 0 in messages: a bad "End" in the third reads: resume
            // record: chunk 2: "End" is not a whole number.
            std::string where = fmt::format("resume record: chunk {}: ", i);
            if (!value.is_object()) return Error(where + "not an object");
            DownloadChunk chunk;
            Reader chunkReader(value, where);
            if (!chunkReader.Text("Id", chunk.id) || !chunkReader.Int("Start", chunk.start) ||
                !chunkReader.Int("End", chunk.end) || !chunkReader.Int("Position", chunk.position) ||
                !chunkReader.Int("MaxTryAgainOnFailover", chunk.maxTryAgainOnFailover) ||
                !chunkReader.Int("Timeout", chunk.timeout) || !chunkReader.Int("FailoverCount", chunk.failoverCount))
                return Error(chunkReader.error());
            // A chunk without "Storage" keeps the default storage, the same outcome as an explicit
            // null.
            if (auto storage = value.find("Storage"); storage != value.end()) {
                if (Status s = StorageFromJson(*storage, chunk.storage, where); !s) return Error(s.error());
            }
            chunk.maxTryAgainOnFailover = std::max(chunk.maxTryAgainOnFailover, 0);
            chunk.timeout = std::max(chunk.timeout, 0);
            chunk.failoverCount = std::max(chunk.failoverCount, 0);
            chunk.position = std::max<std::int64_t>(chunk.position, 0);
            // The position counts bytes within the chunk, so it may not pass the chunk's length. A
            // negative Length() sets no upper limit. The range itself is not checked until
            // Validate runs after the loop.
            if (chunk.Length() >= 0) chunk.position = std::min(chunk.position, chunk.Length());
            package.chunks.push_back(std::move(chunk));
        }
    }
    if (Status valid = package.Validate(); !valid) return Error(valid.error());
    return package;
}

// Checks the shape of the record only; it does not look at positions, storage or flags. The first
// problem found is the one reported.
Status DownloadPackage::Validate() const {
    if (address.empty()) return Error("resume record: no \"Address\"");
    if (fileName.empty()) return Error("resume record: no \"FileName\"");
    if (chunks.empty()) return Ok();  // not split yet: the download starts from the beginning
    if (totalFileSize < 0) {
        // With no known size there is nothing to tile, so the one accepted layout is a single
        // chunk from 0 with end -1.
        if (chunks.size() != 1 || chunks[0].start != 0 || chunks[0].end != -1)
            return Error("resume record: the size is unknown but the chunks are not one open range");
        return Ok();
    }
    if (totalFileSize == 0) return Error("resume record: an empty file has no chunks");
    // `next` is the offset the following chunk must start at. For a size of 100 with chunks 0..49
    // and 50..99 it goes 0, 50, 100.
    std::int64_t next = 0;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const DownloadChunk& chunk = chunks[i];
        // Any gap, overlap or wrong order makes start differ from `next`. Ends are inclusive, so
        // start == end is a valid chunk of one byte.
        if (chunk.start != next || chunk.end < chunk.start)
            return Error(fmt::format("resume record: chunk {} spans {}..{} where {}.. was expected", i, chunk.start,
                                     chunk.end, next));
        if (!ids.insert(chunk.id).second)
            return Error(fmt::format("resume record: chunk id \"{}\" appears twice", chunk.id));
        next = chunk.end + 1;
    }
    // The loop proves the chunks are contiguous; this proves they reach the end. If the last of
    // them ends at 89 in a file of 100 bytes, `next` is 90 and the record is refused.
    if (next != totalFileSize)
        return Error(fmt::format("resume record: the chunks cover {} bytes of {}", next, totalFileSize));
    return Ok();
}

// Computed from the chunks on each call, so it cannot drift from them: positions 50 and 10 give
// 60, and no chunks give 0.
std::int64_t DownloadPackage::ReceivedBytes() const {
    std::int64_t sum = 0;
    for (const DownloadChunk& chunk : chunks) sum += chunk.position;
    return sum;
}

}  // namespace engine
