#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include <emmintrin.h>
#include <immintrin.h>  // the 256-bit path only, in a function of its own target

#include "platform/coregraphics/CoreGraphicsStandIn.h"
#include "platform/coregraphics/SpareBlocks.h"

#include <algorithm>

struct CGColorSpace {
  std::atomic<int> count{1};
};

struct CGDataProvider {
  std::atomic<int> count{1};
  void* info = nullptr;
  const unsigned char* data = nullptr;
  size_t size = 0;
  CGDataProviderReleaseDataCallback release_data = nullptr;
};

struct CGImage {
  size_t width = 0;
  size_t height = 0;
  size_t bytes_per_row = 0;
  int r_ofs = 0;  // byte offsets of the components within a pixel
  int g_ofs = 0;
  int b_ofs = 0;
  CGDataProviderRef provider = nullptr;
  CGColorSpaceRef space = nullptr;
};

namespace {

struct GState {
  CGAffineTransform ctm{1, 0, 0, 1, 0, 0};
  // Device space, y-up.
  double clip_x0 = 0;
  double clip_y0 = 0;
  double clip_x1 = 0;
  double clip_y1 = 0;
  uint32_t fill = 0;
};

CGPoint apply(const CGAffineTransform& m, double x, double y) {
  return CGPoint{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

// t first, then m.
CGAffineTransform concat(const CGAffineTransform& t, const CGAffineTransform& m) {
  return CGAffineTransform{t.a * m.a + t.b * m.c,         t.a * m.b + t.b * m.d,         t.c * m.a + t.d * m.c,
                           t.c * m.b + t.d * m.d,         t.tx * m.a + t.ty * m.c + m.tx, t.tx * m.b + t.ty * m.d + m.ty};
}

bool invert(const CGAffineTransform& m, CGAffineTransform& inv) {
  const double det = m.a * m.d - m.b * m.c;
  if (det == 0 || !std::isfinite(det)) return false;
  inv.a = m.d / det;
  inv.b = -m.b / det;
  inv.c = -m.c / det;
  inv.d = m.a / det;
  inv.tx = -(inv.a * m.tx + inv.c * m.ty);
  inv.ty = -(inv.b * m.tx + inv.d * m.ty);
  return true;
}

// std::fmin and std::fmax in line (the library calls cost more than the boxes' arithmetic): the
// operand that is not a NaN, else the lesser or the greater, the second one when they compare
// equal, as the library's gives.
inline double lesser(double a, double b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a < b ? a : b;
}
inline double greater(double a, double b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a > b ? a : b;
}

struct DevRect {
  double x0, y0, x1, y1;
};

DevRect device_box(const CGAffineTransform& m, const CGRect& r) {
  const CGPoint p[4] = {apply(m, r.origin.x, r.origin.y), apply(m, r.origin.x + r.size.width, r.origin.y),
                        apply(m, r.origin.x, r.origin.y + r.size.height),
                        apply(m, r.origin.x + r.size.width, r.origin.y + r.size.height)};
  DevRect d{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const CGPoint& q : p) {
    d.x0 = lesser(d.x0, q.x);
    d.y0 = lesser(d.y0, q.y);
    d.x1 = greater(d.x1, q.x);
    d.y1 = greater(d.y1, q.y);
  }
  return d;
}

// The pixels whose centres lie in [lo, hi), clamped to [0, n).
void pixel_span(double lo, double hi, int n, int& first, int& end) {
  const double f = std::ceil(lo - 0.5);
  const double e = std::ceil(hi - 0.5);
  first = f < 0 ? 0 : (f > n ? n : int(f));
  end = e < 0 ? 0 : (e > n ? n : int(e));
}

// One image pixel (a 32-bit word whose components lie at the byte shifts given) as the
// context's 0x00RRGGBB word.
inline uint32_t context_word(uint32_t w, unsigned rs, unsigned gs, unsigned bs) {
  return ((w >> rs) & 0xFFu) << 16 | ((w >> gs) & 0xFFu) << 8 | ((w >> bs) & 0xFFu);
}

// Pixels k to n - 1 of a run, one at a time.
inline void convert_words(uint32_t* __restrict dst, const unsigned char* __restrict src, int k, int n, unsigned rs, unsigned gs,
                          unsigned bs) {
  for (; k < n; ++k) {
    uint32_t w;
    std::memcpy(&w, src + size_t(k) * 4, sizeof(w));
    dst[k] = context_word(w, rs, gs, bs);
  }
}

// A run of n image pixels into context words. The shifts are the same for every pixel and the
// run goes four pixels at a time, so the compiler makes vector code of it at any optimisation
// level that vectorises. Kept out of line: inlined into the drawing, where the destination and
// the image could alias, it loses its vector form (about four times slower).
__attribute__((noinline)) void convert_row_sse2(uint32_t* __restrict dst, const unsigned char* __restrict src, int n, unsigned rs, unsigned gs,
                 unsigned bs) {
  static_assert(std::endian::native == std::endian::little, "pixel words are read little-endian");
  int k = 0;
  if (rs == 16 && gs == 8 && bs == 0) {
    // Already in the context's order (a toolkit buffer drawn as it is): the fourth byte cleared,
    // thirty-two pixels a step (a tile's row of 256 in eight steps, one loop test for each
    // eight vectors).
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    const auto put4 = [&](int at) {
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + size_t(at) * 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), _mm_and_si128(w, keep));
    };
    for (; k + 32 <= n; k += 32) {
      put4(k);
      put4(k + 4);
      put4(k + 8);
      put4(k + 12);
      put4(k + 16);
      put4(k + 20);
      put4(k + 24);
      put4(k + 28);
    }
    for (; k + 4 <= n; k += 4) {
      put4(k);
    }
    for (; k < n; ++k) {
      uint32_t w;
      std::memcpy(&w, src + size_t(k) * 4, sizeof(w));
      dst[k] = w & 0x00FFFFFFu;
    }
    return;
  }
  for (; k + 4 <= n; k += 4) {
    uint32_t w[4];
    std::memcpy(w, src + size_t(k) * 4, sizeof(w));
    uint32_t out[4];
    for (int q = 0; q < 4; ++q) out[q] = context_word(w[q], rs, gs, bs);
    std::memcpy(dst + k, out, sizeof(out));
  }
  convert_words(dst, src, k, n, rs, gs, bs);
}

// Four and eight pixels through the byte shuffle of convert_row_avx2.
__attribute__((target("avx2"), always_inline)) inline void shuffle4(uint32_t* dst, const unsigned char* src, __m128i pick) {
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_shuffle_epi8(w, pick));
}
__attribute__((target("avx2"), always_inline)) inline void shuffle8(uint32_t* dst, const unsigned char* src, __m256i pick) {
  const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_shuffle_epi8(w, pick));
}

