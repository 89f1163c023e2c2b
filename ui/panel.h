// A raised panel that holds labels; it takes no focus.
#pragma once

#include "ui/control.h"
#include "ui/peer_factory.h"

namespace ui {

// A panel changes nothing after it is made; its peer is told nothing.
class PanelPeer : public ControlPeer {};

class Panel : public Control {
 public:
  using Control::Control;

  int bevelWidth() const { return bevelWidth_; }

  void attachPeer(PeerFactory& factory) override { factory.attach(*this); }
  void setPeer(PanelPeer* peer) { Control::setPeer(peer); }

 private:
  int bevelWidth_ = 1;
};

}  // namespace ui
