// What every visible control has: its place, its text, its cursor, its keyboard order and the
// peer that mirrors it on screen.
#pragma once

#include <string>

#include "ui/component.h"

namespace ui {

class Form;

// A native peer mirrors an object's state on screen; update() is called after every change
// and reads the state back from the object.
class Peer {
 public:
  virtual ~Peer() = default;
  virtual void update() = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Color {
  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;
  bool operator==(const Color&) const = default;
};

enum class Cursor { Default, HandPoint, IBeam };

class Control : public Component {
 public:
  // parent is the control that holds this one (a panel), or nullptr for the form itself.
  Control(Form& owner, std::string name, Control* parent = nullptr);

  Form& owner() const { return owner_; }
  Control* parent() const { return parent_; }

  const Rect& bounds() const { return bounds_; }
  void setBounds(Rect bounds) { bounds_ = bounds; }
  // The text the control shows (a label's, a button's or a check box's caption).
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  Cursor cursor() const { return cursor_; }
  void setCursor(Cursor cursor) { cursor_ = cursor; }
  // -1: not in the keyboard order. A control in the order may still be no stop.
  int tabOrder() const { return tabOrder_; }
  bool tabStop() const { return tabStop_; }
  void setTabOrder(int order, bool stop) {
    tabOrder_ = order;
    tabStop_ = stop;
  }

  Peer* peer() const { return peer_; }
  void setPeer(Peer* peer) { peer_ = peer; }

 protected:
  void changed() const {
    if (peer_ != nullptr) {
      peer_->update();
    }
  }
  // Runs a handler for a user's action: its error is reported and the program carries on.
  void runReported(const NotifyEvent& handler);

 private:
  Form& owner_;
  Control* parent_;
  Rect bounds_;
  std::string caption_;
  Cursor cursor_ = Cursor::Default;
  int tabOrder_ = -1;
  bool tabStop_ = false;
  Peer* peer_ = nullptr;
};

}  // namespace ui