// The same run eight pixels a step on a processor with 256-bit integer vectors: each pixel's
// bytes picked by one byte shuffle (the components to bytes 2, 1, 0, the fourth byte cleared), so
// every layout takes the one loop. Integer moves only: the words are those of convert_row_sse2,
// bit for bit. A run's last part of less than a step is done again by a step that ends at its end
// (the destination and the image do not overlap, so the words written twice are the same).
__attribute__((target("avx2"), always_inline)) inline void convert_row_avx2(uint32_t* __restrict dst,
                                                                             const unsigned char* __restrict src, int n,
                                                                             unsigned rs, unsigned gs, unsigned bs,
                                                                             __m128i pick4, __m256i pick8) {
  if (n < 4) {
    convert_words(dst, src, 0, n, rs, gs, bs);
    return;
  }
  if (n < 8) {
    shuffle4(dst, src, pick4);
    shuffle4(dst + (n - 4), src + size_t(n - 4) * 4, pick4);
    return;
  }
  int k = 0;
  for (; k + 64 <= n; k += 64) {
    for (int q = 0; q < 64; q += 8) shuffle8(dst + k + q, src + size_t(k + q) * 4, pick8);
  }
  for (; k + 8 <= n; k += 8) {
    shuffle8(dst + k, src + size_t(k) * 4, pick8);
  }
  if (k < n) shuffle8(dst + (n - 8), src + size_t(n - 8) * 4, pick8);
}

// Rows of n pixels, the row pointers a step apart: the shuffle made once for all of them.
__attribute__((target("avx2"), noinline)) void convert_rows_avx2(uint32_t* dst, std::ptrdiff_t dst_step,
                                                                    const unsigned char* src, std::ptrdiff_t src_step,
                                                                    long nbr_rows, int n, unsigned rs, unsigned gs,
                                                                    unsigned bs) {
  // Output byte q of pixel p takes source byte 4 p + (b, g, r)[q]; 0x80 and above clears the fourth.
  const int pick_word = int(bs / 8 | gs / 8 << 8 | rs / 8 << 16 | 0x80u << 24);
  const __m128i pick4 = _mm_add_epi32(_mm_set1_epi32(pick_word), _mm_setr_epi32(0, 0x04040404, 0x08080808, 0x0C0C0C0C));
  const __m256i pick8 = _mm256_broadcastsi128_si256(pick4);  // the shuffle works within each half
  for (long k = 0; k < nbr_rows; ++k) {
    convert_row_avx2(dst + k * dst_step, src + k * src_step, n, rs, gs, bs, pick4, pick8);
  }
}

