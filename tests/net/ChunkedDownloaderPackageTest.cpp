// The resume record's JSON: its exact members, a faithful round trip (binary memory chunks too), and
// records the downloader must refuse at the door.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/net/ChunkedDownloader.h"
#include "platform/net/DownloadPackage.h"
#include "tests/support/DeepJson.h"

namespace engine {
namespace {

// Checks the JSON form of DownloadPackage in both directions. This function fills one record with
// a file chunk and a memory chunk; one test inspects the members ToJson writes for it and another
// compares every field after FromJson. The remaining tests feed hand-written JSON to FromJson,
// first loose input that must be normalised, then broken input that must be refused. The broken
// records also go through ChunkedDownloader::FromPackageJson, which must stay idle and empty.
DownloadPackage SamplePackage() {
    DownloadPackage package;
    package.address = "https://cdn.example.test/media/42.mp4?token=abc";
    package.totalFileSize = 300;
    package.fileName = "/data/media/42.mp4";
    package.isSupportDownloadInRange = true;
    package.isSaving = true;
    package.saveProgress = 12.5;
    package.validator = "\"5f3a-9c\"";
    DownloadChunk onDisk;
    onDisk.id = "0";
    onDisk.start = 0;
    // End is inclusive: 0..99 is 100 bytes and 100..299 is 200, together the total of 300. The
    // reader refuses gaps and short coverage, so these ranges must keep adding up if the sample
    // changes.
    onDisk.end = 99;
    onDisk.position = 40;
    // The numbers in this chunk all differ, so two members swapped on the way out or in would show
    // in the round trip.
    onDisk.maxTryAgainOnFailover = 7;
    onDisk.timeout = 2500;
    onDisk.failoverCount = 2;
    onDisk.storage.kind = DownloadChunk::StorageKind::File;
    onDisk.storage.fileName = "/data/media/.42.mp4.parts/0.part";
    DownloadChunk inMemory;
    inMemory.id = "1";
    inMemory.start = 100;
    inMemory.end = 299;
    inMemory.position = 5;
    inMemory.storage.kind = DownloadChunk::StorageKind::Memory;
    // The explicit length is needed because the first byte is NUL; built from the literal alone,
    // the string would be empty.
    inMemory.storage.data = std::string("\0\xff\x80z\n", 5);  // not text, not UTF-8
    package.chunks = {onDisk, inMemory};
    return package;
}

TEST(ChunkedDownloaderPackageTest, TheRecordHasExactlyTheAgreedMembers) {
    // ordered_json keeps the members in document order, while plain nlohmann::json sorts them by
    // key. The comparisons below therefore check order as well as names.
    const auto json = nlohmann::ordered_json::parse(SamplePackage().ToJson());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Address", "TotalFileSize", "FileName", "IsSupportDownloadInRange",
                                              "IsSaving", "IsSaveComplete", "SaveProgress", "Chunks", "Validator"}));
    ASSERT_EQ(json["Chunks"].size(), 2u);
    std::vector<std::string> chunkKeys;
    for (const auto& [key, value] : json["Chunks"][0].items()) chunkKeys.push_back(key);
    EXPECT_EQ(chunkKeys, (std::vector<std::string>{"Id", "Start", "End", "Position", "MaxTryAgainOnFailover", "Timeout",
                                                   "FailoverCount", "Storage"}));
    // The storage object carries one member, and which one it is tells the kind: FileName for a
    // file chunk, Data for a memory chunk.
    EXPECT_EQ(json["Chunks"][0]["Storage"], nlohmann::ordered_json({{"FileName", "/data/media/.42.mp4.parts/0.part"}}));
    // The five bytes 00 FF 80 7A 0A encode as one full group, "AP+A", and a two-byte rest, "ego=".
    // The plus sign shows the standard base64 alphabet rather than the URL one.
    EXPECT_EQ(json["Chunks"][1]["Storage"], nlohmann::ordered_json({{"Data", "AP+Aego="}}));
    // A size written as 300.0 would parse as a float and fail here, although the reader itself
    // accepts that form.
    EXPECT_TRUE(json["TotalFileSize"].is_number_integer());
    EXPECT_TRUE(json["SaveProgress"].is_number());
}

TEST(ChunkedDownloaderPackageTest, ARecordReadsBackAsItWasWritten) {
    const DownloadPackage original = SamplePackage();
    const auto read = DownloadPackage::FromJson(original.ToJson());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->address, original.address);
    EXPECT_EQ(read->totalFileSize, original.totalFileSize);
    EXPECT_EQ(read->fileName, original.fileName);
    EXPECT_EQ(read->isSupportDownloadInRange, original.isSupportDownloadInRange);
    EXPECT_EQ(read->isSaving, original.isSaving);
    EXPECT_EQ(read->isSaveComplete, original.isSaveComplete);
    // The 12.5 is kept as stored. Recomputed from the positions it would be 45 of 300, or 15
    // percent.
    EXPECT_DOUBLE_EQ(read->saveProgress, original.saveProgress);
    EXPECT_EQ(read->validator, original.validator);
    // This has to stop the test on a mismatch, because the loop indexes both chunk lists up to 2.
    ASSERT_EQ(read->chunks.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const DownloadChunk& a = original.chunks[i];
        const DownloadChunk& b = read->chunks[i];
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.start, a.start);
        EXPECT_EQ(b.end, a.end);
        EXPECT_EQ(b.position, a.position);
        EXPECT_EQ(b.maxTryAgainOnFailover, a.maxTryAgainOnFailover);
        EXPECT_EQ(b.timeout, a.timeout);
        EXPECT_EQ(b.failoverCount, a.failoverCount);
        EXPECT_EQ(b.storage.kind, a.storage.kind);
        EXPECT_EQ(b.storage.fileName, a.storage.fileName);
        EXPECT_EQ(b.storage.data, a.storage.data);
    }
    // 40 bytes from the file chunk plus 5 from the memory chunk.
    EXPECT_EQ(read->ReceivedBytes(), 45);
}

