/*
 * Keeps one process-wide pointer to the installed prompt service, falls back to a built-in one
 * while that pointer is null, and turns filter patterns into Qt's filter string.
 */
#include "ui/common/prompts.h"

#include "ui/common/dialog_prompts.h"

namespace ombrivo {
namespace {

Prompts* installed = nullptr;

}  // namespace

QString FileFilter::qt_filter() const {
    QStringList shown;
    for (const QString& pattern : patterns) {
        shown.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return QStringLiteral("%1 (%2)").arg(label, shown.join(QLatin1Char(' ')));
}

Prompts& prompts() {
    // Built on the first call, even when another service is installed.
    static DialogPrompts program_prompts;
    return installed != nullptr ? *installed : program_prompts;
}

Prompts* install_prompts(Prompts* service) {
    Prompts* previous = installed;
    installed = service;
    return previous;
}

}  // namespace ombrivo
