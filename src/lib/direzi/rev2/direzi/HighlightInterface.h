#pragma once

namespace direzi {

class Picture;

// The highlight pictures of a control: for each highlight index 0 to 3 a list of pictures (a
// widget draws entry 0 while the control's level at that index is above 0) and an optional
// mapping of the level to another number.
class HighlightInterface {
public:
  using Mapping = double (*)(double);

  virtual ~HighlightInterface() = default;

  void set_nbr_highlight_pic(int index, int nbr) { do_set_nbr_highlight_pic(index, nbr); }
  int get_nbr_highlight_pic(int index) const { return do_get_nbr_highlight_pic(index); }
  void set_highlight_pic(int index, const Picture& pic, int pos) { do_set_highlight_pic(index, pic, pos); }
  void remove_highlight_pic(int index) { do_remove_highlight_pic(index); }
  bool has_highlight_pic(int index) const { return do_has_highlight_pic(index); }
  Picture& use_highlight_pic(int index, int pos) { return do_use_highlight_pic(index, pos); }
  const Picture& use_highlight_pic(int index, int pos) const { return do_use_highlight_pic(index, pos); }
  void set_highlight_mapping(int index, Mapping fnc) { do_set_highlight_mapping(index, fnc); }
  double map_highlight_val(int index, double val) { return do_map_highlight_val(index, val); }

protected:
  virtual void do_set_nbr_highlight_pic(int index, int nbr) = 0;
  virtual int do_get_nbr_highlight_pic(int index) const = 0;
  virtual void do_set_highlight_pic(int index, const Picture& pic, int pos) = 0;
  virtual void do_remove_highlight_pic(int index) = 0;
  virtual bool do_has_highlight_pic(int index) const = 0;
  virtual Picture& do_use_highlight_pic(int index, int pos) = 0;
  virtual const Picture& do_use_highlight_pic(int index, int pos) const = 0;
  virtual void do_set_highlight_mapping(int index, Mapping fnc) = 0;
  virtual double do_map_highlight_val(int index, double val) = 0;
};

}  // namespace direzi