TEST(ChunkedDownloaderPackageTest, WhatOtherWritersMayProduceIsAccepted) {
    // Numbers as doubles, ids as numbers, storage null, members unknown to us, positions past the end.
    const auto read = DownloadPackage::FromJson(R"({
        "Address": "http://host/file", "TotalFileSize": 10.0, "FileName": "/tmp/file", "Extra": [1, 2],
        "SaveProgress": 250,
        "Chunks": [ { "Id": 0, "Start": 0, "End": 3, "Position": 99, "Storage": null, "FailoverCount": -4 },
                    { "Id": "b", "Start": 4, "End": 9, "Position": 2, "Storage": { "Data": "aGk=" } } ] })");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->totalFileSize, 10);
    // Progress is a percentage, so 250 is cut to 100.
    EXPECT_DOUBLE_EQ(read->saveProgress, 100.0);
    EXPECT_EQ(read->chunks[0].id, "0");
    // The chunk 0..3 is 4 bytes long, so position 99 becomes 4, meaning complete.
    EXPECT_EQ(read->chunks[0].position, 4) << "clamped to the chunk's length";
    EXPECT_EQ(read->chunks[0].failoverCount, 0);
    // Null storage reads as a file chunk that has no file name yet.
    EXPECT_EQ(read->chunks[0].storage.kind, DownloadChunk::StorageKind::File);
    EXPECT_TRUE(read->chunks[0].storage.fileName.empty());
    EXPECT_EQ(read->chunks[1].storage.kind, DownloadChunk::StorageKind::Memory);
    EXPECT_EQ(read->chunks[1].storage.data, "hi");
    EXPECT_TRUE(read->validator.empty()) << "a record from before validators were kept names none";
}

TEST(ChunkedDownloaderPackageTest, BrokenRecordsAreRefusedWithAReasonAndChangeNothing) {
    // The text needs a named string that outlives the table, since the last case keeps only its
    // c_str() pointer.
    const std::string deepChunks = R"({"Address":"http://h/f","FileName":"/f","TotalFileSize":4,"Chunks":)" +
                                   testsupport::NestedJson(100'000, false) + "}";
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // The reasons are fragments of the error text, so each case must fail on its own check. In the
    // gap case, chunk 0 ends at 3 and the next must start at 4; chunk 1 starts at 5 and is the one
    // named.
    const Case cases[] = {
        {"not JSON", "{ \"Address\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"size as text", R"({"Address":"http://h/f","FileName":"/f","TotalFileSize":"ten"})",
         "\"TotalFileSize\" is not"},
        {"no address", R"({"FileName":"/f","TotalFileSize":10})", "no \"Address\""},
        {"a gap between chunks", R"({"Address":"http://h/f","FileName":"/f","TotalFileSize":10,"Chunks":[
            {"Id":"0","Start":0,"End":3},{"Id":"1","Start":5,"End":9}]})",
         "chunk 1 spans 5..9"},
        {"chunks short of the size", R"({"Address":"http://h/f","FileName":"/f","TotalFileSize":10,"Chunks":[
            {"Id":"0","Start":0,"End":3}]})",
         "cover 4 bytes of 10"},
        {"the same id twice", R"({"Address":"http://h/f","FileName":"/f","TotalFileSize":10,"Chunks":[
            {"Id":"0","Start":0,"End":3},{"Id":"0","Start":4,"End":9}]})",
         "appears twice"},
        {"storage data not base64", R"({"Address":"http://h/f","FileName":"/f","TotalFileSize":4,"Chunks":[
            {"Id":"0","Start":0,"End":3,"Storage":{"Data":"%%%"}}]})",
         "not base64"},
        {"nested 100,000 levels deep", deepChunks.c_str(), "nested deeper than 512 levels"},
    };
    // One downloader serves all the cases, so anything a refused record left behind would also
    // show in the cases after it.
    ChunkedDownloader downloader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = DownloadPackage::FromJson(c.text);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();

        // The capture opens after the direct FromJson call, so the single error counted is the one
        // from FromPackageJson.
        Debug::ScopedCapture capture;
        EXPECT_FALSE(downloader.FromPackageJson(c.text).ok());
        EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Text();
        EXPECT_EQ(downloader.state(), ChunkedDownloader::State::Idle);
        EXPECT_TRUE(downloader.package().address.empty());
    }
}

}  // namespace
}  // namespace engine
