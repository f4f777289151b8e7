#pragma once
// Distortion type numbers and the slots of the band's distortion-type parameter.
//
// Slots 0..150: slot 0 no distortion; family f owns 50 f + 1 .. 50 f + 50 and algorithm k sits at
// 50 f + k, so the slots 50 f + 38 .. 50 f + 50 have no type of their own. The slot layout is part
// of the stored program format. A normalised parameter value stands for slot × (1/150 in float).

class DistTypeMap {
public:
  static constexpr int NBR_SLOTS = 151;
  static constexpr int NBR_SLOTS_PER_FAMILY = 50;

  // Below 1: 0; 1..37 unchanged; 38..74 + 13; 75..111 + 26; above 111: slot 1.
  static int convert_type_to_slot(int type);
  // Below 1: 0; a slot without a type of its own: the family's last type; 151 and above: 0.
  static int convert_slot_to_type(int slot);
};
