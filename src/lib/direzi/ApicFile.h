#pragma once

#include "direzi/Coord2D.h"

#include <cstdint>
#include <string>

namespace direzi {

// The reader of one picture resource in the toolkit's apic format (type "apic2"): a header of
// nine little-endian 32-bit words, then the pixel block and, for 8-bit pictures, the palette,
// anywhere in the resource. Every check failure throws std::runtime_error with its message
// followed by the resource name. The pointers point into the resource bytes, which must
// outlive everything built from them; nothing is copied.
//
// Beyond the header checks, an 8-bit picture whose pixels name a palette entry past the
// palette's count is refused with the palette message, so that no pixel data built from it
// reads outside its palette.
class ApicFile {
public:
  enum Type : int { Type_OPAQUE = 0, Type_ALPHA = 1, Type_MASK = 2 };
  static constexpr int HEADER_SIZE = 36;

  // Fetches the resource of type "apic2" through the resource manager; its errors propagate.
  explicit ApicFile(const char* name_0);
  // Reads resource bytes already at hand.
  ApicFile(const unsigned char* data_ptr, std::int64_t data_len, const char* name_0);
  virtual ~ApicFile() = default;

  // Only the header of the named resource of the bundle at that path (its first HEADER_SIZE
  // bytes), checked as the constructors check it up to the size; where the pixels and the
  // palette lie is not looked at, and both pointers stay null.
  static ApicFile read_header(const std::string& bundle, const char* name_0);

  int get_type() const { return _type; }
  int get_depth() const { return _depth; }
  const Coord2D& get_size() const { return _size; }
  const unsigned char* get_image_ptr() const { return _image_ptr; }
  const unsigned char* get_palette_ptr() const { return _palette_ptr; }
  int get_nbr_pal_colors() const { return _nbr_pal_colors; }

  // Bytes per pixel of a valid type and depth; 0 for any other pair.
  static int get_bytes_per_pixel(int type, int depth);

private:
  ApicFile() = default;

  void read(const char* name_0);
  void read_head(const char* name_0);

  const unsigned char* _data_ptr = nullptr;
  std::int64_t _data_len = 0;
  const unsigned char* _image_ptr = nullptr;
  const unsigned char* _palette_ptr = nullptr;
  int _type = 0;
  int _depth = 0;
  Coord2D _size;
  int _nbr_pal_colors = 0;
};

}  // namespace direzi
