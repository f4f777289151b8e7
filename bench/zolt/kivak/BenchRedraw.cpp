// A full redraw of an 800 x 600 window on Mesa's llvmpipe, against a frame of 16.7 ms: a scene of
// a white back, 40 translucent rectangles, 12 nine-piece pictures and a clip layer, the whole
// view invalidated before each frame, drawn and presented into the window by the video thread.
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/VideoThreadImpl.h"
#include "zolt/kival/View.h"
#include "zolt/kival/Window.h"
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/LayerClip.h"
#include "zolt/kivak/RectFilled.h"
#include "zolt/kivak/SprungBitmap.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/kivak/View.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/task/RunLoopManager.h"

#include "platform/corevideo/CoreVideo.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using namespace zolt::kivak;
namespace kv = zolt::kiva;

constexpr float _width = 800;
constexpr float _height = 600;

// Builds the scene back to front. The pictures take a bare pointer to the pixels of pic, which the
// caller keeps alive until the view has been cleared.
void build_scene(Layer& root, const std::vector<uint32_t>& pic)
{
	RectFilled* const back_ptr = new RectFilled;
	root.push_back(*back_ptr);
	back_ptr->size = kv::Size(_width, _height);
	back_ptr->color = zolt::kival::Color(1.f, 1.f, 1.f, 1.f);
	back_ptr->set_destroyable();
	// Eight columns by five rows, 100 apart and 90 wide: i = 13 lands in column 5, row 1, at (500,
	// 100).
	for (int i = 0; i < 40; ++i)
	{
		RectFilled* const r_ptr = new RectFilled;
		root.push_back(*r_ptr);
		r_ptr->origin = kv::Point(float((i % 8) * 100), float((i / 8) * 100));
		r_ptr->size = kv::Size(90, 90);
		// The moduli 3, 5 and 7 repeat together only after 105 steps, so all 40 colours differ.
		r_ptr->color = zolt::kival::Color(1.f, float(i % 3) / 2, float(i % 5) / 4, float(i % 7) / 6);
		r_ptr->opacity.assign(0.5f);
		r_ptr->set_destroyable();
	}
	for (int i = 0; i < 12; ++i)
	{
		SprungBitmap* const b_ptr = new SprungBitmap;
		root.push_back(*b_ptr);
		b_ptr->origin = kv::Point(float((i % 4) * 200 + 10), float((i / 4) * 150 + 20));
		b_ptr->size = kv::Size(180, 60);
		// A 4 x 4 centre at (4, 4) cuts the 12 x 12 picture into three bands of 4 pixels each way,
		// hence nine pieces.
		b_ptr->center_rect.origin = kv::Point(4, 4);
		b_ptr->center_rect.size = kv::Size(4, 4);
		b_ptr->bitmap.width = 12;
		b_ptr->bitmap.height = 12;
		b_ptr->bitmap.data = pic.data();
		// Signalled once, after width, height and data are all set.
		b_ptr->bitmap.signal();
		b_ptr->set_destroyable();
	}
	LayerClip* const clip_ptr = new LayerClip;
	root.push_back(*clip_ptr);
	clip_ptr->origin = kv::Point(100, 450);
	clip_ptr->clip_size = kv::Size(600, 120);
	RectFilled* const inner_ptr = new RectFilled;
	clip_ptr->push_back(*inner_ptr);
	// The inner rectangle overhangs the 600 x 120 clip on all four sides (it spans -50 to 650 and
	// -50 to 250), so the clip really cuts.
	inner_ptr->origin = kv::Point(-50, -50);
	inner_ptr->size = kv::Size(700, 300);
	inner_ptr->color = zolt::kival::Color(1.f, 0.f, 0.f, 1.f);
	inner_ptr->opacity.assign(0.75f);
	inner_ptr->set_destroyable();
	clip_ptr->set_destroyable();
}

void BM_FullRedraw800x600(benchmark::State& state)
{
	zolt::task::RunLoopManager::use_instance().push_current(zolt::task::RunLoopGui::use_instance());
	// The master and the animator join the clock before the video thread starts, so nothing
	// waits for a tick.
	TransactionMaster::use_instance();
	Animator::use_instance().init();
	zolt_cv_set_step_mode(true);
	zolt::kival::VideoThread& vt = zolt::kival::VideoThread::use_instance();
	vt.run();
	{
		// The block around these objects ends the window, the view and the pixels before the video
		// thread is stopped.
		std::unique_ptr<zolt::kival::Window> window_uptr(zolt::kival::Window::create_no_decoration_window("redraw"));
		window_uptr->set_bounds(kv::Size(_width, _height));
		window_uptr->show();
		zolt::kival::View kview(*window_uptr);
		kview.set_bounds(kv::Size(_width, _height));
		View& view = View::create(kview);
		view.run();
		// 144 is 12 x 12, the bitmap size set in build_scene; the two must change together.
		std::vector<uint32_t> pic(144, 0xFF808080u);
		build_scene(view.use_root(), pic);
		view.post_process();
		zolt::task::RunLoopGui::use_instance().req_process();
		// These steps run before the counters are read, which keeps the setup frames out of the
		// results.
		vt.use_impl().step();
		vt.use_impl().step();
		long draws = kview.use_gl().get_nbr_draws();
		const long quads = kview.use_gl().get_engine()->get_counters().quads;
		for (auto _ : state)
		{
			view.request_invalidate_all();
			vt.use_impl().step();
		}
		// From here draws is the number drawn since the first reading; the quads are divided by
		// it, not by the iteration count.
		draws = kview.use_gl().get_nbr_draws() - draws;
		state.counters ["frames_drawn"] = double(draws);
		state.counters ["quads_per_frame"] = double(kview.use_gl().get_engine()->get_counters().quads - quads) / double(draws);
		// The clear waits for the video thread: frames run here meanwhile.
		std::atomic<bool> done { false };
		// The clear needs its own thread because this one has to keep stepping: called here, it
		// would wait for frames that nobody asks for.
		std::thread clearer([&] {
			view.clear();
			done = true;
		});
		while (!done)
		{
			vt.use_impl().step();
		}
		clearer.join();
		View::release(view);
		vt.use_impl().step();
		vt.deactivate(kview);
	}
	Animator::use_instance().restore();
	// The thread stops before step mode is switched off, as step mode was switched on before it
	// ran.
	vt.stop();
	zolt_cv_set_step_mode(false);
	zolt::task::RunLoopManager::use_instance().pop_current(zolt::task::RunLoopGui::use_instance());
}
// Real time, because the drawing happens on the video thread, whose work this thread's CPU time
// would miss.
BENCHMARK(BM_FullRedraw800x600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
