// Recording and replaying layer-kit atoms, and one animator tick over 1,000 animating floats.
#include "zolt/kivak/Animator.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/kivak/TypeValues.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

using namespace zolt::kivak;

struct Owner
{
	std::vector<Animatable*> _anims;
	void add_animatable(Animatable& a) { _anims.push_back(&a); }
	void remove_animatable(Animatable& a) { *std::find(_anims.begin(), _anims.end(), &a) = nullptr; }
	void changed() {}
};

void replay()
{
	TransactionMaster& m = TransactionMaster::use_instance();
	m.send();
	m.receive();
}

// One float push per atom: recorded, sent and replayed (the keyframe then dropped by a stop).
void BM_RecordReplayPerAtom(benchmark::State& state)
{
	Owner owner;
	TypeFloat<Owner> f(owner, &Owner::changed);
	constexpr int nbr_atoms = 256;
	for (auto _ : state)
	{
		for (int i = 0; i < nbr_atoms; ++i)
		{
			f.push(float(i), 1.0, &step);
		}
		f.mt_stop();
		replay();
	}
	state.SetItemsProcessed(state.iterations() * (nbr_atoms + 1));
}
BENCHMARK(BM_RecordReplayPerAtom);

void BM_AnimatorTick1000Floats(benchmark::State& state)
{
	Owner owner;
	std::vector<std::unique_ptr<TypeFloat<Owner>>> props;
	for (int i = 0; i < 1000; ++i)
	{
		props.push_back(std::make_unique<TypeFloat<Owner>>(owner, &Owner::changed));
		props.back()->push(1.f, 1e9, &ease_in_ease_out);
	}
	replay();
	Animator& a = Animator::use_instance();
	if (a.get_nbr_entries() < 1000)
	{
		state.SkipWithError("the floats are not animating");
	}
	// Frames go on from the animator's time: a tick before a keyframe's start would end it.
	double t = a.get_time();
	for (auto _ : state)
	{
		t += 0.016;
		a.tick(t);
	}
	state.SetItemsProcessed(state.iterations() * 1000);
	state.counters ["active"] = double(std::count_if(props.begin(), props.end(), [&a](auto& p) { return a.is_active(*p); }));
	for (auto& p : props)
	{
		p->vt_stop();
	}
	a.tick(t);
}
BENCHMARK(BM_AnimatorTick1000Floats);

}  // namespace

BENCHMARK_MAIN();
