// Inside class GuiPath (no include guard), in a public part: the second edition's layout of the
// path pane (GuiPathBuild.cpp of this folder builds it).
  static const int SER_12_CTRL_X = 279;
  static const int SER_12_CTRL_Y = 21;
  static const int SER_GLOBAL_CTRL_X = 300;
  static const int SER_GLOBAL_CTRL_Y = 21;
  static const int SER_34_CTRL_X = 321;
  static const int SER_34_CTRL_Y = 21;
  static const int PATH_CTRL_X = 365;
  static const int PATH_CTRL_Y = 42;
