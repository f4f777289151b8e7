// A primitive drawn by the real drawing engine into a window of the offscreen server, read back
// top row first; and the same drawing recorded as the calls that reach the context's back end.
#pragma once

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Font.h"
#include "zolt/kivak/GraphicContext.h"
#include "zolt/kivak/Primitive.h"

#include "../../../lib/zolt/kival/RecordingContext.h"
#include "../../../lib/zolt/kival/opengl/GlWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The race-detector tree's stand-in contexts draw nothing.
#if defined(__SANITIZE_THREAD__)
#define ZOLT_PINST_SKIP_WITHOUT_PIXELS() GTEST_SKIP() << "no drawing in the race-detector tree"
#else
#define ZOLT_PINST_SKIP_WITHOUT_PIXELS() (void)0
#endif

namespace zolt::pinst::test {

// The pixels of a transparent w x h window after the primitive drew itself, row 0 at the top.
// The glyphs of the font drawn with go with the window's engine.
inline void draw_pixels(kival::Bitmap& top_first, kivak::Primitive& prim, int w, int h, kival::Font* font_ptr = nullptr) {
  kival::test::GlWindow win(w, h);
  auto& gc = win.gc();
  gc.set_clip_rect(kiva::Rect(0, 0, float(w), float(h)));
  gc.set_blend_mode_replace();
  gc.set_fill_color(kival::Color(0.f, 0.f, 0.f, 0.f));
  gc.fill(kiva::Rect(0, 0, float(w), float(h)));
  gc.set_blend_mode_normal();
  {
    kivak::GraphicContext kgc(gc);
    prim.display(kgc);
  }
  kival::Bitmap read;
  gc.read(read);
  if (font_ptr != nullptr) {
    font_ptr->release(win.engine());
  }
  top_first.resize(read.get_width(), read.get_height());
  for (unsigned long y = 0; y < read.get_height(); ++y) {
    for (unsigned long x = 0; x < read.get_width(); ++x) {
      top_first(x, y) = read(x, read.get_height() - 1 - y);
    }
  }
}

inline unsigned alpha_at(const kival::Bitmap& bm, unsigned long x, unsigned long y) { return unsigned(bm(x, y) >> 24); }

// The first and one past the last index along a row (or a column) whose alpha is above 8;
// (0, 0) when none is.
inline std::pair<int, int> covered_span(const kival::Bitmap& bm, unsigned long fixed, bool along_row) {
  const unsigned long n = along_row ? bm.get_width() : bm.get_height();
  int first = -1;
  int last = -1;
  for (unsigned long i = 0; i < n; ++i) {
    const unsigned a = along_row ? alpha_at(bm, i, fixed) : alpha_at(bm, fixed, i);
    if (a > 8) {
      if (first < 0) {
        first = int(i);
      }
      last = int(i);
    }
  }
  return first < 0 ? std::pair<int, int>(0, 0) : std::pair<int, int>(first, last + 1);
}

// What reached the back end: the box of all image draws (tinted or not) and the alpha of the
// last.
struct DrawnBox {
  size_t draws = 0;
  kiva::Rect box;
  float alpha = 0;
};

inline DrawnBox record_draws(kivak::Primitive& prim, kiva::Size size = kiva::Size(400, 400)) {
  kival::test::RecordingContext rec(size);
  rec.set_clip_rect(kiva::Rect(0, 0, size.width, size.height));
  {
    kivak::GraphicContext gc(rec);
    prim.display(gc);
  }
  DrawnBox out;
  for (const auto& call : rec.calls) {
    if (call.what != "draw" && call.what != "draw colour") {
      continue;
    }
    if (out.draws++ == 0) {
      out.box = call.dst;
    } else {
      out.box |= call.dst;
    }
    out.alpha = call.alpha;
  }
  return out;
}

}  // namespace zolt::pinst::test
