// Frames for the tests: each logs what it handles, by name, into one shared log.
#pragma once

#include "zolt/kival/EventDispatcherStandard.h"
#include "zolt/kival/Frame.h"
#include "zolt/kival/View.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/task/RunLoopManager.h"

#include <functional>
#include <string>
#include <vector>

namespace zolt
{
namespace kival
{
namespace test
{

typedef std::vector<std::string> Log;

class LogFrame : public Frame
{
public:
	LogFrame(const char* name_0, Log& log, float x, float y, float w, float h)
	: Frame(name_0), _log(log), _d(*this)
	{
		set_origin(kiva::Point(x, y));
		set_bounds(kiva::Size(w, h));
	}

	// Binds a handler logging "<name>:<tag>" for each kind asked, then adds the dispatcher.
	void bind_press(int pass, bool block_flag = false)
	{
		// Kept per frame, not per pass: binding a second pass overwrites the flag for the first as
		// well.
		_block_press = block_flag;
		_d._mouse.bind_mouse_button_pressed(pass, 1, 1, &LogFrame::on_press);
	}
	void bind_move(int pass) { _d._mouse.bind_mouse_moved(pass, &LogFrame::on_move); }
	void bind_key(int pass, bool block_flag = false)
	{
		_block_key = block_flag;
		_d._keyboard.bind_key_pressed(pass, &LogFrame::on_key);
	}
	void bind_chars(int pass) { _d._keyboard.bind_character_typed(pass, &LogFrame::on_chars); }
	void bind_catch_focus() { _d._keyboard.bind_keyboard_catch_focus(&LogFrame::on_catch_focus); }
	void bind_cursor() { _d._mouse.bind_mouse_cursor(&LogFrame::on_cursor); }
	void bind_lost() { _d._user_input.bind_user_input_lost(&LogFrame::on_lost); }
	// Left to the caller, so that several kinds can be bound before the dispatcher is added.
	void done() { add(_d); }

	// These four are overrides, not bound handlers: they log without any bind call and carry no
	// pass number.
	void mouse_entered(Event&) override { _log.push_back(std::string(get_name()) + ":enter"); }
	void mouse_exited(Event&) override { _log.push_back(std::string(get_name()) + ":exit"); }
	void mouse_target_lost(const Event&) override { _log.push_back(std::string(get_name()) + ":capture_lost"); }
	void keyboard_focus_lost(const Event&) override { _log.push_back(std::string(get_name()) + ":focus_lost"); }

	// Optional hooks, run after the entry is logged and before the event is blocked, so a hook
	// finds its own event already in the log.
	std::function<void(Event&)> _on_press;
	std::function<void(Event&)> _on_move;
	std::function<void(Event&)> _on_key;
	// Set by moves and presses alike; the later one wins.
	kiva::Point _last_location;

private:
	void note(const char* tag, Event& e)
	{
		// A press in pass 1 on frame "a" gives "a:press1".
		_log.push_back(std::string(get_name()) + ":" + tag + std::to_string(int(e.pass)));
	}
	void on_press(Event& e)
	{
		note("press", e);
		_last_location = e.mouse.location;
		if (_on_press) { _on_press(e); }
		if (_block_press) { e.block(); }
	}
	void on_move(Event& e)
	{
		note("move", e);
		_last_location = e.mouse.location;
		if (_on_move) { _on_move(e); }
	}
	void on_key(Event& e)
	{
		note("key", e);
		if (_on_key) { _on_key(e); }
		if (_block_key) { e.block(); }
	}
	// Logs the typed text in place of the pass, as in "a:chars:x".
	void on_chars(Event& e) { _log.push_back(std::string(get_name()) + ":chars:" + e.characters); }
	void on_catch_focus(Event& e)
	{
		note("catch", e);
		// Answers the offer by taking the focus, so a frame with this binding does not turn it
		// down.
		acquire_keyboard_focus();
	}
	void on_cursor(Event& e)
	{
		note("cursor", e);
		// Blocks without a flag, unlike presses and keys.
		e.block();
	}
	void on_lost(Event& e) { note("lost", e); }

	// Owned by the test and has to outlive the frame. Frames that share it show the order in which
	// they handled events.
	Log& _log;
	EventDispatcherStandard<LogFrame> _d;
	bool _block_press = false;
	bool _block_key = false;
};

// The main run loop current on this thread, for views and their postponed requests.
class MainLoopFixture
{
public:
	// The loop is current just for the life of this object, so declare it before the views that
	// need it.
	MainLoopFixture() { task::RunLoopManager::use_instance().push_current(task::RunLoopGui::use_instance()); }
	~MainLoopFixture() { task::RunLoopManager::use_instance().pop_current(task::RunLoopGui::use_instance()); }
	// Serves every request posted so far.
	void pump() { task::RunLoopGui::use_instance().req_process(); }
};

}  // namespace test
}  // namespace kival
}  // namespace zolt
