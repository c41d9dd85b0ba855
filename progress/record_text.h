#pragma once
// Turns the stored text of a record into the record: the text must be one
// JSON object whose known members all have the right kind. The empty text is
// "no record" (a game whose saved record was emptied); anything else that
// does not read is unreadable, and the reason says why for the error line.

#include <string>

#include "progress/json_reader.h"

namespace numbricks {

struct RecordTextResult {
  enum class Kind { Read, Empty, Unreadable };
  Kind kind = Kind::Read;
  std::string problem;  // why the text is unreadable
};

// record holds its creation values; on Read its members from the text are
// stored. On Unreadable the record may be partly overwritten: discard it.
template <class Record>
RecordTextResult ReadRecordText(const std::string& text, Record& record) {
  using Kind = RecordTextResult::Kind;
  if (text.empty()) return {Kind::Empty, ""};
  auto json = JsonReader::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return {Kind::Unreadable, "not valid JSON"};
  if (!json.is_object()) return {Kind::Unreadable, "not a JSON object"};
  JsonReader reader(json);
  record.FromJson(reader);
  if (!reader.Ok()) return {Kind::Unreadable, reader.Problem()};
  return {Kind::Read, ""};
}

}  // namespace numbricks
