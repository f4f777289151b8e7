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
	void bind_drag(int pass) { _d._mouse.bind_mouse_dragged(pass, 1, 1, &LogFrame::on_drag); }
	void bind_key_release(int pass) { _d._keyboard.bind_key_released(pass, &LogFrame::on_key_release); }
	void bind_wheel(int pass) { _d._mouse.bind_mouse_wheel_moved(pass, &LogFrame::on_wheel); }
	void bind_release(int pass, int button = 1) { _d._mouse.bind_mouse_button_released(pass, button, 1, &LogFrame::on_release); }
	void bind_press_button(int pass, int button) { _d._mouse.bind_mouse_button_pressed(pass, button, 1, &LogFrame::on_press); }
	void bind_dropped(int pass) { _d._data.bind_data_dropped(pass, &LogFrame::on_dropped); }
	void done() { add(_d); }

	void mouse_entered(Event&) override { _log.push_back(std::string(get_name()) + ":enter"); }
	void mouse_exited(Event&) override { _log.push_back(std::string(get_name()) + ":exit"); }
	void mouse_target_lost(const Event&) override { _log.push_back(std::string(get_name()) + ":capture_lost"); }
	void keyboard_focus_lost(const Event&) override { _log.push_back(std::string(get_name()) + ":focus_lost"); }

	std::function<void(Event&)> _on_press;
	std::function<void(Event&)> _on_move;
	std::function<void(Event&)> _on_key;
	kiva::Point _last_location;
	kiva::Point _last_wheel;
	int _last_button = 0;
	Key _last_key;
	Data _last_data;

private:
	void note(const char* tag, Event& e)
	{
		_last_button = e.mouse.button;
		_last_key = e.key;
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
	void on_chars(Event& e) { _log.push_back(std::string(get_name()) + ":chars:" + e.characters); }
	void on_catch_focus(Event& e)
	{
		note("catch", e);
		acquire_keyboard_focus();
	}
	void on_cursor(Event& e)
	{
		note("cursor", e);
		e.block();
	}
	void on_lost(Event& e) { note("lost", e); }
	void on_wheel(Event& e)
	{
		note("wheel", e);
		_last_wheel = e.mouse.wheel_delta_view;
	}
	void on_release(Event& e) { note("release", e); }
	void on_drag(Event& e)
	{
		note("drag", e);
		_last_location = e.mouse.location;
	}
	void on_key_release(Event& e) { note("key_release", e); }
	void on_dropped(Event& e)
	{
		note("dropped", e);
		_last_data = e.data;
	}

	Log& _log;
	EventDispatcherStandard<LogFrame> _d;
	bool _block_press = false;
	bool _block_key = false;
};

// The main run loop current on this thread, for views and their postponed requests.
class MainLoopFixture
{
public:
	MainLoopFixture() { task::RunLoopManager::use_instance().push_current(task::RunLoopGui::use_instance()); }
	~MainLoopFixture() { task::RunLoopManager::use_instance().pop_current(task::RunLoopGui::use_instance()); }
	// Serves every request posted so far.
	void pump() { task::RunLoopGui::use_instance().req_process(); }
};

}  // namespace test
}  // namespace kival
}  // namespace zolt
