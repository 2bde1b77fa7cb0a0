#pragma once

// Text at the edge between the views (QString) and the libraries (UTF-8 std::string): the
// translation lookup as QString, and the one trimming rule for typed fields, which is the
// text library's (QString::trimmed misses U+001C-U+001F).

#include <QString>
#include <string>
#include <string_view>

#include "text/text.h"
#include "translations/translations.h"

namespace ombrivo {

// A UTF-8 text as QString.
inline QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text of `key` in the current language.
inline QString ui_text(std::string_view key) {
    return to_qstring(t(key));
}

// The text of `key` in the current language with its fields filled; throws FormatError.
inline QString ui_text(std::string_view key, const Fields& fields) {
    return to_qstring(t(key, fields));
}

// A typed field as UTF-8, without white space at either end.
inline std::string trimmed_text(const QString& text) {
    return trim_text(text.toStdString());
}

}  // namespace ombrivo
