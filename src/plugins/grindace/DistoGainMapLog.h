#pragma once
// The fitted level-compensation formulas of the distortion types: each map gives the level D in
// dB to add at a drive g (the pre-gain in dB) and a column value y (the additional parameter,
// 0..1; ignored by the one-column maps). Evaluated only while a gain table is filled.

class DistoGainMapLog {
public:
  struct MapAbs {
    float operator()(float g, float y) const;
  };
  struct MapAccum {
    float operator()(float g, float y) const;
  };
  struct MapAmpSimValve {
    float operator()(float g, float y) const;
  };
  struct MapAnalog {
    float operator()(float g, float y) const;
  };
  struct MapAttract {
    float operator()(float g, float y) const;
  };
  struct MapBounce {
    float operator()(float g, float y) const;
  };
  struct MapBram {
    float operator()(float g, float y) const;
  };
  struct MapCircle {
    float operator()(float g, float y) const;
  };
  struct MapCube {
    float operator()(float g, float y) const;
  };
  struct MapDecim {
    float operator()(float g, float y) const;
  };
  struct MapFractal {
    float operator()(float g, float y) const;
  };
  struct MapHardClip1 {
    float operator()(float g, float y) const;
  };
  struct MapHardClip2 {
    float operator()(float g, float y) const;
  };
  struct MapHipHop {
    float operator()(float g, float y) const;
  };
  struct MapHole {
    float operator()(float g, float y) const;
  };
  struct MapLowDist {
    float operator()(float g, float y) const;
  };
  struct MapRandWalk {
    float operator()(float g, float y) const;
  };
  struct MapKest1 {
    float operator()(float g, float y) const;
  };
  struct MapSin {
    float operator()(float g, float y) const;
  };
  struct MapSq {
    float operator()(float g, float y) const;
  };
  struct MapSrHard {
    float operator()(float g, float y) const;
  };
  struct MapSrSoft {
    float operator()(float g, float y) const;
  };
  struct MapSusBelt {
    float operator()(float g, float y) const;
  };
  struct MapTanh {
    float operator()(float g, float y) const;
  };
  struct MapValve {
    float operator()(float g, float y) const;
  };
  struct MapWshpAsym1 {
    float operator()(float g, float y) const;
  };
  struct MapWshpAsym3 {
    float operator()(float g, float y) const;
  };
  struct MapWshpAtan {
    float operator()(float g, float y) const;
  };
  struct MapWshpInv {
    float operator()(float g, float y) const;
  };
  struct MapWshpLog {
    float operator()(float g, float y) const;
  };
  struct MapWshpKest {
    float operator()(float g, float y) const;
  };
  struct MapZippy {
    float operator()(float g, float y) const;
  };
};
