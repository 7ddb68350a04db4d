/*
 * Maps the record to and from JSON through RecordJson, with one member name shared by writing and
 * reading.
 */
#include "backend/BookMark.h"

// Without this the optional would start disengaged, which stands for a stored null.
BookMark::BookMark() : IsCompleted(std::map<std::string, bool>()) {}

OrderedJson BookMark::ToJsonValue(const BookMark& record) {
    OrderedJson out = OrderedJson::object();
    out["IsCompleted"] = RecordJson::ToValue(record.IsCompleted);
    return out;
}

std::string BookMark::ToJson(const BookMark& record) { return RecordJson::Write(ToJsonValue(record)); }

engine::Result<std::optional<BookMark>> BookMark::FromJson(std::string_view text) {
    return RecordJson::ReadRecord<BookMark>(text, "BookMark");
}

void BookMark::Read(RecordJson::Reader& reader, BookMark& record) { reader.Member("IsCompleted", record.IsCompleted); }
