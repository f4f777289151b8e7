// A still picture of the scripts at a position; a later dress replaces it. A picture that cannot
// be read or decoded leaves what was shown (nothing before the first good one).
#pragma once

#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/Bitmap.h"
#include "zolt/pinst/WidgetBase.h"

#include <string>

namespace zolt::pinst {

class WidgetImage : public WidgetBase {
public:
  // The picture at the address followed by ".png".
  void dress(const std::string& path);
  void layout(int x, int y);
  void show() override;

  kivak::Bitmap* get_picture() const { return _picture.get(); }

protected:
  void do_bind() override;
  void do_window_gone() override { _picture.release(); }

private:
  kivak::AutoPrimPtr<kivak::Bitmap> _picture;
};

}  // namespace zolt::pinst
