// The frame walk: a mouse move and a press sent through a tree of 1,000 frames, where only a
// few frames handle them, so the type counters prune most subtrees.
#include "zolt/kival/EventDispatcherStandard.h"
#include "zolt/kival/Frame.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/VideoThreadImpl.h"
#include "zolt/kival/View.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/task/RunLoopManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace zolt::kival;

namespace
{

class Handler : public Frame
{
public:
	Handler() : Frame("handler"), _d(*this)
	{
		_d._mouse.bind_mouse_button_pressed(1, 1, 1, &Handler::press);
		_d._mouse.bind_mouse_moved(1, &Handler::move);
		add(_d);
	}
	void press(Event&) { ++_nbr; }
	void move(Event&) { ++_nbr; }
	long _nbr = 0;

private:
	EventDispatcherStandard<Handler> _d;
};

// 10 groups of 10 rows, each row 8 plain frames and one handler: 1,010 frames under the root.
struct Tree
{
	Tree()
	{
		for (int g = 0; g < 10; ++g)
		{
			auto group = std::make_unique<Frame>("group");
			group->set_origin(zolt::kiva::Point(0, float(g * 100)));
			group->set_bounds(zolt::kiva::Size(1000, 100));
			for (int r = 0; r < 10; ++r)
			{
				auto row = std::make_unique<Frame>("row");
				row->set_origin(zolt::kiva::Point(0, float(r * 10)));
				row->set_bounds(zolt::kiva::Size(1000, 10));
				for (int c = 0; c < 8; ++c)
				{
					auto leaf = std::make_unique<Frame>("leaf");
					leaf->set_origin(zolt::kiva::Point(float(c * 100), 0));
					leaf->set_bounds(zolt::kiva::Size(100, 10));
					row->insert_top(*leaf);
					frames.push_back(std::move(leaf));
				}
				auto h = std::make_unique<Handler>();
				h->set_origin(zolt::kiva::Point(900, 0));
				h->set_bounds(zolt::kiva::Size(100, 10));
				row->insert_top(*h);
				handlers.push_back(h.get());
				frames.push_back(std::move(h));
				group->insert_top(*row);
				frames.push_back(std::move(row));
			}
			root.insert_top(*group);
			frames.push_back(std::move(group));
		}
	}
	~Tree()
	{
		// Children first, so no frame is deleted while under a parent.
		for (auto it = frames.rbegin(); it != frames.rend(); ++it)
		{
			(*it)->remove_from_parents();
		}
	}

	Frame root { "root" };
	std::vector<std::unique_ptr<Frame>> frames;
	std::vector<Handler*> handlers;
};

void send(Tree& t, Event& e, Event::Type type, float x, float y)
{
	e.reset();
	e.type = type;
	e.pass = Event::Pass_SPATIAL;
	e.mouse.pressed = (type == Event::Type_MOUSE_BUTTON_PRESSED);
	e.mouse.button = 1;
	e.mouse.click_count = 1;
	e.mouse.location_view = zolt::kiva::Point(x, y);
	e.mouse.invalidate();
	e.push(t.root);
	t.root.handle_event(e);
	e.pop();
}

void walk(benchmark::State& state, Event::Type type)
{
	Tree t;
	Event e;
	float y = 0;
	for (auto _ : state)
	{
		send(t, e, type, 950, y);
		y = (y >= 995) ? 0 : y + 5;
	}
	state.counters["events/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WalkPress(benchmark::State& state)
{
	walk(state, Event::Type_MOUSE_BUTTON_PRESSED);
}
BENCHMARK(BM_WalkPress);

// A move reaches every child that might see an exit, but subtrees without move handlers are
// still pruned.
void BM_WalkMove(benchmark::State& state)
{
	walk(state, Event::Type_MOUSE_MOVED);
}
BENCHMARK(BM_WalkMove);

// One video frame over four views, without drawing: the step-mode link runs
// the frame on its thread (clock tick, loop run, draw pass) and answers.
void BM_VideoFrameFourViews(benchmark::State& state)
{
	zolt::task::RunLoopManager::use_instance().push_current(zolt::task::RunLoopGui::use_instance());
	zolt_cv_set_step_mode(true);
	VideoThread& vt = VideoThread::use_instance();
	vt.run();
	{
		std::vector<std::unique_ptr<View>> views;
		for (int i = 0; i < 4; ++i)
		{
			views.push_back(std::make_unique<View>());
			views.back()->set_bounds(zolt::kiva::Size(400, 300));
		}
		for (auto _ : state)
		{
			vt.use_impl().step();
		}
		for (auto& v : views)
		{
			vt.deactivate(*v);
		}
	}
	vt.stop();
	zolt_cv_set_step_mode(false);
	zolt::task::RunLoopManager::use_instance().pop_current(zolt::task::RunLoopGui::use_instance());
}
BENCHMARK(BM_VideoFrameFourViews)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
