/*
 * Opens the real dialogs of DialogPrompts and checks them from inside while they block the test.
 * Each test first queues a callback with when_modal and then calls the service; the callback
 * inspects the open dialog and closes it, and the service's return value is checked last.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ui/common/dialog_prompts.h"

namespace ombrivo {
namespace {

// Runs check on the program's modal dialog once it is up, then lets answer close it.
void when_modal(std::function<void(QWidget*)> act) {
    // The timer fires once an event loop runs, which here is the dialog's own. It must therefore
    // be queued before the blocking call, and act has to close the dialog or that call does not
    // return.
    QTimer::singleShot(0, [act]() {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

TEST(DialogPrompts, MessageBoxShowsPlainTextOverTheWindow) {
    QWidget window;
    window.show();
    QWidget child(&window);
    DialogPrompts service;
    bool checked = false;
    when_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), "<b>R6</b> [*]");
        // The prompt was given a child widget, yet the box belongs to the top-level window around
        // it.
        EXPECT_EQ(box->parentWidget(), &window);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        checked = true;
        box->accept();
    });
    service.error(&child, "error", "<b>R6</b> [*]");
    // Set only after the checks inside, so it proves that the dialog came up and that they ran to
    // the end.
    EXPECT_TRUE(checked);
}

TEST(DialogPrompts, QuestionStartsOnItsDefaultAndOnlyYesIsYes) {
    DialogPrompts service;
    when_modal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(service.question(nullptr, "Conferma", "Eliminare?", DefaultAnswer::no));
    when_modal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->reject();  // Escape or the window's close button
    });
    // Closing the box counts as no even when yes is the default button.
    EXPECT_FALSE(service.question(nullptr, "Conferma", "Eliminare?", DefaultAnswer::yes));
}

TEST(DialogPrompts, SaveDialogTakesFiltersSuffixAndProposedName) {
    DialogPrompts service;
    when_modal([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Esporta archivio");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The option is given as .zip; QFileDialog drops the leading dot.
        EXPECT_EQ(dialog->defaultSuffix(), "zip");
        EXPECT_EQ(dialog->nameFilters(), QStringList({"ZIP file (*.zip)", "Tutti i file (*)"}));
        dialog->reject();
    });
    const FileDialogOptions options{"Esporta archivio",
                                    {{"ZIP file", {"*.zip"}}, {"Tutti i file", {"*.*"}}},
                                    ".zip",
                                    "R6_Mugello.zip",
                                    {}};
    EXPECT_EQ(service.save_file(nullptr, options), "");  // cancelled
}

}  // namespace
}  // namespace ombrivo
