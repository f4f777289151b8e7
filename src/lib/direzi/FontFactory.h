#pragma once

namespace direzi {

class ApicFile;
class FontInterface;

// Makes a font from a named apic resource: a mask of depth 0 gives a unicolour font, an alpha
// picture of depth 8 a multicolour one. A picture without a glyph row (height below 1) is
// refused. Holds no state.
class FontFactory {
public:
  static FontFactory& get_instance();
  virtual ~FontFactory() = default;

  // A new font owned by the caller.
  virtual FontInterface* create(const char* name_0);
  static FontInterface* create_from(const ApicFile& apic, const char* name_0);

protected:
  FontFactory() = default;
};

}  // namespace direzi
