// The tray icon seen through the shell: a task bar made anew gets the icon back.
#pragma once

#include "tests/windows/program/program_driver.h"

namespace probe {

// Takes the icon out of the notification area, as a task bar made anew would not hold it, and
// broadcasts "TaskbarCreated" as the shell does then; the program must add its icon again.
void CheckIconBackAfterTaskbarCreated(const Program& program);

}  // namespace probe
