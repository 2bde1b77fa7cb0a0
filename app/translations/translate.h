#pragma once

// The lookup of a translation key in the current language.
//
// A key missing from the table comes back unchanged (its fields unused); a text missing or empty in
// the current language falls back to the Italian text, and that to the key itself. Without fields
// the chosen text is returned as it stands, placeholders included.

#include <string>
#include <string_view>

#include "translations/placeholders.h"
#include "translations/translation_table.h"
#include "translations/translations_export.h"

namespace ombrivo {

// Takes a table, a language code, a key and fields; gives the key's text with the fallbacks above,
// filled with the fields when there are any. An unknown code reads as Italian. Throws FormatError.
OMBRIVO_TRANSLATIONS_EXPORT std::string translate(const TranslationTable& table,
                                                  std::string_view language, std::string_view key,
                                                  const Fields& fields = {});

// Takes a key; gives its text in lang_manager's language, placeholders left as they are.
OMBRIVO_TRANSLATIONS_EXPORT std::string t(std::string_view key);

// Takes a key and named values; gives its text in lang_manager's language, filled. Throws
// FormatError for a malformed placeholder or a value its format cannot take.
OMBRIVO_TRANSLATIONS_EXPORT std::string t(std::string_view key, const Fields& fields);

}  // namespace ombrivo
