#pragma once

#include "direzi/BoundingBoxDefaultChecker.h"
#include "direzi/ControlInterface.h"
#include "direzi/KeyVelocityMapper.h"
#include "direzi/WidgetDraw.h"

#include "basic/DynArray.h"

namespace direzi {

// The on-screen keyboard: keys of up to 36 types (pictures, hit box and velocity mapping per
// type), each with a note code, a position and an optional overlay. A click plays a key with a
// velocity from where it falls, a drag glides from key to key, a toggle mode latches keys.
// Notes go to the listeners as custom events 1 (on) and 2 (off) with a NoteEvent.
class PianoKeyboard : public ControlInterface {
public:
  static constexpr int NBR_KEY_TYPES = 36;

  using ButtonFrame = PicFrame;

  class ButtonDesc {
  public:
    FrameSet _frames{2};
    BoundingBoxDefaultChecker _hit_box;
    KeyVelocityDefaultMapper _mapper;
  };

  class KeyInfo {
  public:
    int _type = 0;
    int _overlay_type = -1;
    int _note_code = 0;
    float _overlay_intensity = 0;
    bool _pressed_flag = false;
    Coord2D _pos;
    double _level = 0;
  };

  struct NoteEvent {
    int _note;
    bool _user_flag;
    float _velocity;
  };

  enum Event : long {
    Event_NOTE_ON = 1,
    Event_NOTE_OFF = 2
  };

  PianoKeyboard() = default;
  ~PianoKeyboard() override;

  void set_nbr_keys(int nbr) { _key_arr.resize_no_loss(std::uint64_t(nbr > 0 ? nbr : 0)); }
  int get_nbr_keys() const { return int(_key_arr.size()); }
  void set_key_info(int index, int type, int overlay_type, int note_code, int x, int y);
  void change_type(int index, int type, int overlay_type);
  void set_overlay_intensity(int index, float intensity) { key(index)._overlay_intensity = intensity; }
  float get_overlay_intensity(int index) const { return _key_arr[std::uint64_t(index)]._overlay_intensity; }
  const KeyInfo& use_key(int index) const { return _key_arr[std::uint64_t(index)]; }
  void set_key_nbr_frames(int type, int nbr) { _desc_arr[type]._frames.set_count(nbr); }
  void set_key_pic(int type, int frame, const Picture& pic) { _desc_arr[type]._frames.set_pic(frame, pic); }
  void remove_key_pic(int type, int frame);
  void set_key_hit_box(int type, const BoundingBoxDefaultChecker& box) { _desc_arr[type]._hit_box = box; }
  void set_velocity_mapper(int type, const KeyVelocityDefaultMapper& mapper) { _desc_arr[type]._mapper = mapper; }
  void set_mask_pic(const Picture& pic) { _mask_pic = pic; }
  void remove_mask_pic() { _mask_pic = Picture(); }
  const Picture& use_mask_pic() const { return _mask_pic; }
  void set_toggle_mode(bool flag) { _toggle_flag = flag; }
  bool is_pressed(int index) const { return _key_arr[std::uint64_t(index)]._pressed_flag; }

  void set_note_on(int index, float velocity, bool user);
  void set_note_off(int index, bool user);
  int find_index_by_code(int code) const;
  void set_note_on_code(int code);
  void set_note_off_code(int code);
  void set_note_on_off_code(int code, bool on);
  bool release_latest_pressed_key();
  bool release_all_keys(bool user);
  void set_all_notes_off();
  void hit_key(const Coord2D& pos);
  void draw_key(const Rect& zone, RenderingBufferInterface& buf, double level, int type, float alpha) const;

  void stop_user_action() override;
  void do_activate(bool flag) override;
  int redraw(Redraw& msg) override;
  int mouse_capture_lost(MouseCaptureLost& msg) override;
  int mouse_move(MouseMove& msg) override;
  int mouse_click(MouseClick& msg) override;

private:
  KeyInfo& key(int index) { return _key_arr[std::uint64_t(index)]; }
  void release_held_key();

  ButtonDesc _desc_arr[NBR_KEY_TYPES];
  basic::DynArray<KeyInfo> _key_arr;
  Picture _mask_pic;
  int _latest_key = -1;
  bool _mouse_held_flag = false;
  bool _toggle_flag = false;
};

}  // namespace direzi
