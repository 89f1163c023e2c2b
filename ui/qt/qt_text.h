// The objects keep text as UTF-8 bytes and measure selections in bytes; Qt widgets keep UTF-16
// and measure in code units.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

namespace ui::qt {

inline QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) {
  return text.toUtf8().toStdString();
}

// The byte offset in the UTF-8 form of text at which the code unit index begins.
inline std::size_t ByteOffset(const QString& text, int index) {
  return static_cast<std::size_t>(text.left(index).toUtf8().size());
}

// The code unit index in the widget's form of text at which the byte offset begins.
inline int CodeUnitIndex(const std::string& text, std::size_t byteOffset) {
  return static_cast<int>(ToQString(text.substr(0, byteOffset)).size());
}

}  // namespace ui::qt
