// Inside class GuiInfo (no include guard), at its end: the setup button's place, size and
// pictures, and the mystical text's box, its look and its generator.
public:
  static const int SETUP_X = 73;
  static const int SETUP_Y = 38;
  static const int SETUP_W = 15;
  static const int SETUP_H = 17;
  // Released, pressed.
  static constexpr const char* SETUP_PIC_ARR_0[2] = {"ff_46_0", "ff_46_1"};
  static const int MYSTICAL_X = 144;
  static const int MYSTICAL_Y = 36;
  static const int MYSTICAL_W = 107;
  static const int MYSTICAL_H = 14;
  // The panel's label ink, which reads on the teal plate.
  static const long TEXT_COLOR = 0x9EB8B2;

  void setup_tb(direzi::TextBox& tb);
  direzi::TextBox& use_mystical_tb() { return _mystical_tb; }

  static fb_lib::SillyCodeGenerator _code_generator;

private:
  direzi::TextBox _mystical_tb;
