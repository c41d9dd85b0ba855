/*
 * Turns JSON text or a file into AdSettings, starting from the struct's defaults and overwriting
 * only members that pass their check. SettingsReader does the checked reads and logs each refusal
 * under the source's name. When the whole text or file is unusable, SwitchedOff returns fresh
 * defaults with ads disabled instead. Callers learn of problems through the log and the enabled
 * flag, not through an error result.
 */
#include "engine/ads/ad_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The shipped file is under a kilobyte; one of a megabyte is no settings file.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

// Keeps references to the document and log and a view of the source name, so it must not outlive
// them.
class SettingsReader {
 public:
  SettingsReader(const Json& object, Log& log, std::string_view source)
      : object_(object), log_(log), source_(source) {}

  // Only a JSON boolean counts: 1 or "true" is reported and target keeps its value.
  void Flag(const char* name, bool& target) {
    if (const Json* value = Member(name)) {
      if (value->is_boolean()) target = value->get<bool>();
      else Problem(name, "is not true or false");
    }
  }

  // zeroAllowed separates delays, where 0 means at once, from ad lengths: 0 is accepted for
  // loadDelaySeconds but refused for rewardedSeconds. Whole numbers pass too, so 5 reads as 5.0.
  void Seconds(const char* name, double& target, bool zeroAllowed) {
    const Json* value = Member(name);
    if (!value) return;
    if (!value->is_number()) return Problem(name, "is not a number");
    const double seconds = value->get<double>();
    if (seconds < 0 || (!zeroAllowed && seconds == 0)) return Problem(name, zeroAllowed ? "is negative" : "is not positive");
    target = seconds;
  }

  // A member that holds an object of texts; none when absent or of the wrong kind.
  const Json* Group(const char* name) {
    const Json* value = Member(name);
    if (value && !value->is_object()) {
      Problem(name, "is not an object");
      return nullptr;
    }
    return value;
  }

  // parent may be null, so callers pass on the result of Group untested. label is the path for the
  // log and name the key inside parent: a number there is reported as "units.banner", not just
  // "banner".
  void Text(const Json* parent, const std::string& label, const char* name, std::string& target) {
    if (!parent) return;
    auto it = parent->find(name);
    if (it == parent->end()) return;
    if (it->is_string()) target = it->get<std::string>();
    else Problem(label.c_str(), "is not a string");
  }

  void Names(const char* name, std::vector<std::string>& target) {
    const Json* value = Member(name);
    if (!value) return;
    if (!value->is_array()) return Problem(name, "is not a list of names");
    // The list is built aside and moved in only when complete: for ["a", 3] the number refuses the
    // whole list and target stays as it was.
    std::vector<std::string> names;
    for (const Json& entry : *value) {
      if (!entry.is_string()) return Problem(name, "is not a list of names");
      names.push_back(entry.get<std::string>());
    }
    target = std::move(names);
  }

  // Looks at top-level members only, not inside units or houseAd. A member newly read by
  // ParseAdSettings must be added to the known names too, or it is logged as ignored although it
  // was applied.
  void ReportUnknown(std::initializer_list<const char*> known) {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      bool isKnown = false;
      for (const char* k : known) isKnown = isKnown || it.key() == k;
      if (!isKnown) log_.Error(std::string(source_) + ": unknown member \"" + it.key() + "\" ignored");
    }
  }

 private:
  // The pointer leads into object_. A member whose value is JSON null counts as present, so it
  // fails the type checks and is logged.
  const Json* Member(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  void Problem(const char* name, const char* what) {
    log_.Error(std::string(source_) + ": \"" + name + "\" " + what + "; the default is kept");
  }

  const Json& object_;
  Log& log_;
  std::string_view source_;
};

AdSettings SwitchedOff(Log& log, std::string_view source, const std::string& why) {
  log.Error(std::string(source) + ": " + why + "; ads are off");
  AdSettings settings;
  settings.enabled = false;
  return settings;
}

}  // namespace

AdSettings ParseAdSettings(std::string_view text, Log& log, std::string_view source) {
  // The last argument turns parse exceptions off; bad or empty text yields a discarded value
  // instead.
  Json object = Json::parse(text, nullptr, false);
  if (object.is_discarded()) return SwitchedOff(log, source, "not JSON");
  if (!object.is_object()) return SwitchedOff(log, source, "not a JSON object");

  AdSettings settings;
  SettingsReader reader(object, log, source);
  reader.Flag("enabled", settings.enabled);
  reader.Seconds("loadDelaySeconds", settings.loadDelaySeconds, true);
  reader.Seconds("interstitialSeconds", settings.interstitialSeconds, false);
  reader.Seconds("rewardedSeconds", settings.rewardedSeconds, false);
  reader.Seconds("interstitialCloseDelaySeconds", settings.interstitialCloseDelaySeconds, true);
  const Json* units = reader.Group("units");
  reader.Text(units, "units.banner", "banner", settings.bannerUnitId);
  reader.Text(units, "units.interstitial", "interstitial", settings.interstitialUnitId);
  reader.Text(units, "units.rewarded", "rewarded", settings.rewardedUnitId);
  reader.Names("placements", settings.placements);
  // This member sits at the top level, so the document itself is the parent.
  reader.Text(&object, "rewardedPlacement", "rewardedPlacement", settings.rewardedPlacement);
  const Json* houseAd = reader.Group("houseAd");
  reader.Text(houseAd, "houseAd.title", "title", settings.houseAdTitle);
  reader.Text(houseAd, "houseAd.pitch", "pitch", settings.houseAdPitch);
  reader.ReportUnknown({"enabled", "loadDelaySeconds", "interstitialSeconds", "rewardedSeconds",
                        "interstitialCloseDelaySeconds", "units", "placements", "rewardedPlacement", "houseAd"});
  return settings;
}

AdSettings LoadAdSettings(const std::filesystem::path& path, Log& log) {
  const BoundedFile file = ReadBoundedFile(path, kMaxSettingsBytes);
  // Both failures switch ads off, but only the second has the reader's own problem text to log.
  if (!file.opened) return SwitchedOff(log, path.string(), "cannot be read");
  if (!file.Ok()) return SwitchedOff(log, path.string(), "refused (" + file.problem + ")");
  return ParseAdSettings(file.bytes, log, path.string());
}

}  // namespace engine
