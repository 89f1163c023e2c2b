/*
 * Runs handlers with their errors shown in a modal box, keeps the minimised, task-bar and
 * terminated states so a repeated call does nothing, and lets system-command watches see each
 * command before a minimise acts on it. run shows the main form, then enters the backend's loop
 * unless terminate came first.
 */
#include "ui/application.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

std::string ErrorReportText(const std::string& message) {
  std::string text = message;
  // Letters, digits and every byte past 0x7f sort after ".", so "Disk full" gets a full stop;
  // "Stop!" keeps its end, as "!" sorts before it.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
    text += '.';
  }
  return text;
}

void Application::handleException(std::exception_ptr error) {
  try {
    // Only a std::exception is reported here; any other thrown value leaves this call again.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    showException(e.what());
  }
}

void Application::runReported(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    handleException(std::current_exception());
  }
}

void Application::showException(const std::string& message) {
  backend_.showModal({title_, ErrorReportText(message), MessageIcon::Stop});
}

void Application::showInformation(const std::string& text) {
  backend_.showModal({"Information", text, MessageIcon::Information});
}

void Application::minimize() {
  if (iconic_) {
    return;
  }
  iconic_ = true;
  // Remembered before the backend hides the window; restore() hands it back only after the window
  // is shown again.
  if (mainForm_ != nullptr) {
    mainForm_->rememberFocus();
  }
  backend_.minimizeApplication();
}

void Application::restore() {
  if (!iconic_) {
    return;
  }
  iconic_ = false;
  backend_.restoreApplication();
  if (mainForm_ != nullptr) {
    mainForm_->restoreFocus();
  }
}

void Application::setTaskbarButtonVisible(bool visible) {
  if (taskbarButtonVisible_ == visible) {
    return;
  }
  taskbarButtonVisible_ = visible;
  backend_.setTaskbarButtonVisible(visible);
}

int Application::watchSystemCommands(SystemCommandWatch watch) {
  watches_.emplace_back(nextWatch_, std::move(watch));
  // Handles start at 1 and only grow, so an old handle never removes a newer watch.
  return nextWatch_++;
}

void Application::unwatchSystemCommands(int handle) {
  std::erase_if(watches_, [handle](const auto& w) { return w.first == handle; });
}

void Application::systemCommand(unsigned command) {
  // A watch may unwatch itself; walk a copy.
  auto watches = watches_;
  for (auto& [handle, watch] : watches) {
    // Each watch runs reported, so one that throws stops neither the others nor the minimise.
    runReported([&] { watch(command); });
  }
  // The low four bits of a system command are the system's own; any minimise minimises.
  if ((command & 0xFFF0) == kScMinimize) {
    minimize();
  }
}

void Application::showMainForm(ShowCommand command) {
  if (mainForm_ == nullptr) {
    return;
  }
  // Started minimised, the window stays hidden and the show step waits for the first restore.
  if (command == ShowCommand::MinimizedNoActivate) {
    minimize();
    return;
  }
  mainForm_->show();
}

void Application::run(ShowCommand command) {
  showMainForm(command);
  // A terminate() during the show step leaves the loop unentered.
  if (!terminated_) {
    backend_.runEventLoop();
  }
}

void Application::terminate() {
  if (terminated_) {
    return;
  }
  terminated_ = true;
  backend_.quitEventLoop();
}

}  // namespace ui
