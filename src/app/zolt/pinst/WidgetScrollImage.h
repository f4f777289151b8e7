// A picture taller than its box, seen through a clipped viewport with a vertical scroll bar
// along the box's right edge; the wheel over the viewport and a drag of the thumb scroll it.
// Invisible and deaf until shown. GUI thread only.
#pragma once

#include "zolt/kival/AutoFramePtr.h"
#include "zolt/kival/Frame.h"
#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/Layer.h"
#include "zolt/pinst/BundleScroll.h"
#include "zolt/pinst/WidgetBase.h"

#include <memory>
#include <string>

namespace zolt::pinst {

class WidgetScrollImage : public WidgetBase {
public:
  WidgetScrollImage() = default;
  ~WidgetScrollImage() override;

  // The picture at the path and the thumb at the scroll path (each followed by ".png"), with
  // the centre of the thumb's nine-piece cut.
  void dress(const std::string& path, const std::string& scroll_path, int x, int y, int width, int height);
  // The bar takes the right sb_width pixels of the box.
  void layout(int x, int y, int width, int height, int sb_width);
  void show() override;

  BundleScroll* get_scroll() const { return _scroll_uptr.get(); }
  BundleScrollBar* get_scroll_bar() const { return _scroll_bar_uptr.get(); }
  BundleImage* get_content() const { return _content_uptr.get(); }
  kivak::Layer* get_layer() const { return _layer.get(); }

protected:
  void do_bind() override;
  void do_window_gone() override;

private:
  kival::AutoFramePtr<kival::Frame> _frame;
  kivak::AutoPrimPtr<kivak::Layer> _layer;
  std::unique_ptr<BundleScroll> _scroll_uptr;
  std::unique_ptr<BundleScrollBar> _scroll_bar_uptr;
  std::unique_ptr<BundleImage> _content_uptr;
};

}  // namespace zolt::pinst
