// A window with a bundle view drawn frame by frame on Mesa: a white rectangle, a nine-piece
// picture, a text field in DejaVu Sans and a clip layer whose content fades in over one second.
// Window shots at chosen frames are compared with golden/ (written again with
// ZOLT_KIVA_GOLDEN_WRITE=1); only the fading part is redrawn while it fades, nothing after.
#include "zolt/kiva/widget/BundleView.h"
#include "zolt/kival/Clock.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/View.h"
#include "zolt/kival/Window.h"
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/LayerClip.h"
#include "zolt/kivak/RectFilled.h"
#include "zolt/kivak/SprungBitmap.h"
#include "zolt/kivak/TextField.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/kivak/View.h"

#include "../../kival/TestFrames.h"
#include "../../kival/TextFixture.h"
#include "../../kival/opengl/GoldenImage.h"

#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/corevideo/CoreVideo.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace zolt::kivak;
namespace kv = zolt::kiva;

namespace
{

constexpr int _width = 160;
constexpr int _height = 120;
// Mesa's rasterisation and glyph filtering may move an edge by a shade between versions.
constexpr int _tolerance = 8;

float linear(float x)
{
	return x;
}

// Registers the video thread for fonts when it joins the clock, as the application does.
class VideoThreadFonts : public zolt::kival::ClockListener
{
public:
	void init(double /*time*/) override
	{
		zolt::kival::FontManager::use_instance().register_video_thread();
		zolt::kival::FTLibrary::use_instance().register_video_thread();
	}
	void tick(double /*time*/) override {}
};

class SceneShot : public zolt::kival::test::TextTest
{
protected:
	SceneShot()
	{
		zolt_cv_set_step_mode(true);
		_vt.run();
		// The master joins the clock first, as at the video thread's start-up.
		with_frames([this] {
			TransactionMaster::use_instance();
			Animator::use_instance().init();
			zolt::kival::Clock::use_instance().add(_fonts, 0);
		});
	}
	~SceneShot() override
	{
		with_frames([this] {
			Animator::use_instance().restore();
			zolt::kival::Clock::use_instance().remove(_fonts);
		});
		_vt.stop();
		_main.pump();
		zolt_cv_set_step_mode(false);
	}
	void frame()
	{
		_vt.request_vbr();
		_vt.wait_vbr();
	}
	// Runs what waits for the video thread on a thread of its own while frames go on here.
	void with_frames(const std::function<void()>& fn)
	{
		std::atomic<bool> done { false };
		std::thread waiter([&] {
			fn();
			done = true;
		});
		while (!done)
		{
			frame();
		}
		waiter.join();
	}
	// The window's pixels, 0xRRGGBB, rows top down.
	std::vector<uint32_t> shot(zolt::kival::Window& window)
	{
		const std::string path = zolt::test::make_temp_dir("scene") + "/w.png";
		std::string err;
		std::vector<uint32_t> px;
		int w = 0;
		int h = 0;
		EXPECT_TRUE(platform::carbon::write_png(window.get_system_window(), path, err)) << err;
		EXPECT_TRUE(platform::cocoa::read_png(path, px, w, h, err)) << err;
		EXPECT_EQ(w, _width);
		EXPECT_EQ(h, _height);
		for (uint32_t& p : px)
		{
			p &= 0xFFFFFFu;
		}
		return px;
	}

