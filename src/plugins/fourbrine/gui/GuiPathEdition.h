// Inside class GuiPath (no include guard), in a public part: the first edition's layout of the
// path pane. Another edition gives its own file of this name (and its build, GuiPathBuild.cpp).
  static const int SER_12_CTRL_X = 286;
  static const int SER_12_CTRL_Y = 25;
  static const int SER_GLOBAL_CTRL_X = 286;
  static const int SER_GLOBAL_CTRL_Y = 37;
  static const int SER_34_CTRL_X = 286;
  static const int SER_34_CTRL_Y = 49;
  static const int PATH_CTRL_X = 245;
  static const int PATH_CTRL_Y = 42;
