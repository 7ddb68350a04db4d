#include "devtools/BatchCreateUsers.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "backend/BackendClient.h"
#include "backend/PlayFabManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace {

// Letters and digits without the look-alikes (0/O, 1/l/I), so an operator can read one out.
constexpr std::string_view kPasswordAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void BatchCreateUsers::Start() {
    engine::Application::SetRunInBackground(true);
    List.clear();
    if (PlayFabManager* manager = PlayFabManager::Instance()) manager->Init();
}

std::string BatchCreateUsers::RandomPassword() {
    std::string out;
    // Rejection sampling keeps every character equally likely.
    const unsigned limit = 256 - 256 % kPasswordAlphabet.size();
    while (out.size() < kRandomPasswordLength) {
        std::array<unsigned char, 64> bytes{};
        const ssize_t got = ::getrandom(bytes.data(), bytes.size(), 0);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            return {};
        }
        for (ssize_t i = 0; i < got && out.size() < kRandomPasswordLength; ++i)
            if (bytes[static_cast<std::size_t>(i)] < limit)
                out += kPasswordAlphabet[bytes[static_cast<std::size_t>(i)] % kPasswordAlphabet.size()];
    }
    return out;
}

std::filesystem::path BatchCreateUsers::OperatorFilePath() {
    return engine::Application::PersistentDataPath() / kOperatorFileName;
}

void BatchCreateUsers::CreateUser() {
    if (emailtemplate.empty() || (!RandomizePassword && password.empty())) {
        engine::Debug::LogWarning("BatchCreateUsers: set the e-mail template and a password (or randomise it) first");
        return;
    }
    --TotalCount;
    if (TotalCount < 0) {
        WriteOperatorFile();
        return;
    }
    engine::Debug::Log(".");
    const std::string accountPassword = RandomizePassword ? RandomPassword() : password;
    const std::string email = ReplaceAll(emailtemplate, "#", std::to_string(CounterStartingNumber + TotalCount));
    if (accountPassword.empty()) {
        engine::Debug::LogErrorFormat("BatchCreateUsers: no random password could be drawn; {} skipped", email);
        return;
    }
    RegisterNewUser(email, accountPassword);
}

void BatchCreateUsers::RegisterNewUser(const std::string& email, const std::string& accountPassword) {
    engine::Debug::Log("RegisterNewUser 1");
    if (PlayFabManager* manager = PlayFabManager::Instance(); manager && !manager->titleId.empty())
        BackendClient::SetTitleId(manager->titleId);
    BackendClient::Get().ForgetAllCredentials();

    engine::LoginWithCustomIDRequest login;
    login.customId = PlayFabManager::GetUniqueCustomID(email);
    login.createAccount = true;
    engine::Ref<BatchCreateUsers> self(this);
    BackendClient::Get().LoginWithCustomID(
        login,
        [self, email, accountPassword](const engine::LoginResult& result) {
            engine::Debug::Log("RegisterNewUser 2");
            engine::AddUsernamePasswordRequest account;
            account.username = PlayFabManager::GetUniqueUserID(email);
            account.email = email;
            account.password = accountPassword;
            const std::string id = result.playFabId;
            BackendClient::Get().AddUsernamePassword(
                account,
                [self, email, accountPassword, id](const engine::AddUsernamePasswordResult&) {
                    engine::Debug::Log("RegisterNewUser 3");
                    engine::Debug::Log("USER Created :: " + email + "," + id);
                    if (BatchCreateUsers* tool = self.Get()) tool->List.push_back(UserData{email, accountPassword, id});
                },
                [email](const engine::BackendError& error) {
                    engine::Debug::LogError("email is : " + email);
                    engine::Debug::LogError(error.GenerateErrorReport());
                });
        },
        [](const engine::BackendError& error) { engine::Debug::LogError(error.GenerateErrorReport()); });
}

void BatchCreateUsers::WriteOperatorFile() const {
    std::string text;
    for (const UserData& user : List) text += user.ToCSV() + "\n";
    const std::filesystem::path path = OperatorFilePath();
    std::error_code folderError;
    std::filesystem::create_directories(path.parent_path(), folderError);
    // Owner read/write only, also when the file was there before with wider rights.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = fd >= 0 && ::fchmod(fd, 0600) == 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!written) {
        engine::Debug::LogErrorFormat("BatchCreateUsers: the account list could not be written to {}: {}",
                                      path.string(), std::strerror(error));
        return;
    }
    engine::Debug::LogFormat("BatchCreateUsers: {} accounts written to {}", List.size(), path.string());
}

void BatchCreateUsers::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<BatchCreateUsers>("CreateUser", &BatchCreateUsers::CreateUser);
    (void)registered;
}

void BatchCreateUsers::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("emailtemplate", emailtemplate);
    visitor.Field("CounterStartingNumber", CounterStartingNumber);
    visitor.Field("TotalCount", TotalCount);
    visitor.Field("password", password);
    visitor.Field("RandomizePassword", RandomizePassword);
}
