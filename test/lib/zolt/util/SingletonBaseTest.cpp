#include "zolt/util/SingletonBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zolt
{
namespace util
{
namespace
{

class Counted
: public SingletonBase<Counted>
{
public:
	static inline std::atomic<int> _nbr_constructions { 0 };
	Counted()
	{
		++_nbr_constructions;
		// Widen the window in which racing callers find the object not yet created.
		std::this_thread::yield();
	}
	int _value = 42;
};

TEST(SingletonBaseTest, RacingFirstCallsGetOneObject)
{
	std::atomic<bool> go { false };
	std::vector<Counted*> seen(8, nullptr);
	std::vector<std::thread> threads;
	for (size_t t = 0; t < seen.size(); ++t)
	{
		threads.emplace_back([&, t] {
			while (!go.load())
			{
			}
			seen[t] = &Counted::use_instance();
		});
	}
	go = true;
	for (auto& th : threads)
	{
		th.join();
	}
	EXPECT_EQ(Counted::_nbr_constructions.load(), 1);
	for (Counted* p : seen)
	{
		EXPECT_EQ(p, &Counted::use_instance());
		EXPECT_EQ(p->_value, 42);
	}
}

class FailsOnce
: public SingletonBase<FailsOnce>
{
public:
	static inline int _nbr_attempts = 0;
	FailsOnce()
	{
		if (++_nbr_attempts == 1)
		{
			throw std::runtime_error("FailsOnce::FailsOnce(): first attempt");
		}
	}
};

TEST(SingletonBaseTest, ThrowingConstructorIsRetriedOnNextCall)
{
	EXPECT_THROW(FailsOnce::use_instance(), std::runtime_error);
	FailsOnce& obj = FailsOnce::use_instance();
	EXPECT_EQ(FailsOnce::_nbr_attempts, 2);
	EXPECT_EQ(&obj, &FailsOnce::use_instance());
	EXPECT_EQ(FailsOnce::_nbr_attempts, 2);
}


// Each destructor writes its rank to stderr, so the exit order shows in the death-test output.
template <int R>
class Ranked
: public SingletonBase<Ranked<R>>
{
public:
	static constexpr int _singleton_rank = R;
	static inline bool _built_flag = false;
	Ranked() { _built_flag = true; }
	~Ranked() override
	{
		std::fprintf(stderr, "[deleted %d]", R);
	}
};

class NeverUsed
: public SingletonBase<NeverUsed>
{
public:
	NeverUsed() { std::fprintf(stderr, "[NeverUsed built]"); }
};

class Lowest
: public SingletonBase<Lowest>
{
public:
	static constexpr int _singleton_rank = 1;
	~Lowest() override
	{
		_value = -1;
		std::fprintf(stderr, "[deleted 1]");
	}
	int _value = 7;
};

// Uses the lowest-ranked singleton from its destructor: it must still be alive.
class UsesLowerOnExit
: public SingletonBase<UsesLowerOnExit>
{
public:
	static constexpr int _singleton_rank = 20;
	~UsesLowerOnExit() override
	{
		std::fprintf(stderr, "[value %d]", Lowest::use_instance()._value);
	}
};

TEST(SingletonBaseDeathTest, ExitDeletesByDescendingRank)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			// Made lowest rank first, so neither creation order nor reverse creation order
			// would give the rank order.
			// Compiled in, never called: it must not be built at exit either.
			(void)&NeverUsed::use_instance;
			Lowest::use_instance();
			Ranked<26>::use_instance();
			Ranked<3>::use_instance();
			UsesLowerOnExit::use_instance();
			Ranked<25>::use_instance();
			std::exit(0);
		},
		::testing::ExitedWithCode(0),
		"^\\[deleted 26\\]\\[deleted 25\\]\\[value 7\\]\\[deleted 3\\]\\[deleted 1\\]$");
}

TEST(SingletonBaseTest, DeleteAllThenUseMakesAFreshInstance)
{
	Ranked<4>& first = Ranked<4>::use_instance();
	EXPECT_TRUE(Ranked<4>::_built_flag);
	Ranked<4>::_built_flag = false;
	SingletonRegistry::delete_all();
	Ranked<4>& second = Ranked<4>::use_instance();
	EXPECT_TRUE(Ranked<4>::_built_flag);
	(void)first;
	(void)second;
}

}  // namespace
}  // namespace util
}  // namespace zolt
