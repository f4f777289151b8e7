/*
 * Picks the pixel-data class that fits a picture resource by its type and depth, and points it at
 * the resource's image and palette. create() opens the reader itself, create_from() takes one
 * already open; both go through make_data(), which throws for a combination it does not know.
 */
#include "direzi/PicDataFactory.h"

#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaPicData8.h"
#include "direzi/ApicFile.h"
#include "direzi/PicData24.h"
#include "direzi/PicData8.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace direzi {

namespace {

PicDataInterface* make_data(const ApicFile& apic, const char* name_0) {
  // A std::string must not be built from a null pointer, so a null name becomes empty in the
  // messages.
  const std::string name = name_0 != nullptr ? name_0 : "";
  const Coord2D& size = apic.get_size();
  const auto* pix_ptr = apic.get_image_ptr();
  const auto* pal_ptr = reinterpret_cast<const AlphaRGB*>(apic.get_palette_ptr());
  if (apic.get_type() == ApicFile::Type_ALPHA || apic.get_type() == ApicFile::Type_OPAQUE) {
    const bool alpha = apic.get_type() == ApicFile::Type_ALPHA;
    if (apic.get_depth() == 8) {
      if (alpha) {
        auto data = std::make_unique<AlphaPicData8>(size, reinterpret_cast<const AlphaP*>(pix_ptr), pal_ptr);
        // The unique_ptr frees the object should the indexing throw; ownership passes to the
        // caller only after it succeeds.
        data->index_runs();
        return data.release();
      }
      return new PicData8(size, pix_ptr, pal_ptr);
    }
    if (apic.get_depth() == 24) {
      if (alpha) {
        auto data = std::make_unique<AlphaPicData24>(size, reinterpret_cast<const AlphaRGB*>(pix_ptr));
        data->index_runs();
        return data.release();
      }
      return new PicData24(size, reinterpret_cast<const AlphaRGB*>(pix_ptr));
    }
    throw std::runtime_error("Wrong depth for picture. Name = " + name);
  }
  throw std::runtime_error("Wrong type for picture. Name = " + name);
}

}  // namespace

PicDataFactory& PicDataFactory::get_instance() {
  static PicDataFactory instance;
  return instance;
}

PicDataInterface* PicDataFactory::create(const char* name_0) {
  // The reader ends with this call while the returned object lives on, so the bytes behind its
  // pointers must outlast both.
  const ApicFile apic(name_0);
  return create_from(apic, name_0);
}

PicDataInterface* PicDataFactory::create_from(const ApicFile& apic, const char* name_0) {
  PicDataInterface* data = make_data(apic, name_0);
  data->set_fixed_pixels();
  return data;
}

}  // namespace direzi
