/*
 * Checks that Qt's own texts in message boxes and file dialogs follow the program's language, and
 * that file dialogs reopen where a file was last chosen. Each check builds a new box or dialog, so
 * it reads the texts in force at that moment. The translations last as long as the object that
 * installs them, and the main window installs them too. The language is shared by the whole
 * process, so the fixture sets it to Italian around each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/motorbike_setup_app.h"
#include "main/qt_translations.h"
#include "support/qt/widget_helpers.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/dialog_prompts.h"

namespace ombrivo {
namespace {

// The Yes button's text of a question box made now, without its mnemonic.
QString yes_text() {
    QMessageBox box(QMessageBox::Question, "?", "?", QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
}

// What an open dialog of the program's prompts shows: its folder and its labels' and buttons'
// texts. act runs on the dialog, then it is cancelled unless act closed it.
struct SeenDialog {
    QString folder;
    QStringList texts;
};

SeenDialog run_open_dialog(DialogPrompts& prompts,
                           const std::function<void(QFileDialog&)>& act = nullptr,
                           QString* chosen = nullptr) {
    SeenDialog seen;
    // Queued before open_file(), which blocks until the dialog closes, so the timer fires inside
    // the dialog's own event loop. The locals captured by reference are still alive then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no file dialog open";
            return;
        }
        seen.folder = QDir(dialog->directory()).absolutePath();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            seen.texts << label->text();
        }
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            seen.texts << button->text();
        }
        if (act) {
            act(*dialog);
        }
        // Left open, the dialog would keep open_file() from returning. One that act has accepted
        // is already hidden and is not rejected.
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    const QString result = prompts.open_file(nullptr, FileDialogOptions{"Importa", {}, "", "", ""});
    if (chosen != nullptr) {
        *chosen = result;
    }
    return seen;
}

class QtTranslationsTest : public ::testing::Test {
  protected:
    void SetUp() override { lang_manager().set_language("it"); }
    void TearDown() override { lang_manager().set_language("it"); }
};

TEST_F(QtTranslationsTest, StandardButtonsAndFileDialogsFollowEveryLanguageSwitch) {
    QtTranslations translations;
    EXPECT_EQ(yes_text(), QString::fromUtf8("Sì"));
    lang_manager().set_language("de");
    EXPECT_EQ(yes_text(), "Ja");
    lang_manager().set_language("fr");
    EXPECT_EQ(yes_text(), "Oui");
    lang_manager().set_language("es");
    EXPECT_EQ(yes_text(), QString::fromUtf8("Sí"));
    lang_manager().set_language("en");
    EXPECT_EQ(yes_text(), "Yes");
    lang_manager().set_language("it");
    EXPECT_EQ(yes_text(), QString::fromUtf8("Sì"));

    DialogPrompts prompts;
    const SeenDialog italian = run_open_dialog(prompts);
    EXPECT_TRUE(italian.texts.contains("Annulla")) << italian.texts.join(" | ").toStdString();
    lang_manager().set_language("de");
    const SeenDialog german = run_open_dialog(prompts);
    EXPECT_TRUE(german.texts.contains("Abbrechen")) << german.texts.join(" | ").toStdString();
    EXPECT_TRUE(german.texts.contains("Suchen in:"));
    EXPECT_FALSE(german.texts.contains("Annulla"));
}

TEST_F(QtTranslationsTest, GoneTranslationsLeaveQtsEnglish) {
    {
        // The scope ends while the language is still German, so the English text after it comes
        // from the removal and not from a language switch.
        QtTranslations translations;
        lang_manager().set_language("de");
        EXPECT_EQ(yes_text(), "Ja");
    }
    EXPECT_EQ(yes_text(), "Yes") << "the catalogue goes with its owner";
    lang_manager().set_language("fr");
    EXPECT_EQ(yes_text(), "Yes") << "and no listener of it is left";
}

TEST_F(QtTranslationsTest, TheMainWindowInstallsThem) {
    test::TempWorkspace temp;
    std::optional<std::string> old_xdg;
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
        old_xdg = old;
    }
    // Set before the window is made, so that it works in the temporary folder and not in the
    // user's own data folder.
    setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
    {
        MotorbikeSetupApp window;
        EXPECT_EQ(yes_text(), QString::fromUtf8("Sì"));
        lang_manager().set_language("de");
        EXPECT_EQ(yes_text(), "Ja");
    }
    test::flush_deferred_deletes();
    if (old_xdg) {
        setenv("XDG_DATA_HOME", old_xdg->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(QtTranslationsTest, FileDialogsStartAtHomeThenWhereTheLastFileWasChosen) {
    test::TempWorkspace temp;
    const QString folder = QString::fromStdString((temp / "exports").string());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/archive.zip";
    {
        QFile zip(file);
        // Opening for writing creates the file and the end of the block closes it, so the dialog
        // has an existing file to select.
        ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    }

    // One object serves all the calls because the last folder is remembered in it.
    DialogPrompts prompts;
    EXPECT_EQ(run_open_dialog(prompts).folder, QDir::homePath());
    EXPECT_EQ(run_open_dialog(prompts).folder, QDir::homePath()) << "a cancel moves nothing";

    QString chosen;
    run_open_dialog(
        prompts,
        [&file](QFileDialog& dialog) {
            dialog.selectFile(file);
            // accept() is protected in QFileDialog, but as a slot it can be invoked by name.
            QMetaObject::invokeMethod(&dialog, "accept");
        },
        &chosen);
    EXPECT_EQ(chosen, file);
    EXPECT_EQ(run_open_dialog(prompts).folder, folder);
    EXPECT_EQ(prompts.start_folder(), folder);
}

}  // namespace
}  // namespace ombrivo
