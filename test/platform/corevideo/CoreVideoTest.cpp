#include "platform/corevideo/CoreVideo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{

struct Recorder
{
	std::atomic<int> nbr { 0 };
	std::atomic<int64_t> last_video_time { -1 };
	std::atomic<bool> monotonic { true };
	CVReturn answer = kCVReturnSuccess;
};

CVReturn record(CVDisplayLinkRef, const CVTimeStamp*, const CVTimeStamp* out, CVOptionFlags, CVOptionFlags*, void* ctx)
{
	Recorder& r = *static_cast<Recorder*>(ctx);
	if (out->videoTime <= r.last_video_time.load())
	{
		r.monotonic = false;
	}
	r.last_video_time = out->videoTime;
	++r.nbr;
	return r.answer;
}

TEST(CoreVideoTest, StepModeRunsFramesAtChosenTimesAndAnswersTheirResult)
{
	zolt_cv_set_step_mode(true);
	CVDisplayLinkRef link = nullptr;
	ASSERT_EQ(CVDisplayLinkCreateWithCGDisplay(CGMainDisplayID(), &link), kCVReturnSuccess);
	Recorder r;
	CVDisplayLinkSetOutputCallback(link, &record, &r);
	EXPECT_EQ(zolt_cv_display_link_step(link, 1.0), kCVReturnDisplayLinkNotRunning);
	ASSERT_EQ(CVDisplayLinkStart(link), kCVReturnSuccess);
	EXPECT_EQ(CVDisplayLinkStart(link), kCVReturnDisplayLinkAlreadyRunning);
	EXPECT_TRUE(zolt_cv_is_step_mode(link));
	EXPECT_EQ(zolt_cv_display_link_step(link, 2.5), kCVReturnSuccess);
	EXPECT_EQ(r.nbr.load(), 1);
	EXPECT_DOUBLE_EQ(zolt_cv_last_time(link), 2.5);
	r.answer = kCVReturnError;
	EXPECT_EQ(zolt_cv_display_link_step(link, 3.0), kCVReturnError);
	std::this_thread::sleep_for(std::chrono::milliseconds(30));
	EXPECT_EQ(r.nbr.load(), 2);  // no frame unless asked
	CVDisplayLinkStop(link);
	EXPECT_FALSE(CVDisplayLinkIsRunning(link));
	CVDisplayLinkRelease(link);
	zolt_cv_set_step_mode(false);
}

TEST(CoreVideoTest, FreeRunningLinkCallsAboutSixtyTimesASecond)
{
	CVDisplayLinkRef link = nullptr;
	CVDisplayLinkCreateWithCGDisplay(CGMainDisplayID(), &link);
	Recorder r;
	CVDisplayLinkSetOutputCallback(link, &record, &r);
	CVDisplayLinkStart(link);
	EXPECT_FALSE(zolt_cv_is_step_mode(link));
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	CVDisplayLinkStop(link);
	const int n = r.nbr.load();
	EXPECT_GE(n, 3);
	EXPECT_LE(n, 14);
	EXPECT_TRUE(r.monotonic.load());
	std::this_thread::sleep_for(std::chrono::milliseconds(40));
	EXPECT_EQ(r.nbr.load(), n);  // stopped: joined, no more calls
	CVDisplayLinkRelease(link);
}

}  // namespace