// Also run while the libraries are loaded, before the processor's record may have been filled.
bool has_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

std::atomic<bool> wide_rows{has_avx2()};

// Rows of n image pixels into context words, the rows' pointers a step apart (in bytes for the
// image, in words for the context).
void convert_rows(uint32_t* dst, std::ptrdiff_t dst_step, const unsigned char* src, std::ptrdiff_t src_step,
                  long nbr_rows, int n, unsigned rs, unsigned gs, unsigned bs) {
  if (wide_rows.load(std::memory_order_relaxed)) {
    convert_rows_avx2(dst, dst_step, src, src_step, nbr_rows, n, rs, gs, bs);
    return;
  }
  for (long k = 0; k < nbr_rows; ++k) convert_row_sse2(dst + k * dst_step, src + k * src_step, n, rs, gs, bs);
}

// Image records: a program that makes an image of its buffer for every rectangle it draws and
// releases it right after (as a window's drawing does) gets the same few records back, with no
// allocation once it has drawn.
platform::SpareBlocks<sizeof(CGImage), 32>& image_records() {
  // Never destroyed: images may outlive the statics.
  static auto* records = new platform::SpareBlocks<sizeof(CGImage), 32>;
  return *records;
}

}  // namespace

struct CGContext {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  CGBitmapInfo info = kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little;
  GState gs;
  std::vector<GState> stack;
  std::vector<long> column_offsets;  // scaled image drawing, kept from one draw to the next

  // The device box of a user rectangle, cut to the clip, as pixel spans.
  bool span(const CGRect& r, int& i0, int& i1, int& j0, int& j1) const {
    const DevRect d = device_box(gs.ctm, r);
    pixel_span(greater(d.x0, gs.clip_x0), lesser(d.x1, gs.clip_x1), width, i0, i1);
    pixel_span(greater(d.y0, gs.clip_y0), lesser(d.y1, gs.clip_y1), height, j0, j1);
    return i0 < i1 && j0 < j1;
  }
  uint32_t& at(int i, int j) { return pixels[size_t(height - 1 - j) * size_t(width) + size_t(i)]; }
};

extern "C" {

CGPoint CGPointMake(CGFloat x, CGFloat y) { return CGPoint{x, y}; }
CGSize CGSizeMake(CGFloat width, CGFloat height) { return CGSize{width, height}; }
CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) { return CGRect{{x, y}, {width, height}}; }

CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void) { return new CGColorSpace; }

namespace {
const char srgb_name_0[] = "kCGColorSpaceSRGB";
}  // namespace

const CFStringRef kCGColorSpaceSRGB = reinterpret_cast<CFStringRef>(srgb_name_0);

CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name) {
  return name != nullptr && name == kCGColorSpaceSRGB ? new CGColorSpace : nullptr;
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
  if (space != nullptr && space->count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete space;
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData) {
  if (data == nullptr && size != 0) return nullptr;
  CGDataProvider* p = new CGDataProvider;
  p->info = info;
  p->data = static_cast<const unsigned char*>(data);
  p->size = size;
  p->release_data = releaseData;
  return p;
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  if (provider == nullptr || provider->count.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (provider->release_data != nullptr) provider->release_data(provider->info, provider->data, provider->size);
  delete provider;
}

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat*, bool, CGColorRenderingIntent) {
  if (space == nullptr || provider == nullptr || bitsPerComponent != 8 || bitsPerPixel != 32 || width == 0 ||
      height == 0 || bytesPerRow / 4 < width) {
    return nullptr;
  }
  const CGBitmapInfo alpha = bitmapInfo & kCGBitmapAlphaInfoMask;
  const CGBitmapInfo order = bitmapInfo & kCGBitmapByteOrderMask;
  if ((bitmapInfo & ~(kCGBitmapAlphaInfoMask | kCGBitmapByteOrderMask)) != 0 ||
      (alpha != kCGImageAlphaNoneSkipFirst && alpha != kCGImageAlphaNoneSkipLast) ||
      (order != kCGBitmapByteOrderDefault && order != kCGBitmapByteOrder32Big && order != kCGBitmapByteOrder32Little)) {
    return nullptr;
  }
  if (height > provider->size / bytesPerRow) return nullptr;
  CGImage* img = new (image_records().take()) CGImage;
  img->width = width;
  img->height = height;
  img->bytes_per_row = bytesPerRow;
  // The components in memory: a 32-bit word X R G B (skip first) or R G B X (skip last), its
  // bytes in big- or little-endian order.
  const bool little = order == kCGBitmapByteOrder32Little;
  const int word_ofs[3] = {alpha == kCGImageAlphaNoneSkipFirst ? 1 : 0, alpha == kCGImageAlphaNoneSkipFirst ? 2 : 1,
                           alpha == kCGImageAlphaNoneSkipFirst ? 3 : 2};
  img->r_ofs = little ? 3 - word_ofs[0] : word_ofs[0];
  img->g_ofs = little ? 3 - word_ofs[1] : word_ofs[1];
  img->b_ofs = little ? 3 - word_ofs[2] : word_ofs[2];
  img->provider = provider;
  provider->count.fetch_add(1, std::memory_order_relaxed);
  img->space = space;
  space->count.fetch_add(1, std::memory_order_relaxed);
  return img;
}

void CGImageRelease(CGImageRef image) {
  if (image == nullptr) return;
  CGDataProviderRelease(image->provider);
  CGColorSpaceRelease(image->space);
  image->~CGImage();
  image_records().give_back(image);
}

size_t CGImageGetWidth(CGImageRef image) { return image != nullptr ? image->width : 0; }
size_t CGImageGetHeight(CGImageRef image) { return image != nullptr ? image->height : 0; }

void CGContextRelease(CGContextRef c) { delete c; }

void CGContextSaveGState(CGContextRef c) {
  if (c != nullptr) c->stack.push_back(c->gs);
}

void CGContextRestoreGState(CGContextRef c) {
  if (c == nullptr || c->stack.empty()) return;
  c->gs = c->stack.back();
  c->stack.pop_back();
}

CGAffineTransform CGContextGetCTM(CGContextRef c) {
  return c != nullptr ? c->gs.ctm : CGAffineTransform{1, 0, 0, 1, 0, 0};
}

void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform) {
  if (c != nullptr) c->gs.ctm = concat(transform, c->gs.ctm);
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) {
  CGContextConcatCTM(c, CGAffineTransform{sx, 0, 0, sy, 0, 0});
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) {
  CGContextConcatCTM(c, CGAffineTransform{1, 0, 0, 1, tx, ty});
}

void CGContextClipToRect(CGContextRef c, CGRect rect) {
  if (c == nullptr) return;
  const DevRect d = device_box(c->gs.ctm, rect);
  c->gs.clip_x0 = greater(c->gs.clip_x0, d.x0);
  c->gs.clip_y0 = greater(c->gs.clip_y0, d.y0);
  c->gs.clip_x1 = lesser(c->gs.clip_x1, d.x1);
  c->gs.clip_y1 = lesser(c->gs.clip_y1, d.y1);
}

