// What every visible control has: its place, its text, its cursor, its keyboard order and the
// peer that mirrors it on screen.
#pragma once

#include <string>

#include "ui/component.h"

namespace ui {

class Form;

// The native side of a control. Each kind's header adds what its object tells it.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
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

// A ratio that places and sizes follow, rounded to the nearest whole pixel.
struct Scale {
  int numerator = 1;
  int denominator = 1;
  int operator()(int value) const {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
  }
};

class Control : public Component {
 public:
  // parent is the control that holds this one (a panel), or nullptr for the form itself.
  Control(Form& owner, std::string name, Control* parent = nullptr);

  Form& owner() const { return owner_; }
  Control* parent() const { return parent_; }

  // Where the control sits in its holder, in the form's pixels.
  const Rect& bounds() const { return bounds_; }
  void setBounds(Rect bounds) { bounds_ = bounds; }
  // The text the control shows (a label's, a button's or a check box's caption).
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  Cursor cursor() const { return cursor_; }
  void setCursor(Cursor cursor) { cursor_ = cursor; }
  // The cursor shown over the control: its own, or, for a kind that shows its holder's when it
  // has none, the holder's.
  Cursor shownCursor() const;
  // -1: not in the keyboard order. A control in the order may still be no stop.
  int tabOrder() const { return tabOrder_; }
  bool tabStop() const { return tabStop_; }
  void setTabOrder(int order, bool stop) {
    tabOrder_ = order;
    tabStop_ = stop;
  }

  // Whether the control ever takes the keyboard focus.
  virtual bool canFocus() const { return false; }
  // Whether the second press of a double-click clicks again; otherwise it does nothing.
  virtual bool doubleClickClicksAgain() const { return false; }

  // Places and sizes the control by the ratio.
  virtual void scaleBy(const Scale& scale);
  // Fits the control to its content once the form's font is known (a label to its text).
  virtual void fitContent() {}
  // Every control kind has a peer: the front end must make one.
  void attachPeer(PeerFactory& factory) override = 0;

  // The native side, for the front end that made it.
  ControlPeer* peer() const { return peer_; }

 protected:
  void setPeer(ControlPeer* peer) { peer_ = peer; }
  // The caption changed: the kind that shows it refits and tells its peer.
  virtual void captionChanged() {}
  // Whether a control without a cursor of its own shows its holder's.
  virtual bool showsHolderCursor() const { return false; }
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
  ControlPeer* peer_ = nullptr;
};

}  // namespace ui
