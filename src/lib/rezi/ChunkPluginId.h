#pragma once

namespace rezi {

// The four-character plug-in identifier written into the host state chunk list.
class ChunkPluginId {
public:
  void set_name(const unsigned char* name) {
    for (int i = 0; i < 4; ++i) _name[i] = name[i];
  }
  const unsigned char* get_name() const { return _name; }

private:
  unsigned char _name[4] = {0, 0, 0, 0};
};

}  // namespace rezi
