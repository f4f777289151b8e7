// The four gains of a 2x2 stereo matrix: _l2r is the gain from input channel 1 (left) into
// output channel 2 (right).
#pragma once

namespace zolt
{
namespace dsp
{

class StereoLevel
{
public:
	float _l2l;
	float _l2r;
	float _r2l;
	float _r2r;
};

}  // namespace dsp
}  // namespace zolt
