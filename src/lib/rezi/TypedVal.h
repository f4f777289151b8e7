#pragma once
// The one road of a value typed into a parameter's text box: the parameter's own scanner reads
// the text; a readable, finite value moves the editing control there as a user edit, anything
// else leaves the parameter alone.

namespace direzi {
class EventListenerInterface;
class TextBox;
}  // namespace direzi

namespace rezi {

class NormalizedParamInterface;

enum class TypedValFail {
  RESTORE,  // the box shows the current value again
  KEEP      // the box keeps what was typed
};

// True when the control was moved. The control is the listener's control. The text the box
// shows for the current value is no edit: nothing moves and nothing is sent.
bool apply_typed_val(direzi::TextBox& box, direzi::EventListenerInterface& ctrl_listener,
                     const NormalizedParamInterface& param, TypedValFail fail);

// Prints the parameter's current value into the box.
void show_current_val(direzi::TextBox& box, const NormalizedParamInterface& param);

// The parameter's name, unit and current value into those of the boxes that exist.
void show_param_texts(const NormalizedParamInterface& param, direzi::TextBox* name, direzi::TextBox* unit,
                      direzi::TextBox* val);

// Prints the parameter's value at the normalised position norm into the value box, the
// control of box_listener; nothing when there is no listener or its control is not a box.
void show_norm_val(const direzi::EventListenerInterface* box_listener, const NormalizedParamInterface& param,
                   double norm);

}  // namespace rezi
