/*
 * A key becomes a displayable text in stages: its row is found, the column of the language is
 * chosen, empty texts are replaced by fallbacks, and fill_placeholders puts in the fields. The two
 * t functions supply the program's own table and the current language to translate, which itself
 * depends only on its arguments.
 */
#include "translations/translate.h"

#include "translations/language_manager.h"

namespace ombrivo {

std::string translate(const TranslationTable& table, std::string_view language,
                      std::string_view key, const Fields& fields) {
    const TranslationRow* row = table.find(key);
    // Leaves before fill_placeholders, so braces in an unknown key are never parsed and cannot
    // throw.
    if (row == nullptr) {
        return std::string(key);
    }
    // The index fits the row because the texts follow the order of LANGUAGE_CODES; an unknown code
    // becomes 0, the Italian column.
    std::string_view text = row->texts[language_index(language).value_or(0)];
    if (text.empty()) {
        text = row->texts[0];
    }
    // Unlike an unknown key, a key used here because its texts are empty still passes through
    // fill_placeholders.
    if (text.empty()) {
        text = key;
    }
    return fill_placeholders(text, fields);
}

// The empty fields make fill_placeholders return the text untouched, so this overload raises no
// FormatError.
std::string t(std::string_view key) {
    return t(key, {});
}

// The language is read on every call. A string obtained earlier does not follow a later
// set_language, so a view has to ask again when its listener is called.
std::string t(std::string_view key, const Fields& fields) {
    return translate(translation_table(), lang_manager().language(), key, fields);
}

}  // namespace ombrivo
