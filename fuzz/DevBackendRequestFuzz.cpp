// The local backend's handling of one request, as DevServer hands it over: the first line of the input is
// the path's "<api>/<operation>", the rest is the body. Every call carries the session ticket, entity token
// and admin key of an account logged in at start, so the operations behind each check are reached too.
// Input without a line break is sent as the body of a few operations that read nested values. Every
// answer is the protocol's envelope, whatever the body.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "fuzz/FuzzSeeds.h"
#include "platform/devserver/DevBackend.h"

namespace {

using namespace engine;

struct Backend {
    DevBackend backend;
    std::string ticket;
    std::string entityToken;

    static DevServerSettings Settings() {
        DevServerSettings settings;
        settings.dataDir =
            std::filesystem::temp_directory_path() / ("zorla-fuzz-devbackend-" + std::to_string(getpid()));
        std::filesystem::remove_all(settings.dataDir);
        settings.adminKey = "fuzz-admin-key";
        settings.titleId = "FUZZ";
        return settings;
    }

    Backend() : backend(Settings()) {
        FuzzCheck(backend.Open().ok(), "the backend's database opens");
        DevBackendCall login{
            "Client", "LoginWithCustomID", "", "", "", R"({"TitleId":"FUZZ","CustomId":"fuzz","CreateAccount":true})"};
        DevBackendReply reply = backend.Handle(login);
        FuzzCheck(reply.ok(), "the fuzz account logs in");
        ticket = reply.body["data"]["SessionTicket"].get<std::string>();
        if (auto token = reply.body["data"].find("EntityToken");
            token != reply.body["data"].end() && token->is_object())
            entityToken = token->value("EntityToken", "");
    }
    ~Backend() {
        const std::filesystem::path folder = backend.databasePath().parent_path();
        backend.Close();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    void Call(std::string_view api, std::string_view operation, std::string_view body) {
        DevBackendCall call{std::string(api), std::string(operation), ticket,
                            entityToken,      "fuzz-admin-key",       std::string(body)};
        DevBackendReply reply = backend.Handle(call);
        FuzzCheck(reply.body.is_object() && reply.body.contains("code"), "every answer is an envelope");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Backend backend;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) {
        backend.Call("Client", "UpdateUserData", input);
        backend.Call("Client", "GetUserData", input);
        backend.Call("Client", "GetPlayerProfile", input);
        backend.Call("Client", "GetTitleData", input);
        return 0;
    }
    const std::string_view path = input.substr(0, lineEnd);
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return 0;
    backend.Call(path.substr(0, slash), path.substr(slash + 1), input.substr(lineEnd + 1));
    return 0;
}
