// The declarations that the revisions of ControlInterface share, included inside the class by
// each revision's direzi/ControlInterface.h; the revision declares its highlight operations.
// No include guard: it is a piece of a class body.
public:
  class TopLayerPicture {
  public:
    Picture _pic;
    bool _empty_flag = true;
  };

  ControlInterface() = default;
  ControlInterface(const Coord2D& rel_pos, EventListenerInterface* listener_ptr, double val, const Coord2D& size);
  ControlInterface(const ControlInterface&) = delete;
  ControlInterface& operator=(const ControlInterface&) = delete;
  ~ControlInterface() override = default;

  // The base box test at the window point minus the absolute position.
  bool check_point(const Coord2D& pos) const override;
  virtual void refresh_display();
  virtual void stop_user_action() {}
  // True while the control still moves by itself in the gesture of its last press (a pot
  // settling on its timer after the release).
  virtual bool is_settling() const { return false; }
  int send_message(MessageInterface& msg) override;
  virtual void do_activate(bool) {}
  virtual void do_enable(bool) {}
  virtual int invalidate(Invalidate& msg);
  virtual int redraw_begin(RedrawBegin&) { return 0; }
  virtual int redraw(Redraw&) { return 0; }
  virtual int redraw_end(RedrawEnd&) { return 0; }
  virtual int mouse_capture(MouseCapture& msg);
  virtual int mouse_release(MouseRelease& msg);
  virtual int mouse_capture_lost(MouseCaptureLost&) { return 0; }
  virtual int mouse_move(MouseMove&) { return 0; }
  virtual int mouse_click(MouseClick&) { return 0; }
  virtual int set_timer(SetTimer& msg);
  virtual int clear_timer(ClearTimer& msg);
  virtual int notify(Notify&) { return 0; }
  virtual int key_pressed(KeyPressed&) { return 0; }
  virtual int text_input_finished(TextInputFinished&) { return 0; }
  virtual int show_object(ShowObject&) { return 0; }
  virtual int disconnecting(Disconnecting&) { return 0; }
  virtual int mouse_direct_capture(MouseDirectCapture& msg);
  virtual int mouse_direct_release(MouseDirectRelease& msg);
  virtual int mouse_direct_move(MouseDirectMove&) { return 0; }
  virtual int mouse_wheel_move(MouseWheelMove&) { return 0; }
  // Invalidates the hit box at the absolute position when shown; 0 when hidden.
  virtual int invalidate_all();

  double get_val() const { return _val; }
  bool set_val_user(double val, int priority);
  bool set_val_auto(double val, int priority);
  bool reset_to_neutral(int priority) { return set_val_user(_neutral_val, priority); }
  void set_neutral_val(double val) { _neutral_val = val; }
  double get_neutral_val() const { return _neutral_val; }
  bool reserve_val(int priority);
  void release_val(int priority);
  void need_auto_update(bool flag) { _auto_update_flag = flag; }

  void set_listener(EventListenerInterface* listener_ptr);
  void push_back_listener(EventListenerInterface* listener_ptr);
  void push_back_listener_unique(EventListenerInterface* listener_ptr);
  void remove_listener(EventListenerInterface* listener_ptr);
  EventListenerInterface* get_listener() const;
  EventListenerInterface* get_listener(int index) const;
  int get_nbr_listeners() const { return int(_listener_arr.size()); }

  void activate();
  void deactivate();
  bool is_activated() const { return _activated_flag; }
  void enable();
  void disable();
  bool is_enable() const { return _enabled_flag; }
  bool is_shown() const { return _shown_flag; }
  void send_custom_event(long id, void* data_ptr);

  const Coord2D& get_rel_coord() const { return _rel_pos; }
  void set_rel_coord(const Coord2D& pos);
  const Coord2D& get_coord() const { return _abs_pos; }
  void refresh_coord(const Coord2D& pos) { _abs_pos = pos; }
  // For the control group's own use.
  void set_group(CtrlGroupItem& group) { _group_ptr = &group; }
  CtrlGroupItem* get_group() const { return _group_ptr; }
  void remove_from_group() { _group_ptr = nullptr; }

  void enable_top_layer(bool flag) { _top_layer_flag = flag; }
  bool is_top_layer_enabled() const { return _top_layer_flag; }
  void set_top_layer_offset(int x, int y) {
    _top_layer_ofs_x = x;
    _top_layer_ofs_y = y;
  }
  void set_top_layer_nbr_pic(int nbr);
  int get_top_layer_nbr_pic() const { return int(_top_layer_arr.size()); }
  // The top-layer picture at an index; null outside the pictures or where none was set.
  const Picture* use_top_layer_pic(int index) const {
    if (index < 0 || index >= get_top_layer_nbr_pic() || _top_layer_arr[std::size_t(index)]._empty_flag) return nullptr;
    return &_top_layer_arr[std::size_t(index)]._pic;
  }
  void set_top_layer_pic(int index, const Picture& pic);
  void set_cur_top_layer_pic(int index);
  int get_cur_top_layer_pic() const { return _cur_top_layer; }
  // Widgets call it from their redraw: the top-layer point (offset + (x, y)) lands on the
  // control's origin. Draws nothing while the current index is outside the list.
  int redraw_top_layer(Redraw& msg, int x, int y);
  // Debugging aid: the hit box outlined, alternately green and red.
  void draw_bounding_rect(Redraw& msg);

protected:
  // The result of the group's send_message, or -1 without a group.
  int forward_to_group(MessageInterface& msg);

private:
  // Sets the busy flag for its life and restores the saved value afterwards.
  class BusyScope {
  public:
    explicit BusyScope(bool& flag) : _flag(flag), _saved(flag) { _flag = true; }
    ~BusyScope() { _flag = _saved; }

  private:
    bool& _flag;
    bool _saved;
  };

  int dispatch(MessageInterface& msg);
  // Calls fnc on every listener in order, with the busy flag set.
  template <class F>
  void for_each_listener(F fnc);
  template <class F>
  bool change_val(double val, int priority, F first_pass);
  void check_not_busy(const char* fnc_name_0) const;

  double _val = 0;
  double _neutral_val = 0.5;
  Coord2D _abs_pos;
  Coord2D _rel_pos;
  bool _enabled_flag = true;
  bool _activated_flag = false;
  HighlightInfo _highlight;
  CtrlGroupItem* _group_ptr = nullptr;
  std::vector<EventListenerInterface*> _listener_arr;
  bool _shown_flag = false;
  bool _auto_update_flag = true;
  bool _busy_flag = false;
  bool _top_layer_flag = false;
  std::vector<TopLayerPicture> _top_layer_arr;
  int _cur_top_layer = -1;
  int _top_layer_ofs_x = 0;
  int _top_layer_ofs_y = 0;
  bool _outline_phase_flag = true;
