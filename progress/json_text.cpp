/*
 * Builds the text of a JSON object by appending to one string: the constructor opens the brace,
 * Name puts the comma and the quoted name before each value, and Close adds the last brace.
 * CompactJsonText prints a whole document instead.
 */
#include "progress/json_text.h"

#include <charconv>
#include <utility>

namespace numbricks {
namespace {

// Room for a lines board's record without growing: a few short members and
// a field of small numbers.
constexpr std::size_t kUsualLength = 512;

}  // namespace

std::string CompactJsonText(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

JsonObjectText::JsonObjectText() {
  text_.reserve(kUsualLength);
  text_ += '{';
}

void JsonObjectText::Member(std::string_view name, int value) {
  Name(name);
  Number(value);
}

void JsonObjectText::Member(std::string_view name, const std::vector<int>& values) {
  Name(name);
  text_ += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text_ += ',';
    Number(values[i]);
  }
  text_ += ']';
}

void JsonObjectText::MemberText(std::string_view name, std::string_view json) {
  Name(name);
  text_ += json;
}

std::string JsonObjectText::Close() && {
  text_ += '}';
  // Moves the text out, so the builder must not be used after Close.
  return std::move(text_);
}

void JsonObjectText::Name(std::string_view name) {
  if (!first_) text_ += ',';
  first_ = false;
  text_ += '"';
  text_ += name;
  text_ += "\":";
}

void JsonObjectText::Number(int value) {
  // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room. It
  // writes no terminator, hence the append up to end.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text_.append(digits, end);
}

}  // namespace numbricks
