#pragma once
// Module calls by program name. Arguments travel by reference as byte spans,
// in their order, and their count travels with the call. A module is created
// (loaded) on its first call; unloading destroys it so that its next call
// starts from its initial values.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velcorin {

class Module {
 public:
  virtual ~Module() = default;
  // Returns the module's value, which the caller keeps as its RETURN-CODE.
  virtual int call(std::span<const std::span<char>> args) = 0;
};

class ModuleTable {
 public:
  using Factory = std::function<std::unique_ptr<Module>()>;

  void add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

  int call(std::string_view name, std::initializer_list<std::span<char>> args) {
    std::vector<std::span<char>> v(args);
    return call(name, std::span<const std::span<char>>(v));
  }
  int call(std::string_view name, std::span<const std::span<char>> args) {
    auto it = loaded_.find(std::string(name));
    if (it == loaded_.end()) {
      auto f = factories_.find(std::string(name));
      if (f == factories_.end()) throw std::logic_error("no module " + std::string(name));
      it = loaded_.emplace(std::string(name), f->second()).first;
    }
    return it->second->call(args);
  }
  void unload(std::string_view name) { loaded_.erase(std::string(name)); }
  bool is_loaded(std::string_view name) const { return loaded_.count(std::string(name)) != 0; }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::unique_ptr<Module>, std::less<>> loaded_;
};

}  // namespace velcorin
