// What a front end gives the toolkit's objects so that they show on screen: one attach call per
// kind of control and component. Every call is pure, so a front end that has no peer for a kind
// does not compile. A call makes the native peer from the object's state, keeps it for as long
// as the form lives and hands it to the object; from then on the object tells its peer what
// changed, and the peer passes the user's input back through the object's user...() methods.
#pragma once

namespace ui {

class CheckBox;
class ComboBox;
class Edit;
class Form;
class Label;
class Panel;
class PopupMenu;
class SpeedButton;
class TrayIcon;

class PeerFactory {
 public:
  virtual ~PeerFactory() = default;
  // The form's own window comes first: every control's native window goes inside it.
  virtual void attach(Form& form) = 0;
  virtual void attach(Label& label) = 0;
  virtual void attach(SpeedButton& button) = 0;
  virtual void attach(CheckBox& box) = 0;
  virtual void attach(Edit& edit) = 0;
  virtual void attach(ComboBox& box) = 0;
  virtual void attach(Panel& panel) = 0;
  virtual void attach(PopupMenu& menu) = 0;
  virtual void attach(TrayIcon& tray) = 0;
};

}  // namespace ui
