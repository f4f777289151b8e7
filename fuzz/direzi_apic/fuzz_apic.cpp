// Random bytes as an apic resource: read and checked, then, when accepted, made into pixel data
// drawn into a small buffer in every way, and into a font that prints a line with them.
#include "direzi/ApicFile.h"
#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/PicDataFactory.h"
#include "direzi/PicDataInterface.h"
#include "direzi/Picture.h"
#include "direzi/RenderingBufferInterface.h"
#include "direzi/TextFrame.h"

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A 24 by 16 pixel drawing target held in memory. Its blit does nothing, so the drawn pixels stay
// in _pix.
class Buffer : public direzi::RenderingBufferInterface {
public:
  Buffer() : direzi::RenderingBufferInterface(direzi::Coord2D(24, 16)), _pix(24 * 16) {}
  direzi::AlphaRGB* get_data_ptr() override { return _pix.data(); }
  void blit(const direzi::Coord2D&, const direzi::Coord2D&) override {}

private:
  std::vector<direzi::AlphaRGB> _pix;
};

void draw_picture(const direzi::PicDataInterface& data, Buffer& buf) {
  direzi::Picture pic;
  pic.set_data(data);
  pic.set_hot(direzi::Coord2D(1, 2));
  // The negative start puts part of the area outside the buffer, so the drawing calls have edges
  // to clip.
  const direzi::Rect r(-3, -2, 21, 14);
  pic.blit(r, buf);
  pic.multiply(r, buf);
  pic.add(r, buf);
  pic.blit_alpha(r, buf, 0.4f);
  pic.blit_subpix(-2.5f, 1.25f, buf.get_size(), buf);
  pic.blit_rotate(3.5f, -4.0f, buf.get_size(), 0.7f, buf);
  pic.blit_rotate_alpha(-1.0f, 2.0f, buf.get_size(), -2.1f, buf, 0.6f);
  // Widened before multiplying, so that large dimensions from the input do not overflow a 32-bit
  // product.
  const std::int64_t n = std::int64_t(data.get_size()._x) * data.get_size()._y;
  // Bounds the memory one input can claim: 64 by 64 is still copied, 65 by 64 (4160) is not. The
  // calls below get no length, so both vectors must hold n pixels.
  if (n <= 4096) {
    std::vector<direzi::AlphaRGB> out(static_cast<std::size_t>(n));
    std::vector<direzi::AlphaRGBInt> acc(static_cast<std::size_t>(n));
    data.copy(out.data());
    data.accumulate(acc.data());
    // The picture is blended with itself, which guarantees equal sizes.
    data.interpolate(out.data(), data, 0.5f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Kept in a buffer of its own so that reads past the end are caught.
  const std::vector<unsigned char> bytes(data, data + size);
  Buffer buf;
  try {
    const direzi::ApicFile apic(bytes.data(), std::int64_t(bytes.size()), "fuzz");
    // Picture and font have separate try blocks, so a runtime_error from the first still lets the
    // second run. Other exception types end the run.
    try {
      const std::unique_ptr<direzi::PicDataInterface> pic(direzi::PicDataFactory::create_from(apic, "fuzz"));
      draw_picture(*pic, buf);
    } catch (const std::runtime_error&) {
    }
    try {
      const std::unique_ptr<direzi::FontInterface> font(direzi::FontFactory::create_from(apic, "fuzz"));
      direzi::TextFrame frame;
      frame.set_size(direzi::Coord2D(30, 12));
      // Gives 0, 1 or 2; a 7-byte input gives 1.
      frame.set_justification(int(size % 3));
      // The copy adds the terminator the raw bytes lack; a NUL among them ends the text sooner.
      const std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 12));
      frame.set_text(text.c_str());
      font->print(direzi::Rect(-2, -1, 22, 15), buf, frame);
    } catch (const std::runtime_error&) {
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
