// The application object: title, error report, minimise and restore, the minimise watch, the
// event loop and its end.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ui/backend.h"

namespace ui {

class Form;

// The show command the system passes at start, as far as this fixed-size window can follow it.
enum class ShowCommand { Normal, MinimizedNoActivate };

// The system command that minimises a window.
constexpr unsigned kScMinimize = 0xF020;

class Application {
 public:
  explicit Application(Backend& backend) : backend_(backend) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Backend& backend() { return backend_; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  Form* mainForm() const { return mainForm_; }
  void setMainForm(Form& form) { mainForm_ = &form; }

  // Reports the error in flight (call from a catch block) and carries on.
  void handleException(std::exception_ptr error);
  // Runs a handler for a user's action or an event: an error it raises is reported.
  void runReported(const std::function<void()>& handler);
  // The standard error report: the message, a full stop added when the message is not empty and
  // its last character sorts after ".", the title, the stop icon and an OK button.
  void showException(const std::string& message);
  // The information box: titled "Information", the information icon, one OK button.
  void showInformation(const std::string& text);

  // On screen while not minimised.
  bool isIconic() const { return iconic_; }
  void minimize();
  void restore();
  bool taskbarButtonVisible() const { return taskbarButtonVisible_; }
  void setTaskbarButtonVisible(bool visible);

  // A minimise watch sees each system command that reaches the application window before the
  // application acts on it. Returns a handle for unwatchSystemCommands.
  using SystemCommandWatch = std::function<void(unsigned command)>;
  int watchSystemCommands(SystemCommandWatch watch);
  void unwatchSystemCommands(int handle);
  // A system command reaching the application window (from a peer: the title-bar minimise, the
  // window menu, the task-bar button's menu).
  void systemCommand(unsigned command);

  // Shows the main form as the start-up show command says, then handles events until
  // terminate(). The minimised start leaves the main form unshown until the first restore.
  void run(ShowCommand command);
  // Shows the main form as the start-up show command says (the first half of run()).
  void showMainForm(ShowCommand command);
  void terminate();
  bool terminated() const { return terminated_; }

 private:
  Backend& backend_;
  std::string title_;
  Form* mainForm_ = nullptr;
  bool iconic_ = false;
  bool taskbarButtonVisible_ = true;
  bool terminated_ = false;
  int nextWatch_ = 1;
  std::vector<std::pair<int, SystemCommandWatch>> watches_;
};

// The report's text for an error message.
std::string ErrorReportText(const std::string& message);

}  // namespace ui
