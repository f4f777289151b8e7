#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace rezi {

// Common base of modulation sources, destinations and channels: a display name and an id
// unique in the process, given in construction order (1, 2, 3 ...) and never reused.
// The counter is atomic: graph objects are built on several threads (a DSP initialised on the
// main thread while another instance's GUI builds its probes, tests).
class ModBase {
public:
  ModBase();
  explicit ModBase(const std::string& name);
  ModBase(const ModBase&) = delete;
  ModBase& operator=(const ModBase&) = delete;
  virtual ~ModBase() = default;

  static std::int32_t generate_id();

  std::int32_t get_id() const { return _id; }
  const std::string& get_name() const { return _name; }
  void set_name(const std::string& name) { _name = name; }

private:
  std::string _name;
  std::int32_t _id;

  static std::atomic<std::int32_t> _next_id;
};

}  // namespace rezi
