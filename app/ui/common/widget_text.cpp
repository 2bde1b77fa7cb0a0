/*
 * Keeps markup in text from taking effect: labels get a plain format, tooltips are escaped, and
 * window titles have their marker doubled.
 */
#include "ui/common/widget_text.h"

#include <QLabel>
#include <QWidget>

namespace ombrivo {

QLabel* plain_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    set_plain_text(label, text);
    return label;
}

void set_plain_text(QLabel* label, const QString& text) {
    // Set before the text, so the new text is never examined for markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

QString literal_tooltip(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    QString escaped = text.toHtmlEscaped();
    // Comes after the escaping, which would otherwise turn the inserted line breaks into visible
    // markup.
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + escaped + QStringLiteral("</p>");
}

void set_plain_tooltip(QWidget* widget, const QString& text) {
    widget->setToolTip(literal_tooltip(text));
}

QString literal_window_title(const QString& title) {
    QString escaped = title;
    escaped.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return escaped;
}

void set_window_title(QWidget* window, const QString& title) {
    window->setWindowTitle(literal_window_title(title));
}

}  // namespace ombrivo
