#pragma once
// EmailSenderInfo: the SMTP account one contact mail is sent with. Plain data, empty after construction;
// the contact form fills it from ContactUsEmailInfo. `email` is both the sender address and the SMTP user
// name. NOTE: `password` is a secret: keep it in memory, never log it or write it anywhere.
#include <cstdint>
#include <string>

struct EmailSenderInfo {
    std::string email;
    std::string password;
    std::string server;
    std::int32_t port = 0;
};