CGRect CGContextGetClipBoundingBox(CGContextRef c) {
  CGAffineTransform inv;
  if (c == nullptr || !invert(c->gs.ctm, inv)) return CGRect{{0, 0}, {0, 0}};
  const double x0 = greater(c->gs.clip_x0, 0);
  const double y0 = greater(c->gs.clip_y0, 0);
  const double x1 = lesser(c->gs.clip_x1, c->width);
  const double y1 = lesser(c->gs.clip_y1, c->height);
  if (!(x0 < x1) || !(y0 < y1)) return CGRect{{0, 0}, {0, 0}};
  const DevRect u = device_box(inv, CGRect{{x0, y0}, {x1 - x0, y1 - y0}});
  return CGRect{{u.x0, u.y0}, {u.x1 - u.x0, u.y1 - u.y0}};
}

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image) {
  int i0, i1, j0, j1;
  CGAffineTransform inv;
  if (c == nullptr || image == nullptr || !(rect.size.width > 0) || !(rect.size.height > 0) ||
      !invert(c->gs.ctm, inv) || !c->span(rect, i0, i1, j0, j1)) {
    return;
  }
  const double kx = double(image->width) / rect.size.width;
  const double ky = double(image->height) / rect.size.height;
  const double top = rect.origin.y + rect.size.height;
  const unsigned char* base = image->provider->data;
  // Source column and row of a user-space point, or -1 outside the image.
  const auto col_of = [&](double ux) {
    const double u = std::floor((ux - rect.origin.x) * kx);
    return (u >= 0 && u < double(image->width)) ? long(u) : -1L;
  };
  const auto row_of = [&](double uy) {
    const double v = std::floor((top - uy) * ky);
    return (v >= 0 && v < double(image->height)) ? long(v) : -1L;
  };
  const auto put = [&](int i, int j, long col, long row) {
    if (col < 0 || row < 0) return;
    const unsigned char* p = base + size_t(row) * image->bytes_per_row + size_t(col) * 4;
    c->at(i, j) = uint32_t(p[image->r_ofs]) << 16 | uint32_t(p[image->g_ofs]) << 8 | uint32_t(p[image->b_ofs]);
  };
  if (inv.b == 0 && inv.c == 0) {
    // Scales and translations: the column depends on x alone, the row on y alone. Drawn at its
    // own width (the columns step by one), a row of the image is one run of source pixels,
    // converted in one pass.
    const auto col_at = [&](int i) { return col_of(inv.a * (i + 0.5) + inv.tx); };
    int a0 = i0;
    int a1 = i1;
    while (a0 < a1 && col_at(a0) < 0) ++a0;
    while (a1 > a0 && col_at(a1 - 1) < 0) --a1;
    const long c0 = a0 < a1 ? col_at(a0) : 0;
    bool run_flag = a0 < a1;
    // Drawn at its own width from a whole-pixel position (a tile of a buffer), the columns are
    // the pixel columns shifted by a whole number, exactly: no need to look at each.
    // (Well inside the range where the half-pixel centres stay half a pixel from a column edge.)
    const double shift = inv.tx - rect.origin.x;
    const bool whole_shift = inv.a == 1 && kx == 1 && std::fabs(inv.tx) < 0x1p30 && std::fabs(rect.origin.x) < 0x1p30 &&
                             shift == std::floor(shift);
    for (int i = a0; run_flag && !whole_shift && i < a1; ++i) run_flag = col_at(i) == c0 + (i - a0);
    if (run_flag) {
      const unsigned rs = 8u * unsigned(image->r_ofs);
      const unsigned gs = 8u * unsigned(image->g_ofs);
      const unsigned bs = 8u * unsigned(image->b_ofs);
      // Drawn at its own height, upright or flipped, from a whole-pixel position, the rows are
      // the pixel rows shifted by a whole number, exactly, one a step (top - (d (j + 0.5) + ty)
      // is a half-integer held exactly in these ranges): no need to floor each.
      const bool whole_rows = (inv.d == 1 || inv.d == -1) && ky == 1 && std::fabs(inv.ty) < 0x1p30 &&
                              std::fabs(top) < 0x1p30 && inv.ty == std::floor(inv.ty) && top == std::floor(top);
      if (whole_rows) {
        // Row r0 + (j - j0) step at device row j: the device rows whose image row exists, then
        // one step of each pointer a row.
        const long step = inv.d == 1 ? -1 : 1;
        const long r0 = long(std::floor(top - (inv.d * (j0 + 0.5) + inv.ty)));
        const long h = long(image->height);
        const long ja = std::max<long>(j0, step > 0 ? j0 - r0 : j0 + r0 - h + 1);
        const long jb = std::min<long>(j1, step > 0 ? j0 + h - r0 : j0 + r0 + 1);
        if (ja >= jb) return;
        const long row_a = r0 + (ja - j0) * step;
        uint32_t* dst = &c->at(a0, int(ja));
        const unsigned char* src = base + size_t(row_a) * image->bytes_per_row + size_t(c0) * 4;
        const std::ptrdiff_t src_step = std::ptrdiff_t(step) * std::ptrdiff_t(image->bytes_per_row);
        const std::ptrdiff_t dst_step = -std::ptrdiff_t(c->width);  // device rows go up, memory rows down
        convert_rows(dst, dst_step, src, src_step, jb - ja, a1 - a0, rs, gs, bs);
        return;
      }
      for (int j = j0; j < j1; ++j) {
        const long row = row_of(inv.d * (j + 0.5) + inv.ty);
        if (row < 0) continue;
        convert_rows(&c->at(a0, j), 0, base + size_t(row) * image->bytes_per_row + size_t(c0) * 4, 0, 1, a1 - a0, rs, gs,
                     bs);
      }
      return;
    }
    // Scaled: a walk over a table of source byte offsets.
    std::vector<long>& ofs = c->column_offsets;
    ofs.resize(size_t(i1 - i0));
    for (int i = i0; i < i1; ++i) {
      const long col = col_of(inv.a * (i + 0.5) + inv.tx);
      ofs[size_t(i - i0)] = col < 0 ? -1 : col * 4;
    }
    const int ro = image->r_ofs;
    const int go = image->g_ofs;
    const int bo = image->b_ofs;
    for (int j = j0; j < j1; ++j) {
      const long row = row_of(inv.d * (j + 0.5) + inv.ty);
      if (row < 0) continue;
      const unsigned char* src = base + size_t(row) * image->bytes_per_row;
      uint32_t* dst = &c->at(0, j);
      for (int i = i0; i < i1; ++i) {
        const long o = ofs[size_t(i - i0)];
        if (o < 0) continue;
        const unsigned char* p = src + o;
        dst[i] = uint32_t(p[ro]) << 16 | uint32_t(p[go]) << 8 | uint32_t(p[bo]);
      }
    }
    return;
  }
  for (int j = j0; j < j1; ++j) {
    for (int i = i0; i < i1; ++i) {
      const CGPoint u = apply(inv, i + 0.5, j + 0.5);
      put(i, j, col_of(u.x), row_of(u.y));
    }
  }
}

