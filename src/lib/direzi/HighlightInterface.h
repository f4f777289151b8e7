#pragma once

namespace direzi {

class Picture;

// Up to four highlight pictures of a control (indices 0 to 3), drawn while the control's
// matching highlight flag is on.
class HighlightInterface {
public:
  virtual ~HighlightInterface() = default;

  void set_highlight_pic(int index, const Picture& pic) { do_set_highlight_pic(index, pic); }
  void remove_highlight_pic(int index) { do_remove_highlight_pic(index); }
  bool has_highlight_pic(int index) const { return do_has_highlight_pic(index); }
  Picture& use_highlight_pic(int index) { return do_use_highlight_pic(index); }
  const Picture& use_highlight_pic(int index) const { return do_use_highlight_pic(index); }

protected:
  virtual void do_set_highlight_pic(int index, const Picture& pic) = 0;
  virtual void do_remove_highlight_pic(int index) = 0;
  virtual bool do_has_highlight_pic(int index) const = 0;
  virtual Picture& do_use_highlight_pic(int index) = 0;
  virtual const Picture& do_use_highlight_pic(int index) const = 0;
};

}  // namespace direzi
