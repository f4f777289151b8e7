/*
 * Forwards the drawing and pixel calls to a second pixel-data object, made from the resource's
 * bytes on first need. The constructor takes the kind and size from the header; use_read later
 * fills _data or sets _failed_flag, and the forwarding methods go through it and do nothing when
 * it returns null. Both members are mutable because that first read happens inside const calls.
 */
#include "direzi/LazyPicData.h"

#include "direzi/ApicFile.h"
#include "direzi/PicDataFactory.h"
#include "sys/sys_mac/ResourceManager.h"
#include "zolt/zdbg/Log.h"

#include <cstdint>
#include <stdexcept>

namespace direzi {

// A null name becomes an empty one, since a std::string must not be built from a null pointer.
LazyPicData::LazyPicData(const std::string& bundle, const char* name_0)
    : _bundle(bundle), _name(name_0 != nullptr ? name_0 : "") {
  const ApicFile head = ApicFile::read_header(_bundle, _name.c_str());
  const bool alpha = head.get_type() == ApicFile::Type_ALPHA;
  if (!alpha && head.get_type() != ApicFile::Type_OPAQUE) {
    throw std::runtime_error("Wrong type for picture. Name = " + _name);
  }
  // Depth and alpha together pick the class: depth 24 with alpha gives Class_ALPHA24, which is 1.
  // Another depth throws, so no object exists with an unset class.
  if (head.get_depth() == 8) {
    _class = alpha ? Class_ALPHA8 : Class_OPAQUE8;
  } else if (head.get_depth() == 24) {
    _class = alpha ? Class_ALPHA24 : Class_OPAQUE24;
  } else {
    throw std::runtime_error("Wrong depth for picture. Name = " + _name);
  }
  // This size is answered before the pixels are read, and use_read holds the data to it later.
  set_size(head.get_size());
  // The pixels are the resource's, read once.
  set_fixed_pixels();
}

LazyPicData::~LazyPicData() = default;

const PicDataInterface* LazyPicData::use_read() const {
  // After a failure _data is still null, so this returns null without trying again; otherwise
  // every redraw would repeat the read and the log line.
  if (_data != nullptr || _failed_flag) return _data.get();
  try {
    const unsigned char* bytes = nullptr;
    std::int64_t len = 0;
    sys::ResourceManager::use_instance().get_resource_of(_bundle, bytes, len, "apic2", _name);
    const ApicFile apic(bytes, len, _name.c_str());
    // Held locally until the size is checked, so _data never points to a rejected picture. A
    // header of 64 by 64 with data of 64 by 32 ends in the catch below.
    std::unique_ptr<PicDataInterface> data(PicDataFactory::create_from(apic, _name.c_str()));
    // Everything drawn is clipped to the size the header gave.
    if (data == nullptr || !(data->get_size() == get_size())) {
      throw std::runtime_error("the picture no longer has the size it had");
    }
    // Nothing replaces _data after this, so the pointer returned stays valid as long as this
    // object.
    _data = std::move(data);
  } catch (const std::exception& e) {
    _failed_flag = true;
    ZOLT_LOG_ERROR("Cannot read picture %1%: %2%", _name.c_str(), e.what());
  }
  return _data.get();
}

// The sizes being equal, dest and src_clip pass on unchanged.
void LazyPicData::blit(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  if (const PicDataInterface* d = use_read()) d->blit(dest, rend_buf, src_clip);
}

void LazyPicData::multiply(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  if (const PicDataInterface* d = use_read()) d->multiply(dest, rend_buf, src_clip);
}

void LazyPicData::add(const Rect& dest, RenderingBufferInterface& rend_buf, const Rect& src_clip) const {
  if (const PicDataInterface* d = use_read()) d->add(dest, rend_buf, src_clip);
}

void LazyPicData::blit_rotate(float x, float y, const Coord2D& size, float angle, RenderingBufferInterface& rend_buf,
                              const Rect& src_clip) const {
  if (const PicDataInterface* d = use_read()) d->blit_rotate(x, y, size, angle, rend_buf, src_clip);
}

void LazyPicData::blit_rotate_alpha(float x, float y, const Coord2D& size, float angle,
                                    RenderingBufferInterface& rend_buf, const Rect& src_clip, float alpha) const {
  if (const PicDataInterface* d = use_read()) d->blit_rotate_alpha(x, y, size, angle, rend_buf, src_clip, alpha);
}

void LazyPicData::interpolate(AlphaRGB* out_ptr, const PicDataInterface& other, float t) const {
  const PicDataInterface* other_ptr = &other;
  // Unwraps the other picture, so that the inner interpolate receives its pixel data and not this
  // wrapper.
  if (const auto* lazy = dynamic_cast<const LazyPicData*>(&other)) other_ptr = lazy->use_read();
  const PicDataInterface* d = use_read();
  // If either read failed, out_ptr's pixels stay as they were.
  if (d != nullptr && other_ptr != nullptr) d->interpolate(out_ptr, *other_ptr, t);
}

void LazyPicData::accumulate(AlphaRGBInt* out_ptr) const {
  if (const PicDataInterface* d = use_read()) d->accumulate(out_ptr);
}

void LazyPicData::copy(AlphaRGB* out_ptr) const {
  if (const PicDataInterface* d = use_read()) d->copy(out_ptr);
}

void LazyPicData::do_blit_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                 const Rect& src_clip) const {
  if (const PicDataInterface* d = use_read()) d->do_blit_subpix(x, y, size, rend_buf, src_clip);
}

void LazyPicData::do_add_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                const Rect& src_clip) const {
  if (const PicDataInterface* d = use_read()) d->do_add_subpix(x, y, size, rend_buf, src_clip);
}

void LazyPicData::do_multiply_subpix(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                     const Rect& src_clip) const {
  if (const PicDataInterface* d = use_read()) d->do_multiply_subpix(x, y, size, rend_buf, src_clip);
}

// The read does not depend on alpha: even a first call with alpha 0 loads the picture.
void LazyPicData::do_blit_subpix_alpha(float x, float y, const Coord2D& size, RenderingBufferInterface& rend_buf,
                                       const Rect& src_clip, float alpha) const {
  if (const PicDataInterface* d = use_read()) d->do_blit_subpix_alpha(x, y, size, rend_buf, src_clip, alpha);
}

}  // namespace direzi
