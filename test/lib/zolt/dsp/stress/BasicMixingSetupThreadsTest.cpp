// Hosts may open plug-in instances on several threads at once: the first calls of the kernel
// tables' set-up race, and every caller must find both tables complete when its call returns.

#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingAlign.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

TEST(ZoltDspBasicMixingSetupThreads, ConcurrentFirstCallsFindCompleteTables)
{
	const int nbr_thr = 8;
	std::atomic<int> waiting(nbr_thr);
	std::atomic<int> nbr_ok(0);
	std::vector<std::thread> threads;
	for (int t = 0; t < nbr_thr; ++t)
	{
		threads.emplace_back([&, t]() {
			waiting.fetch_sub(1);
			while (waiting.load() > 0)
			{
				std::this_thread::yield();
			}
			switch (t % 4)
			{
			case 0:  zolt::dsp::BasicMixingAlign::setup(); break;
			case 1:  zolt::dsp::BasicMixing::setup(); break;
			case 2:  zolt::dsp::BasicMixingAlign::is_ready(); break;
			default: zolt::dsp::BasicMixingAlign::use_instance(); break;
			}
			zolt::dsp::BasicMixing::setup();
			alignas(16) float buf [16];
			alignas(16) float src [16];
			for (int k = 0; k < 16; ++k)
			{
				src [k] = float(k + t);
			}
			if (t % 4 == 1)
			{
				zolt::dsp::BasicMixing::copy_1_1_v(buf, src, 16, 2.0f);
			}
			else
			{
				zolt::dsp::BasicMixingAlign::copy_1_1_v(buf, src, 16, 2.0f);
			}
			bool ok = zolt::dsp::BasicMixingAlign::is_ready() && zolt::dsp::BasicMixing::is_ready();
			for (int k = 0; k < 16; ++k)
			{
				ok = ok && buf [k] == 2.0f * src [k];
			}
			nbr_ok.fetch_add(ok ? 1 : 0);
		});
	}
	for (std::thread& th : threads)
	{
		th.join();
	}
	EXPECT_EQ(nbr_ok.load(), nbr_thr);
}

}  // namespace
