#pragma once
// Named assets: content registers read-only objects under a name at start-up;
// code loads them by name and kind. A wrong kind or an unknown name loads none.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Assets {
 public:
  template <class T>
  void Register(const std::string& name, std::shared_ptr<const T> asset) {
    entries_[name] = Entry{std::type_index(typeid(T)), std::move(asset)};
  }

  template <class T>
  std::shared_ptr<const T> Load(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<const T>(it->second.object);
  }

  bool Has(const std::string& name) const { return entries_.count(name) != 0; }

 private:
  struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<const void> object;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
