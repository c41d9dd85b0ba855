/*
 * Looks members up in one JSON object, checks their kind and range, and assigns the target only
 * after the check has passed. Array reads fill a local vector and move it into the target at the
 * end, so a bad element cannot leave a half-read array behind. Refusals (Fail) and repairs
 * reported by the caller (Mended) both end in Note, which appends to a shared Problems object.
 * ReadObject and ReadObjects hand that same object to their inner readers along with a longer
 * path, so the outer reader's Ok and Problem cover nested members too.
 */
#include "progress/json_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace numbricks {

namespace {

std::optional<int> AsInt32(const JsonReader::Json& value) {
  // is_number_integer() is true for unsigned values as well, and the parser stores 5 as unsigned
  // but -5 as signed. Each storage form therefore gets its own range check.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
      return static_cast<int>(number);
  } else if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    // Compared as unsigned 64-bit, before any cast: 2147483647 passes and 2147483648 is refused.
    // Narrowing first could turn a huge value into a small one that looks valid.
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
  }
  return std::nullopt;
}

}  // namespace

JsonReader::JsonReader(const Json& object) : JsonReader(object, "", std::make_shared<Problems>()) {}

JsonReader::JsonReader(const Json& object, std::string path, std::shared_ptr<Problems> problems)
    : object_(object), path_(std::move(path)), problems_(std::move(problems)) {}

const JsonReader::Json* JsonReader::Find(const char* name) const {
  // The result points into object_, which is held by reference, so the JSON object must outlive
  // the reader.
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

void JsonReader::Fail(const char* name, const char* expected) { Note("member '" + path_ + name + "' is not " + expected); }

void JsonReader::Mended(const char* name, const std::string& how) { Note("member '" + path_ + name + "' " + how); }

void JsonReader::Note(const std::string& problem) {
  // The count before the increment decides the separator: the first problem gets none, later ones
  // follow "; ".
  if (problems_->count++ > 0) problems_->text += "; ";
  problems_->text += problem;
}

void JsonReader::Read(const char* name, int& target) {
  const Json* value = Find(name);
  if (!value) return;
  if (auto number = AsInt32(*value)) {
    target = *number;
  } else {
    Fail(name, "a 32-bit integer");
  }
}

void JsonReader::Read(const char* name, std::string& target) {
  const Json* value = Find(name);
  if (!value) return;
  if (value->is_string()) {
    target = value->get<std::string>();
  } else {
    Fail(name, "a string");
  }
}

void JsonReader::Read(const char* name, std::vector<int>& target) {
  const Json* value = Find(name);
  if (!value) return;
  std::vector<int> numbers;
  bool valid = value->is_array();
  // Stops at the first bad element: for [1, "x", 3] the target keeps its old content and one
  // problem is noted, not one per element.
  for (std::size_t i = 0; valid && i < value->size(); ++i) {
    auto number = AsInt32((*value)[i]);
    valid = number.has_value();
    if (valid) numbers.push_back(*number);
  }
  if (valid) {
    target = std::move(numbers);
  } else {
    Fail(name, "an array of 32-bit integers");
  }
}

void JsonReader::Read(const char* name, std::vector<float>& target) {
  const Json* value = Find(name);
  if (!value) return;
  std::vector<float> numbers;
  bool valid = value->is_array();
  for (std::size_t i = 0; valid && i < value->size(); ++i) {
    // A number past a float's range would become infinity, which is written
    // back as null: the record would not read at the next start.
    valid = (*value)[i].is_number() && std::abs((*value)[i].get<double>()) <= std::numeric_limits<float>::max();
    if (valid) numbers.push_back((*value)[i].get<float>());
  }
  if (valid) {
    target = std::move(numbers);
  } else {
    Fail(name, "an array of numbers");
  }
}

void JsonReader::Read(const char* name, std::vector<std::string>& target) {
  const Json* value = Find(name);
  if (!value) return;
  std::vector<std::string> texts;
  bool valid = value->is_array();
  for (std::size_t i = 0; valid && i < value->size(); ++i) {
    valid = (*value)[i].is_string();
    if (valid) texts.push_back((*value)[i].get<std::string>());
  }
  if (valid) {
    target = std::move(texts);
  } else {
    Fail(name, "an array of strings");
  }
}

void JsonReader::ReadObject(const char* name, const std::function<void(JsonReader&)>& readInner) {
  const Json* value = Find(name);
  if (!value) return;
  if (!value->is_object()) return Fail(name, "an object");
  JsonReader inner(*value, path_ + name + ".", problems_);
  readInner(inner);
}

bool JsonReader::ReadObjects(const char* name, const std::function<void(JsonReader&)>& appendEach) {
  const Json* value = Find(name);
  if (!value) return false;
  if (!value->is_array()) {
    Fail(name, "an array of objects");
    return false;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& element = (*value)[i];
    // Leaves out path_ because Fail puts it in front itself; the inner reader below needs it added
    // by hand. Element 1 of "a" gives "a[1]", and its member "b" is reported as "a[1].b".
    const std::string path = name + ("[" + std::to_string(i) + "]");
    if (!element.is_object()) {
      Fail(path.c_str(), "an object");
      // A bad element is noted and skipped, yet the result is still true, as it is for an empty
      // array.
      continue;
    }
    JsonReader inner(element, path_ + path + ".", problems_);
    appendEach(inner);
  }
  return true;
}

}  // namespace numbricks
