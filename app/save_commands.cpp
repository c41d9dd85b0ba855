#include "app/save_commands.h"

#include <cstdint>
#include <limits>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

namespace numbricks::app {

namespace {

using Json = nlohmann::json;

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

std::optional<std::string> ImportSaves(engine::PreferencesStore& prefs, const std::string& text) {
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return "the saves file is not valid JSON";
  if (!json.is_object()) return "the saves file is not a JSON object";

  std::map<std::string, engine::PreferenceValue> entries;
  for (const auto& [key, value] : json.items()) {
    auto converted = ToPreference(value);
    if (auto* problem = std::get_if<std::string>(&converted)) return "key '" + key + "' holds " + *problem;
    entries.emplace(key, std::get<engine::PreferenceValue>(std::move(converted)));
  }
  if (entries.empty()) return std::nullopt;

  prefs.SetMany(entries);
  // The store reports its own failures but does not throw; read back so a
  // refused write is not announced as a successful import. SetMany is all or
  // nothing, so a mismatch means nothing was written.
  for (const auto& [key, value] : entries) {
    if (prefs.Get(key) != value) return "the preferences store did not accept the saves; nothing was imported";
  }
  return std::nullopt;
}

}  // namespace numbricks::app
