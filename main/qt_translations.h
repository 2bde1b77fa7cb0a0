#pragma once

// Qt's own texts (the standard buttons of message boxes, the file dialogs) in the program's
// language: Qt's translation catalogue for the current language is installed at construction
// and replaced at every language switch. A language without a catalogue on the system leaves
// Qt's English texts.

#include <QString>
#include <memory>
#include <string_view>

#include "translations/translations.h"

class QTranslator;

namespace ombrivo {

class QtTranslations {
  public:
    QtTranslations();
    ~QtTranslations();

    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs Qt's catalogue for the language code ("it", ...); false when none was found.
    bool load(std::string_view language);

  private:
    std::unique_ptr<QTranslator> translator_;
    bool installed_ = false;
    LanguageListener listener_;
};

}  // namespace ombrivo
