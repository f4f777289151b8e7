// The progress bar of the install scripts: one nine-piece picture stretched from the widget's
// left edge to the fraction of its width reached so far, never narrower or lower than the
// picture's fixed borders. While shown it glows (its opacity pulses between full and half once
// a second) until the script stops the glow. The engine sends the install progress to the most
// recently created bar. GUI thread, but for the primitive's drawing (video thread).
#pragma once

#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/Primitive.h"
#include "zolt/kivak/Sizable.h"
#include "zolt/kivak/TypeBitmap.h"
#include "zolt/kivak/TypeValues.h"
#include "zolt/pinst/WidgetBase.h"

#include <string>

namespace zolt::pinst {

class PrimProgress : public virtual kivak::Primitive, public kivak::Sizable {
public:
  PrimProgress();
  ~PrimProgress() override = default;
  void display(kivak::GraphicContext& gc) override;

  kivak::TypeBitmap<PrimProgress> picture;
  // The centre of the nine-piece cut, in picture pixels.
  kivak::TypeRect<PrimProgress> sprung_rect;
  // The fraction shown.
  kivak::TypeFloat<PrimProgress> value;
  // 0 draws at full opacity, 1 at half.
  kivak::TypeFloat<PrimProgress> glow;

private:
  void something_changed() { invalidate_all(); }
};

class WidgetProgress : public WidgetBase {
public:
  // Half a pulse of the glow, in seconds.
  static constexpr double _glow_half_period = 0.5;

  // The picture at the address followed by ".png" (kept as it was when it does not load) and
  // the centre of its nine-piece cut.
  void dress(const std::string& path, int x, int y, int width, int height);
  void layout(int x, int y, int width, int height);
  // Visible, glowing.
  void show() override;
  // The fraction reached, limited to 0 .. 1 (NaN is 0).
  void set(float value);
  // The glow fades out in half a pulse from wherever it is.
  void stop_glowing();

  PrimProgress* get_prim() const { return _progress.get(); }

protected:
  void do_bind() override;
  void do_window_gone() override { _progress.release(); }

private:
  kivak::AutoPrimPtr<PrimProgress> _progress;
};

}  // namespace zolt::pinst
