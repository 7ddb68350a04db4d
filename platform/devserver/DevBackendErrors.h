#pragma once
// DevBackendErrors: every error the local backend answers with, by the hosted service's published name,
// numeric code and HTTP status. The server builds each error reply from one of these entries and tests
// take their expected codes from here, so a code is written down once.
//
//     return Fail(DevBackendErrors::kInvalidSessionTicket, "The session ticket has expired");
//
// What a caller must know:
// - name goes out as "error", code as "errorCode", httpStatus as "code" and as the HTTP status line.
// - The codes are the hosted service's, not ours to renumber: a client written against it (or the
//   app's own handling of, say, 1001 AccountNotFound) must see the same numbers here.
// - Session tickets and entity tokens fail differently, as they do there: a call with no ticket is
//   NotAuthenticated and an unknown or expired one InvalidSessionTicket; an entity token that is
//   missing, unknown or expired has an error of its own for each.

namespace engine {

struct DevBackendError {
    const char* name;
    int code;
    int httpStatus;
};

namespace DevBackendErrors {

// Requests
inline constexpr DevBackendError kInvalidParams{"InvalidParams", 1000, 400};
inline constexpr DevBackendError kInvalidTitleId{"InvalidTitleId", 1004, 400};

// Accounts and credentials
inline constexpr DevBackendError kAccountNotFound{"AccountNotFound", 1001, 400};
inline constexpr DevBackendError kInvalidEmailAddress{"InvalidEmailAddress", 1005, 400};
inline constexpr DevBackendError kEmailAddressNotAvailable{"EmailAddressNotAvailable", 1006, 400};
inline constexpr DevBackendError kInvalidUsername{"InvalidUsername", 1007, 400};
inline constexpr DevBackendError kInvalidPassword{"InvalidPassword", 1008, 400};
inline constexpr DevBackendError kUsernameNotAvailable{"UsernameNotAvailable", 1009, 400};
// The account already has a user name and password; adding them again would replace them.
inline constexpr DevBackendError kAccountAlreadyLinked{"AccountAlreadyLinked", 1011, 400};
inline constexpr DevBackendError kInvalidEmailOrPassword{"InvalidEmailOrPassword", 1142, 400};

// Linked ids
inline constexpr DevBackendError kLinkedDeviceAlreadyClaimed{"LinkedDeviceAlreadyClaimed", 1118, 400};
inline constexpr DevBackendError kDeviceNotLinked{"DeviceNotLinked", 1120, 400};
inline constexpr DevBackendError kLinkedIdentifierAlreadyClaimed{"LinkedIdentifierAlreadyClaimed", 1184, 400};
inline constexpr DevBackendError kCustomIdNotLinked{"CustomIdNotLinked", 1185, 400};

// Sessions, entity tokens and the secret key
inline constexpr DevBackendError kNotAuthenticated{"NotAuthenticated", 1074, 401};
inline constexpr DevBackendError kNotAuthorized{"NotAuthorized", 1089, 403};
inline constexpr DevBackendError kInvalidSessionTicket{"InvalidSessionTicket", 1100, 401};
inline constexpr DevBackendError kEntityTokenMissing{"EntityTokenMissing", 1334, 401};
inline constexpr DevBackendError kEntityTokenInvalid{"EntityTokenInvalid", 1335, 401};
inline constexpr DevBackendError kEntityTokenExpired{"EntityTokenExpired", 1336, 401};

// The server itself
inline constexpr DevBackendError kInternalServerError{"InternalServerError", 1110, 500};

}  // namespace DevBackendErrors

}  // namespace engine
