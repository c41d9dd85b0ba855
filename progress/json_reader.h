#pragma once
// Reads the members of a saved JSON record strictly: a member that is absent
// leaves the target untouched (so it keeps the value the record was created
// with), a member the record does not know is never looked at, and a member
// of the wrong kind (a string for a number, a fraction or an out-of-range
// number for a 32-bit integer, null, ...) is remembered as the first problem.
// The caller then treats the whole text as unreadable rather than keep a
// record that is half old values and half new ones.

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
  // An array of objects: appendEach is called once per element, in order.
  void ReadObjects(const char* name, const std::function<void(JsonReader&)>& appendEach);

  // A member that read as the right kind but holds a value the record cannot
  // use (a rotation that is no quarter turn, say): the text is unreadable all
  // the same. The first problem found is the one kept.
  void Reject(const char* name, const char* expected) { Fail(name, expected); }

  bool Ok() const { return problem_->empty(); }
  // "member 'field' is not an array of 32-bit integers", or empty.
  const std::string& Problem() const { return *problem_; }

 private:
  JsonReader(const Json& object, std::string path, std::shared_ptr<std::string> problem);

  // The member, or null when absent or when a problem was already found.
  const Json* Find(const char* name) const;
  void Fail(const char* name, const char* expected);

  const Json& object_;
  std::string path_;  // "purchaseInProgress[1]." inside nested records
  std::shared_ptr<std::string> problem_;
};

}  // namespace numbricks
