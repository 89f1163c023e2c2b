// The form's font: the stored face where it is installed, otherwise the closest one at hand.
#pragma once

#include <QFont>
#include <string>

namespace ui::qt {

QFont FormFont(const std::string& family, int points);

}  // namespace ui::qt
