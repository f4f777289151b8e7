// The declarations that the revisions of WindowCocoa share, included inside the class by each
// revision's direzi/direzi_mac/WindowCocoa.h. No include guard: it is a piece of a class body.
public:
  explicit WindowCocoa(Coord2D size);
  // An open window is closed first: no host view keeps a plug-in view whose window is gone.
  ~WindowCocoa() override;
  WindowCocoa(const WindowCocoa&) = delete;
  WindowCocoa& operator=(const WindowCocoa&) = delete;

  int send_message(MessageInterface& msg) override;
  int do_open(void* parent_ptr) override;
  // Takes the view out of its parent and lets it go; timers still running keep it alive and
  // keep passing their ticks to the window.
  void do_close() override;
  void resize() override;

  NSView* ns_view() const { return _view; }
  MPTaskID get_creating_task() const { return _task_id; }
  const CursorManager& use_cursor_manager() const { return _cursor_mgr; }

  void draw_rect(CGRect rect);
  void timer_fired(NSTimer* timer);
  void mouse_down(NSEvent* event);
  void right_mouse_down(NSEvent* event);
  void mouse_up(NSEvent* event);
  void right_mouse_up(NSEvent* event) { mouse_up(event); }
  void mouse_moved(NSEvent* event);
  void mouse_dragged(NSEvent* event) { mouse_moved(event); }
  void right_mouse_dragged(NSEvent* event) { mouse_moved(event); }
  void scroll_wheel(NSEvent* event);

  int invalidate(const Invalidate& msg) const;
  int set_timer(const SetTimer& msg);
  int clear_timer(const ClearTimer& msg);
  int mouse_capture(const MouseCapture& msg);
  int mouse_release(const MouseRelease& msg);
  int text_input_request(const TextInputRequest& msg);
  int text_input_stop(const TextInputStop& msg);
  int menu_request(const MenuRequest& msg);
  void prepare_mouse_message(Coord2D& pos, MessageHandlerInterface*& receiver_ptr);

  static CGPoint to_point(const Coord2D& pos);
  static Coord2D to_coord(const CGPoint& pt);
  CGPoint win_to_view(const CGPoint& pt) const;
  CGPoint win_to_screen_bl(const CGPoint& pt) const;
  CGPoint view_to_screen_bl(const CGPoint& pt) const;
  CGPoint screen_bl_to_view(const CGPoint& pt) const;
  static CGPoint screen_tl_to_bl(const CGPoint& pt);
  static CGPoint screen_bl_to_tl(const CGPoint& pt);

private:
  // The message position of an event (view coordinates), and the cursor manager told where
  // the mouse is.
  Coord2D read_position(NSEvent* event);
  // The revision's parts of the event handling: what it keeps of the event's window location,
  // and the state of a primary-button press with the given modifier flags.
  void note_mouse_location(const CGPoint& win_pt);
  static MouseMessage::MouseState primary_press_state(NSUInteger flags);
  // The 256 x 256 drawing buffer, made when the window first opens (an instance whose editor
  // never opens holds none) and kept to the window's end.
  void make_rd_buf();
  // A repeating NSTimer for the message's target; -1 when none is made.
  int start_timer(const SetTimer& msg);

  CursorPlatformCG _cursor_platform;  // before the manager, which uses it to its end
  CursorManager _cursor_mgr{_cursor_platform};
  typedef std::map<NSTimer*, int> TimerMap;
  TimerMap _timer_map;
  direzi::MapNodeSpares<TimerMap> _timer_spares;  // so that starting a timer allocates nothing
  NSView* _view = nullptr;
  MPTaskID _task_id;
  RenderingBufferCocoa* _rd_buf_ptr = nullptr;
  TextLineEditorCocoa* _tle_ptr = nullptr;
  MenuCocoa* _menu_ptr = nullptr;