	zolt::kival::test::MainLoopFixture _main;
	VideoThreadFonts _fonts;
	zolt::kival::VideoThread& _vt = zolt::kival::VideoThread::use_instance();
};

TEST_F(SceneShot, FramesMatchTheGoldenShotsAndOnlyTheFadeIsRedrawn)
{
	std::unique_ptr<zolt::kival::Window> window_uptr(zolt::kival::Window::create_no_decoration_window("scene"));
	zolt::kival::Window& window = *window_uptr;
	window.set_bounds(kv::Size(_width, _height));
	window.show();
	{
		zolt::kiva::BundleView bv(window);
		bv.use_view().set_bounds(kv::Size(_width, _height));
		bv.run();
		PrimitiveContainer& workspace = *bv.get_slot_layer(zolt::kiva::BundleView::Plane_WORKSPACE);

		RectFilled* const back_ptr = new RectFilled;
		workspace.push_back(*back_ptr);
		back_ptr->size = kv::Size(_width, _height);
		back_ptr->color = zolt::kival::Color(1.f, 1.f, 1.f, 1.f);

		// 12 x 12: a dark grey border of 4 pixels around a red middle.
		std::vector<uint32_t> bmp(144);
		for (unsigned long y = 0; y < 12; ++y)
		{
			for (unsigned long x = 0; x < 12; ++x)
			{
				const bool middle = x >= 4 && x < 8 && y >= 4 && y < 8;
				bmp [y * 12 + x] = middle ? 0xFFFF0000u : 0xFF404040u;
			}
		}
		SprungBitmap* const nine_ptr = new SprungBitmap;
		workspace.push_back(*nine_ptr);
		nine_ptr->origin = kv::Point(10, 10);
		nine_ptr->size = kv::Size(60, 40);
		nine_ptr->center_rect.origin = kv::Point(4, 4);
		nine_ptr->center_rect.size = kv::Size(4, 4);
		nine_ptr->bitmap.width = 12;
		nine_ptr->bitmap.height = 12;
		nine_ptr->bitmap.data = bmp.data();
		nine_ptr->bitmap.signal();

		zolt::kival::Scripture text;
		fill(text, "Install folder");
		TextField* const field_ptr = new TextField;
		workspace.push_back(*field_ptr);
		field_ptr->origin = kv::Point(10, 70);
		field_ptr->size = kv::Size(140, 20);
		field_ptr->text.assign(text);

		LayerClip* const clip_ptr = new LayerClip;
		workspace.push_back(*clip_ptr);
		clip_ptr->origin = kv::Point(80, 10);
		clip_ptr->clip_size = kv::Size(70, 40);
		RectFilled* const fade_ptr = new RectFilled;
		clip_ptr->push_back(*fade_ptr);
		fade_ptr->origin = kv::Point(-10, -10);
		fade_ptr->size = kv::Size(100, 100);
		fade_ptr->color = zolt::kival::Color(1.f, 0.f, 0.f, 1.f);  // blue
		fade_ptr->opacity.assign(0.f);
		for (Primitive* p : { (Primitive*)back_ptr, (Primitive*)nine_ptr, (Primitive*)field_ptr, (Primitive*)clip_ptr,
		                      (Primitive*)fade_ptr })
		{
			p->set_destroyable();
		}
		bv.use_layer_view().post_process();
		_main.pump();
		frame();
		frame();
		zolt::kival::test::check_golden_pixels(shot(window), _width, _height, std::string(ZOLT_KIVA_GOLDEN_DIR) + "/scene_start.png",
		                    "ZOLT_KIVA_GOLDEN_WRITE", _tolerance);

		// The fade: 0 to 1 in one second, 60 frames.
		fade_ptr->opacity.push(1.f, 1.0, &linear);
		bv.use_layer_view().post_process();
		const zolt::kival::OpenGLEngine& engine = *bv.use_view().use_gl().get_engine();
		const double start = Animator::use_instance().get_time();
		int done = 0;
		for (int n : { 15, 30, 60 })
		{
			long quads_before = engine.get_counters().quads;
			long frames_before = bv.use_view().use_gl().get_nbr_draws();
			const int steps = n - done;
			for (; done < n; ++done)
			{
				frame();
			}
			const double t = Animator::use_instance().get_time() - start;
			EXPECT_NEAR(t, n / 60.0, 1.5 / 60) << n;
			const std::vector<uint32_t> px = shot(window);
			// Blue over white: red and green fall as the blue comes in.
			const int red = int((px [size_t(30 * _width + 110)] >> 16) & 0xFF);
			const float alpha = 1.f - red / 255.f;
			EXPECT_NEAR(alpha, std::min(1.0, t), 2.5 / 255) << "frame " << n;
			EXPECT_EQ(px [size_t(30 * _width + 110)] & 0xFF, 0xFFu) << n;
			// Each redrawn frame fills the white back and the blue, inside the clip only.
			const long frames = bv.use_view().use_gl().get_nbr_draws() - frames_before;
			EXPECT_GE(frames, steps - 1) << n;
			EXPECT_EQ(engine.get_counters().quads - quads_before, 2 * frames) << n;
			if (n != 60)
			{
				zolt::kival::test::check_golden_pixels(px, _width, _height, std::string(ZOLT_KIVA_GOLDEN_DIR) + "/scene_f" + std::to_string(n) + ".png",
				                    "ZOLT_KIVA_GOLDEN_WRITE", _tolerance);
			}
		}
		// Faded in: nothing more is drawn.
		frame();
		frame();
		const long frames_after = bv.use_view().use_gl().get_nbr_draws();
		const long quads_after = engine.get_counters().quads;
		for (int i = 0; i < 5; ++i)
		{
			frame();
		}
		EXPECT_EQ(bv.use_view().use_gl().get_nbr_draws(), frames_after);
		EXPECT_EQ(engine.get_counters().quads, quads_after);
		zolt::kival::test::check_golden_pixels(shot(window), _width, _height, std::string(ZOLT_KIVA_GOLDEN_DIR) + "/scene_end.png",
		                    "ZOLT_KIVA_GOLDEN_WRITE", _tolerance);
		with_frames([&bv] { bv.stop(); });
	}
	frame();
}

}  // namespace
