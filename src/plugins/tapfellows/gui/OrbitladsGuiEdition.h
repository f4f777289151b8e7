// Inside class OrbitladsGui (no include guard): the first edition's window and skin sizes and
// its control set-ups.
  enum { NBR_PIC = 91, NBR_FONTS = 1, W = 700, H = 700 };
  enum { BG_TOP_H = 150, BG_DELAY_H = 232, BG_MAIN_H = 86, Y_DELAY2 = BG_TOP_H + BG_DELAY_H + BG_MAIN_H };
  void setup_kn_01(direzi::Knob& knob, double start, double range) const;
  void setup_kn_02(direzi::Knob& knob) const;
  // A text box in font 0, centred on its position, showing "1234567" until a value is written.
  void setup_text_box(direzi::TextBox& tb, const tapfellows_skin::Box& b, long colour, const char* legend_0,
                      bool editable) const;

private:
  struct KnobSetup;
  void setup_knob(direzi::Knob& knob, const KnobSetup& k) const;

public:
