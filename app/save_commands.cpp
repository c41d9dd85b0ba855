#include "app/save_commands.h"

#include <cstdint>
#include <limits>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/quoted_text.h"

namespace numbricks::app {

namespace {

using Json = nlohmann::json;

std::string MegaBytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// A value as the store holds it, or the reason it cannot be one.
std::variant<engine::PreferenceValue, std::string> ToPreference(const Json& value) {
  if (value.is_string()) return engine::PreferenceValue{value.get<std::string>()};
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::string("an integer outside the 64-bit range");
    return engine::PreferenceValue{static_cast<std::int64_t>(value.get<std::uint64_t>())};
  }
  if (value.is_number_integer()) return engine::PreferenceValue{value.get<std::int64_t>()};
  // The parser reads integers too large for 64 bits as floating point, so a
  // float here is either a fraction or an out-of-range integer.
  if (value.is_number_float()) return std::string("a number that is not a 64-bit integer");
  return std::string("a value of type ") + value.type_name() + ", not a string or an integer";
}

// The parsed object, or why the text is not exactly one JSON object.
std::variant<Json, std::string> ParseObject(const std::string& text) {
  if (text.size() > kMaxImportBytes) return "the saves file is larger than " + MegaBytes(kMaxImportBytes);
  // The parser takes a NUL byte for the end of the text and would accept
  // whatever follows it unseen. JSON has no NUL outside an escape.
  if (const auto nul = text.find('\0'); nul != std::string::npos)
    return "the saves file holds a NUL byte at offset " + std::to_string(nul) + ", which JSON never does";
  try {
    Json json = Json::parse(text);
    if (!json.is_object()) return std::string("the saves file is not a JSON object");
    return json;
  } catch (const Json::parse_error& error) {
    // Trailing bytes after the object are a parse error too.
    return "the saves file is not valid JSON (at byte " + std::to_string(error.byte) + ")";
  } catch (const Json::exception&) {
    // A number beyond every floating-point range fails as out of range.
    return std::string("the saves file is not valid JSON (a number out of range)");
  }
}

}  // namespace

std::string ExportSaves(const engine::PreferencesStore& prefs) {
  Json out = Json::object();
  for (const auto& [key, value] : prefs.All()) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      out[key] = *text;
    } else {
      out[key] = std::get<std::int64_t>(value);
    }
  }
  // Only this system's own code writes keys and values; a byte sequence that
  // is not UTF-8 comes out replaced rather than aborting the whole export.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<std::string> ReadImportText(std::FILE* in, std::string& text) {
  text.clear();
  char buffer[1 << 16];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    text.append(buffer, got);
    if (text.size() > kMaxImportBytes) return "the saves file is larger than " + MegaBytes(kMaxImportBytes);
  }
  if (std::ferror(in)) return std::string("the saves file cannot be read");
  return std::nullopt;
}

std::optional<std::string> ImportSaves(engine::PreferencesStore& prefs, const std::string& text) {
  auto parsed = ParseObject(text);
  if (auto* problem = std::get_if<std::string>(&parsed)) return *problem;
  const Json& json = std::get<Json>(parsed);

  std::map<std::string, engine::PreferenceValue> entries;
  for (const auto& [key, value] : json.items()) {
    auto converted = ToPreference(value);
    if (auto* problem = std::get_if<std::string>(&converted)) return "key " + engine::Quoted(key) + " holds " + *problem;
    entries.emplace(key, std::get<engine::PreferenceValue>(std::move(converted)));
  }
  if (entries.empty()) return std::nullopt;

  // SetMany is all or nothing: a refusal means nothing was written.
  if (const auto outcome = prefs.SetMany(entries); outcome != engine::WriteOutcome::Written)
    return std::string("the saves were not imported: ") + engine::DescribeWriteProblem(outcome);
  return std::nullopt;
}

}  // namespace numbricks::app
