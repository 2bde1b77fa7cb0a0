#pragma once

// The texts of the user interface, kept apart from the lookup so that translators edit one file.

#include <span>

#include "translations/translation_table.h"
#include "translations/translations_export.h"

namespace ombrivo {

// Gives the rows of the program's texts, sorted by key.
OMBRIVO_TRANSLATIONS_EXPORT std::span<const TranslationRow> translation_rows();

}  // namespace ombrivo
