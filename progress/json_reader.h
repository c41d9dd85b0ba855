#pragma once
// Reads the members of a saved JSON record one by one: a member that is
// absent leaves the target untouched (so it keeps the value the record was
// created with), a member the record does not know is never looked at, and a
// member of the wrong kind (a string for a number, a fraction or an
// out-of-range number for a 32-bit integer, null, ...) leaves its target
// untouched too and is remembered as a problem. The other members still
// read: one bad member must not cost the player a valid top score. The
// caller backs up a text with problems before anything is written over it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace numbricks {

class JsonReader {
 public:
  using Json = nlohmann::ordered_json;

  // object must be a JSON object (the callers check).
  explicit JsonReader(const Json& object);

  bool Has(const char* name) const { return object_.contains(name); }

  void Read(const char* name, int& target);
  void Read(const char* name, std::string& target);
  void Read(const char* name, std::vector<int>& target);
  void Read(const char* name, std::vector<float>& target);
  void Read(const char* name, std::vector<std::string>& target);
  // A nested object, read by readInner.
  void ReadObject(const char* name, const std::function<void(JsonReader&)>& readInner);
  // An array of objects: appendEach is called once per element that is an
  // object, in order. False when the member is absent or no array.
  bool ReadObjects(const char* name, const std::function<void(JsonReader&)>& appendEach);

  // A member that read as the right kind but holds a value the record cannot
  // use (a rotation that is no quarter turn, say): a problem all the same,
  // and the caller puts the target back to its creation value.
  void Reject(const char* name, const char* expected) { Fail(name, expected); }
  // A member whose value no play can make, set right by the caller (a
  // negative score made 0): "member 'score' was -5, made 0".
  void Mended(const char* name, const std::string& how);

  bool Ok() const { return problems_->count == 0; }
  // How many problems were found so far, here and in nested readers: a
  // caller compares counts to tell whether one element read cleanly.
  int ProblemCount() const { return problems_->count; }
  // Every problem found, in reading order, joined by "; ": "member 'field' is
  // not an array of 32-bit integers; member 'score' was -5, made 0", or empty.
  const std::string& Problem() const { return problems_->text; }

 private:
  // Shared with the readers of nested objects.
  struct Problems {
    std::string text;
    int count = 0;
  };

  JsonReader(const Json& object, std::string path, std::shared_ptr<Problems> problems);

  // The member, or null when absent.
  const Json* Find(const char* name) const;
  void Fail(const char* name, const char* expected);
  void Note(const std::string& problem);

  const Json& object_;
  std::string path_;  // "purchaseInProgress[1]." inside nested records
  std::shared_ptr<Problems> problems_;
};

}  // namespace numbricks
