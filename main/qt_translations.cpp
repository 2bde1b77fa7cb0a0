/*
 * Keeps one QTranslator in step with the program's language; installed_ records whether the
 * application currently uses it.
 */
#include "main/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ombrivo {

QtTranslations::QtTranslations()
    : translator_(std::make_unique<QTranslator>()),
      listener_([this] { load(lang_manager().language()); }) {
    load(lang_manager().language());
}

QtTranslations::~QtTranslations() {
    // Disconnected first, so no language switch can call load() during teardown.
    listener_.disconnect();
    if (installed_) {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

bool QtTranslations::load(std::string_view language) {
    // The old catalogue goes before the new one is tried, so a failed load leaves none installed.
    if (installed_) {
        QCoreApplication::removeTranslator(translator_.get());
        installed_ = false;
    }
    const QString name =
        QStringLiteral("qtbase_") +
        QString::fromUtf8(language.data(), static_cast<qsizetype>(language.size()));
    if (!translator_->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    installed_ = QCoreApplication::installTranslator(translator_.get());
    return installed_;
}

}  // namespace ombrivo