void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue, CGFloat) {
  if (c == nullptr) return;
  const auto byte = [](double v) {
    const double x = std::floor(v * 255.0 + 0.5);
    return uint32_t(x < 0 ? 0 : (x > 255 ? 255 : x));
  };
  c->gs.fill = byte(red) << 16 | byte(green) << 8 | byte(blue);
}

void CGContextFillRect(CGContextRef c, CGRect rect) {
  int i0, i1, j0, j1;
  if (c == nullptr || !c->span(rect, i0, i1, j0, j1)) return;
  for (int j = j0; j < j1; ++j) {
    for (int i = i0; i < i1; ++i) c->at(i, j) = c->gs.fill;
  }
}

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef, CGBitmapInfo bitmapInfo) {
  const CGBitmapInfo alpha = bitmapInfo & kCGBitmapAlphaInfoMask;
  if (bitsPerComponent != 8 || bytesPerRow != 4 * width || (bitmapInfo & kCGBitmapByteOrderMask) != kCGBitmapByteOrder32Little
      || (alpha != 2 && alpha != 4) || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
    return nullptr;
  }
  CGContextRef c = platform::coregraphics::create_pixel_context(static_cast<uint32_t*>(data), int(width), int(height));
  if (c != nullptr) c->info = bitmapInfo;
  return c;
}

void* CGBitmapContextGetData(CGContextRef c) { return c != nullptr ? c->pixels : nullptr; }
size_t CGBitmapContextGetWidth(CGContextRef c) { return c != nullptr ? size_t(c->width) : 0; }
size_t CGBitmapContextGetHeight(CGContextRef c) { return c != nullptr ? size_t(c->height) : 0; }
size_t CGBitmapContextGetBytesPerRow(CGContextRef c) { return c != nullptr ? 4 * size_t(c->width) : 0; }
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef c) { return c != nullptr ? c->info : 0; }

CGImageRef CGBitmapContextCreateImage(CGContextRef c) {
  if (c == nullptr || c->pixels == nullptr) return nullptr;
  const size_t n = size_t(c->width) * size_t(c->height);
  uint32_t* copy = new uint32_t[n];
  std::copy(c->pixels, c->pixels + n, copy);
  CGDataProviderRef provider = CGDataProviderCreateWithData(
      copy, copy, n * 4, [](void* info, const void*, size_t) { delete[] static_cast<uint32_t*>(info); });
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGImageRef img = CGImageCreate(size_t(c->width), size_t(c->height), 8, 32, 4 * size_t(c->width), space,
                                 kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little, provider, nullptr, false,
                                 kCGRenderingIntentDefault);
  CGColorSpaceRelease(space);
  CGDataProviderRelease(provider);
  return img;
}

}  // extern "C"

namespace platform::coregraphics {

bool use_wide_rows(bool on) {
  const bool wide = on && has_avx2();
  wide_rows.store(wide, std::memory_order_relaxed);
  return wide;
}

CGContextRef create_pixel_context(uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return nullptr;
  CGContext* c = new CGContext;
  c->pixels = pixels;
  c->width = width;
  c->height = height;
  c->gs.clip_x1 = width;
  c->gs.clip_y1 = height;
  return c;
}

}  // namespace platform::coregraphics
