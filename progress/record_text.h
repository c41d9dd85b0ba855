#pragma once
// Turns the stored text of a record into the record: the text must be one
// JSON object. The empty text is "no record" (a game whose saved record was
// emptied); a text that is no JSON object is unreadable. An object whose
// members do not all read (a score written as a string) or hold values no
// play makes (a negative coin balance) is Mended: the record keeps every
// member that read and the mended values, and the problem says what was
// refused or set right, for the error line and the backup of the text.

#include <string>

#include "progress/json_reader.h"

namespace numbricks {

struct RecordTextResult {
  enum class Kind { Read, Empty, Mended, Unreadable };
  Kind kind = Kind::Read;
  std::string problem;  // why the text is unreadable, or what was mended
};

// record holds its creation values; on Read and Mended its members from the
// text are stored. On Unreadable it is untouched.
template <class Record>
RecordTextResult ReadRecordText(const std::string& text, Record& record);

// The same for a record already in its JSON form (kept in memory rather than
// read from the store): null is "no record".
template <class Record>
RecordTextResult ReadRecordJson(const JsonReader::Json& json, Record& record) {
  using Kind = RecordTextResult::Kind;
  if (json.is_null()) return {Kind::Empty, ""};
  if (!json.is_object()) return {Kind::Unreadable, "not a JSON object"};
  JsonReader reader(json);
  record.FromJson(reader);
  if (!reader.Ok()) return {Kind::Mended, reader.Problem()};
  return {Kind::Read, ""};
}

template <class Record>
RecordTextResult ReadRecordText(const std::string& text, Record& record) {
  using Kind = RecordTextResult::Kind;
  if (text.empty()) return {Kind::Empty, ""};
  auto json = JsonReader::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return {Kind::Unreadable, "not valid JSON"};
  // A text that reads as null is no object either.
  if (json.is_null()) return {Kind::Unreadable, "not a JSON object"};
  return ReadRecordJson(json, record);
}

}  // namespace numbricks
