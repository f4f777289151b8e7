// Inside class OrbitladsGui (no include guard): the second edition's window and skin sizes and
// its control set-ups.
  enum { NBR_PIC = 105, NBR_FONTS = 2, W = 500, H = 422 };
  enum { BG_TOP_H = 120, BG_DELAY_H = 122, BG_MAIN_H = 58, Y_DELAY2 = BG_TOP_H + BG_DELAY_H + BG_MAIN_H };
  // The standard knob: a fixed face under a turning pointer.
  void setup_kn_06(direzi::Knob& knob) const;
  // The small knob, with its selection picture only when selectable.
  void setup_kn_05(bool selectable, direzi::Knob& knob) const;
  // A knob with one fixed face and a pointer turning at radius about its centre (selection_0
  // null: not selectable).
  void setup_face_knob(direzi::Knob& knob, const char* face_0, const char* spot_0, const char* selection_0,
                       const char* arrow_0, const tapfellows_skin_ed2::Rect& box, float radius = 0) const;
  // A text box in the given font, showing text_0 (when not null) until a value is written.
  struct TextBoxSetup {
    int font;
    int hot_x;
    bool editable;
    int w, h;
    direzi::TextFrame::Justification just;
    long colour;
    const char* text_0;
    const char* legend_0;
    tapfellows_skin_ed2::Rect box;
    tapfellows_skin_ed2::Pt at;
  };
  void setup_text_box(direzi::TextBox& tb, const TextBoxSetup& s) const;
