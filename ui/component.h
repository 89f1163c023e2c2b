// The toolkit's objects hold state and obey the control rules; native toolkit types stay in the
// peers (ui/qt, ui/win32) and in the test backend.
//
// Event convention, written once for every object:
// - An event handler takes the object that raised the event and returns nothing.
// - A change made from code (a setter, click(), a timer's period) runs its handler inside that
//   call, so an error the handler raises passes to the code that made the change. The one
//   exception is an edit field whose native window exists: its handler's error is reported at
//   once and the setter returns normally.
// - A user's action arrives from a peer through a user...() method: the object changes its
//   state, runs the handler, and an error the handler raises is reported by the application
//   (a modal error box), after which the program carries on.
// - An object tells its peer what changed (checkedChanged(), itemInserted(), ...); the peer reads
//   the new state back from the object and never decides anything itself.
#pragma once

#include <functional>
#include <string>

namespace ui {

class Component;
class PeerFactory;
using NotifyEvent = std::function<void(Component& sender)>;

class Component {
 public:
  explicit Component(std::string name) : name_(std::move(name)) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::string& name() const { return name_; }
  // Asks the front end for this component's peer, if its kind shows anything.
  virtual void attachPeer(PeerFactory&) {}
  // The form that owns this component has finished loading its stored description.
  virtual void loaded() {}

 private:
  std::string name_;
};

}  // namespace ui
