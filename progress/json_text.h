#pragma once
// Records as the store keeps them: compact JSON, no spaces, members in the
// order they are written.
//
// The records of the board games are written after every move, and building
// a JSON document of a whole board only to print it was most of a save's
// cost. JsonObjectText writes the text of an object of integers and integer
// arrays straight away, the same bytes the document would print as; records
// with other members print their document (CompactJsonText).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace numbricks {

// A document's stored text. A string that is not UTF-8 must not make saving
// throw: it is written with replacement characters instead.
std::string CompactJsonText(const nlohmann::ordered_json& json);

class JsonObjectText {
 public:
  JsonObjectText();

  // Names are the records' own member names, written as they are: plain
  // letters, nothing that needs escaping.
  void Member(std::string_view name, int value);
  void Member(std::string_view name, const std::vector<int>& values);
  // A member whose value is JSON text already (CompactJsonText of a part).
  void MemberText(std::string_view name, std::string_view json);

  // The object's text, closed.
  std::string Close() &&;

 private:
  void Name(std::string_view name);
  void Number(int value);

  std::string text_;
  bool first_ = true;
};

}  // namespace numbricks
