#pragma once
// BookMark: despite its name, the titles a child has started and not finished (content id to true):
// the players and the story runtime add the id when progress is first saved and remove it when the title
// is finished. Tiles show an entry as a bookmark. The dictionary may be absent (a stored JSON null).
// JSON form and reading rules: backend/RecordJson.h.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RecordJson.h"

class BookMark {
public:
    // The dictionary exists and is empty.
    BookMark();

    std::optional<std::map<std::string, bool>> IsCompleted;

    static OrderedJson ToJsonValue(const BookMark& record);
    static std::string ToJson(const BookMark& record);
    // JSON null gives none; malformed text gives the error.
    static engine::Result<std::optional<BookMark>> FromJson(std::string_view text);
    static void Read(RecordJson::Reader& reader, BookMark& record);
};
