// A fixed piece of styled text of the scripts in a clipped rectangle, in a font chosen by name
// and size. Text past the rectangle is cut off.
#pragma once

#include "zolt/kival/Scripture.h"
#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/LayerClip.h"
#include "zolt/kivak/TextField.h"
#include "zolt/pinst/WidgetBase.h"

#include <string>

namespace zolt::pinst {

class WidgetLabel : public WidgetBase {
public:
  void dress(const std::string& font_name, int size);
  void layout(int x, int y, int width, int height);
  // UTF-8.
  void set_text(const std::string& text);
  void show() override;

  kivak::LayerClip* get_clip() const { return _clip.get(); }
  const kival::Scripture& use_scripture() const { return _scripture; }

protected:
  void do_bind() override;
  void do_window_gone() override;

private:
  kivak::AutoPrimPtr<kivak::LayerClip> _clip;
  kivak::AutoPrimPtr<kivak::TextField> _text;
  kival::Scripture _scripture;
};

}  // namespace zolt::pinst
