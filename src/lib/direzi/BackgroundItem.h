#pragma once

#include "direzi/Picture.h"
#include "direzi/SPTreeNodeInterface.h"

namespace direzi {

// A leaf of the background tree: one picture with its top-left corner at the node's position.
// It draws whether shown or not and answers 0 to everything.
class BackgroundItem : public BackgroundNodeInterface {
public:
  int do_send_message(MessageInterface& msg) override;

  const Picture& get_picture() const { return _pic; }
  void set_picture(const Picture& pic) { _pic = pic; }
  // Sends up an Invalidate of the picture's source clipper at the node's position.
  int invalidate();

private:
  Picture _pic;
};

}  // namespace direzi
