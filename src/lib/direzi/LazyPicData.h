#pragma once

#include "direzi/PicDataInterface.h"

#include <memory>
#include <string>

namespace direzi {

// The pixel data of a named picture resource of a bundle, read by use_read (an editor's first
// opening reads them all) or else the first time it is drawn or its pixels are asked for, on
// the main thread; not when it is made: made from the picture's header alone, it knows its
// kind and size, so controls can be placed and sized with it before anything is read. A
// picture whose bytes then cannot be read, or whose header has changed since, draws nothing
// and writes nothing (logged once).
class LazyPicData : public PicDataInterface {
public:
  // The kinds, as a class number: 8-bit with alpha, 24-bit with alpha, 8-bit, 24-bit.
  enum Class : int { Class_ALPHA8 = 0, Class_ALPHA24, Class_OPAQUE8, Class_OPAQUE24 };

  // Reads the header now from the bundle at that path; throws std::runtime_error when it
  // cannot be read or names no kind of pixel data.
  LazyPicData(const std::string& bundle, const char* name_0);
  ~LazyPicData() override;

  int get_class() const { return _class; }
  bool is_read() const { return _data != nullptr; }
  // The data, read now if it was not yet; null when it cannot be read.
  const PicDataInterface* use_read() const;

  void blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const override;
  void blit_rotate(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                   const Rect& src_clip) const override;
  void blit_rotate_alpha(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                         const Rect& src_clip, float alpha) const override;
  // The other may be read on first use too.
  void interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const override;
  void accumulate(AlphaRGBInt* out_ptr) const override;
  void copy(AlphaRGB* out_ptr) const override;
  void do_blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                      const Rect& src_clip) const override;
  void do_add_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                     const Rect& src_clip) const override;
  void do_multiply_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                          const Rect& src_clip) const override;
  void do_blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                            const Rect& src_clip, float alpha) const override;

private:
  const std::string _bundle;
  const std::string _name;
  int _class = 0;
  mutable std::unique_ptr<PicDataInterface> _data;
  mutable bool _failed_flag = false;
};

}  // namespace direzi
