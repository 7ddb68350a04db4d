#pragma once
// BatchCreateUsers: a developer scene component that creates parent accounts on the backend one per press
// of a scene button (CreateUser), from an e-mail template with a running number, and finally writes the
// created accounts to an operator file.
//
// - Each press lowers TotalCount; while it is 0 or more, one account is made: its e-mail is `emailtemplate`
//   with every "#" replaced by CounterStartingNumber + TotalCount (so TotalCount n gives the numbers
//   CounterStartingNumber + n - 1 down to CounterStartingNumber), its password `password`, or with
//   RandomizePassword a new one of kRandomPasswordLength characters from the operating system's random
//   source. The account is made by a custom-id login (PlayFabManager's unique custom id of the e-mail),
//   then a user name (PlayFabManager's unique user id), the e-mail and the password are added to it.
// - Once TotalCount is below 0, a press writes every created account as "email,password,id" lines to
//   OperatorFilePath() (the app data folder, readable and writable by its owner only, replaced each time).
// - Passwords never reach the log: with log shipping on, every line leaves the machine. Lines name the
//   e-mail and the player id only.
// - The template and the default password are scene settings; nothing is built in. An empty template, or
//   an empty password without RandomizePassword, refuses the press (one line; the count is kept).
// - A failed login or user-name request logs the backend's report and adds nothing; the count is not
//   restored, so the next press goes on with the next number. Requests overlap when presses come faster
//   than answers; entries are kept in the order they complete.
// - Main thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/ScriptBehaviour.h"

class BatchCreateUsers : public engine::ScriptBehaviour {
public:
    static constexpr std::size_t kRandomPasswordLength = 18;
    static constexpr const char* kOperatorFileName = "operator-accounts.csv";

    class UserData {
    public:
        std::string email;
        std::string password;
        std::string id;
        std::string ToCSV() const { return email + "," + password + "," + id; }
    };

    BatchCreateUsers() { OptOutOfFrameCalls(); }

    std::string emailtemplate;
    int CounterStartingNumber = 0;
    int TotalCount = 0;
    std::string password;
    bool RandomizePassword = false;
    std::vector<UserData> List;

    void CreateUser();
    void RegisterNewUser(const std::string& email, const std::string& accountPassword);

    // A password drawn from the operating system's random source; empty when it cannot be drawn.
    static std::string RandomPassword();
    static std::filesystem::path OperatorFilePath();

    static void RegisterMethods();
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override { RegisterMethods(); }
    void Start() override;

private:
    void WriteOperatorFile() const;
};
