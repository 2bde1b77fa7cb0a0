/*
 * Drives the tyre selection dialog through its real boxes, buttons and keys, and checks what it
 * shows and what it hands back. The fixture opens a dialog on a shared parent. The save callback
 * fills saved_, so an empty saved_ means that nothing was saved, while the guarded pointer dialog_
 * turns null once the dialog is destroyed. Closing only schedules that destruction, so a test
 * flushes the deferred deletes before it checks for null.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include "support/qt/widget_helpers.h"
#include "translations/translations.h"
#include "ui/common/captioned_scroll_list.h"
#include "ui/dialogs/multi_select_dialog.h"

namespace ombrivo {
namespace {

// The rows of a column as text: headings as they read, boxes as "[x] name" or "[ ] name".
QStringList column_text(const CaptionedScrollList* column) {
    // Rows that are neither a box nor a label add nothing to the list.
    QStringList lines;
    for (QWidget* row : column->rows()) {
        if (auto* box = qobject_cast<QCheckBox*>(row)) {
            lines.append((box->isChecked() ? "[x] " : "[ ] ") + box->text());
        } else if (auto* label = qobject_cast<QLabel*>(row)) {
            lines.append(label->text());
        }
    }
    return lines;
}

// Searches by key, which carries the brand ("Pirelli SC1") where the box's own text does not
// ("SC1"). A missing key records a failure and yields a stand-alone box instead of null, so the
// calling test can go on to click it without crashing.
QCheckBox* box_of(const MultiSelectDialog::Boxes& boxes, const std::string& key) {
    for (const auto& [k, box] : boxes) {
        if (k == key) {
            return box;
        }
    }
    ADD_FAILURE() << "no box for " << key;
    static QCheckBox none;
    return &none;
}

// Owns the parent, the dialog under test and the last saved selection. The save callback captures
// the fixture, so no dialog may outlive it.
class MultiSelectDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { lang_manager().set_language("it"); }
    void TearDown() override {
        // A dialog that has already gone leaves a null pointer here, and deleting null does
        // nothing. One still open is destroyed now, before the members its callback writes to.
        delete dialog_.data();
        test::flush_deferred_deletes();
    }

    // Makes a dialog for the front tyres of the given wheel size. There is no show() here: the
    // tests expect the dialog to be visible as soon as it is constructed.
    MultiSelectDialog* open(const TyreSelection& current, std::string_view wheel = "17") {
        dialog_ = new MultiSelectDialog(&parent_, "Regolamento Gomme Anteriore",
                                        tyre_structure_for(TYRE_STRUCTURE_FRONT, wheel), current,
                                        [this](const TyreSelection& r) { saved_ = r; });
        return dialog_.data();
    }

    QWidget parent_;
    QPointer<MultiSelectDialog> dialog_;
    std::optional<TyreSelection> saved_;
};

// The size and the compound lack the brand that box keys begin with, so they match no box: "SC1"
// is not "Pirelli SC1". Only the brand ends up ticked.
const TyreSelection FRESH_17{{"Pirelli"}, {"Slick 120/70"}, {"SC1"}};

TEST_F(MultiSelectDialogTest, FreshFormShowsItsBrandTickedAndNoSizeOrCompound) {
    MultiSelectDialog* d = open(FRESH_17);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Regolamento Gomme Anteriore");
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(d->size(), QSize(950, 500));
    EXPECT_EQ(d->brands_container()->caption_label()->text(), "Marche");

    EXPECT_EQ(column_text(d->brands_container()), QStringList({"[ ] Dunlop", "[x] Pirelli"}));
    EXPECT_EQ(column_text(d->sizes_container()),
              QStringList({"=== Pirelli ===", "[ ] Diablo Superbike NHS 100/70",
                           "[ ] Diablo Superbike NHS 110/70", "[ ] Diablo Superbike NHS 120/70",
                           "[ ] Diablo Superbike NHS 125/70", "[ ] Diablo Rain NHS 100/70",
                           "[ ] Diablo Rain NHS 110/70", "[ ] Diablo Rain NHS 120/70"}));
    EXPECT_EQ(
        column_text(d->compounds_container()),
        QStringList({"=== Pirelli ===", "[ ] SC1", "[ ] SC2", "[ ] SC3", "[ ] SCR1", "[ ] SCR2"}));
}

TEST_F(MultiSelectDialogTest, SavingUnchangedGivesTheBrandAloneAndCloses) {
    MultiSelectDialog* d = open(FRESH_17);
    d->save_button()->click();
    ASSERT_TRUE(saved_.has_value());
    // Entries that matched no box are dropped on saving, so the result differs from the selection
    // passed in.
    EXPECT_EQ(*saved_, (TyreSelection{{"Pirelli"}, {}, {}}));
    test::flush_deferred_deletes();
    EXPECT_TRUE(dialog_.isNull());
}

TEST_F(MultiSelectDialogTest, TickedBoxesAreSavedAsKeysInColumnOrder) {
    MultiSelectDialog* d = open(FRESH_17);
    box_of(d->size_vars(), "Pirelli Diablo Superbike NHS 120/70")->click();
    // SCR1 is clicked before SC1, yet the saved list has SC1 first: the order comes from the
    // column, not from the clicks.
    box_of(d->compound_vars(), "Pirelli SCR1")->click();
    box_of(d->compound_vars(), "Pirelli SC1")->click();
    d->save_and_close();
    ASSERT_TRUE(saved_.has_value());
    EXPECT_EQ(*saved_, (TyreSelection{{"Pirelli"},
                                      {"Pirelli Diablo Superbike NHS 120/70"},
                                      {"Pirelli SC1", "Pirelli SCR1"}}));
}

TEST_F(MultiSelectDialogTest, TickingABrandAddsItsBlockInBrandOrderAndKeepsOtherTicks) {
    MultiSelectDialog* d = open(FRESH_17);
    // Ticked before the second brand arrives, to show that the tick survives when the column is
    // filled again.
    box_of(d->size_vars(), "Pirelli Diablo Rain NHS 100/70")->click();
    box_of(d->brand_vars(), "Dunlop")->click();

    const QStringList sizes = column_text(d->sizes_container());
    // A heading and six sizes for Dunlop, then a heading and seven sizes for Pirelli: 15 rows. The
    // second heading is therefore row 7, and the fifth Pirelli size, the one ticked above, is row
    // 12.
    ASSERT_EQ(sizes.size(), 1 + 6 + 1 + 7);
    EXPECT_EQ(sizes[0], "=== Dunlop ===");
    EXPECT_EQ(sizes[1], "[ ] KR106 Slick 90/80");
    EXPECT_EQ(sizes[7], "=== Pirelli ===");
    EXPECT_EQ(sizes[12], "[x] Diablo Rain NHS 100/70");
    const QStringList compounds = column_text(d->compounds_container());
    EXPECT_EQ(compounds.mid(0, 9), QStringList({"=== Dunlop ===", "[ ] MS1", "[ ] MS2", "[ ] MS3",
                                                "[ ] MS4", "[ ] M", "[ ] E", "[ ] W1", "[ ] W2"}));
    EXPECT_EQ(compounds[9], "=== Pirelli ===");
}

// Unticking a brand removes its boxes together with the edits made in them. Ticking it again
// restores the ticks from the selection the dialog was opened with: 110/70 is back and 125/70 is
// not.
TEST_F(MultiSelectDialogTest, RetickedBrandComesBackAsTheDialogOpened) {
    MultiSelectDialog* d = open({{"Pirelli"}, {"Pirelli Diablo Superbike NHS 110/70"}, {}});
    box_of(d->size_vars(), "Pirelli Diablo Superbike NHS 110/70")->click();  // untick
    box_of(d->size_vars(), "Pirelli Diablo Superbike NHS 125/70")->click();  // tick
    box_of(d->brand_vars(), "Pirelli")->click();
    EXPECT_TRUE(d->size_vars().empty());
    EXPECT_EQ(column_text(d->sizes_container()), QStringList());

    box_of(d->brand_vars(), "Pirelli")->click();
    EXPECT_TRUE(box_of(d->size_vars(), "Pirelli Diablo Superbike NHS 110/70")->isChecked());
    EXPECT_FALSE(box_of(d->size_vars(), "Pirelli Diablo Superbike NHS 125/70")->isChecked());
}

TEST_F(MultiSelectDialogTest, SavedSelectionOpensWithTheSameTicks) {
    const TyreSelection saved{{"Dunlop", "Pirelli"},
                              {"Dunlop KR106 Slick 120/70", "Pirelli Diablo Rain NHS 120/70"},
                              {"Dunlop MS2", "Pirelli SC3"}};
    MultiSelectDialog* d = open(saved);
    EXPECT_TRUE(box_of(d->size_vars(), "Dunlop KR106 Slick 120/70")->isChecked());
    EXPECT_TRUE(box_of(d->compound_vars(), "Pirelli SC3")->isChecked());
    EXPECT_FALSE(box_of(d->compound_vars(), "Pirelli SC1")->isChecked());
    d->save_and_close();
    // Every key of this selection has a box, so opening and saving gives back an equal selection.
    EXPECT_EQ(*saved_, saved);
}

TEST_F(MultiSelectDialogTest, CompoundWithoutSizeAndUnknownWheelSize) {
    MultiSelectDialog* d = open(FRESH_17);
    box_of(d->compound_vars(), "Pirelli SC2")->click();
    d->save_and_close();
    EXPECT_EQ(*saved_, (TyreSelection{{"Pirelli"}, {}, {"Pirelli SC2"}}));

    // No brand is offered for this wheel size, so even the "Pirelli" passed in has no box and the
    // saved selection is empty.
    MultiSelectDialog* empty = open(FRESH_17, "16");
    EXPECT_TRUE(empty->brand_vars().empty());
    EXPECT_EQ(column_text(empty->sizes_container()), QStringList());
    empty->save_and_close();
    EXPECT_EQ(*saved_, TyreSelection{});
}

TEST_F(MultiSelectDialogTest, ClosingWithoutSavingCallsNothing) {
    open(FRESH_17)->reject();
    test::flush_deferred_deletes();
    EXPECT_TRUE(dialog_.isNull());
    EXPECT_FALSE(saved_.has_value());
}

TEST_F(MultiSelectDialogTest, ReturnOrEnterSavesFromAnyBoxAndEscapeCancels) {
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Cleared on each pass, so that a result left by the first key cannot satisfy the checks
        // for the second.
        saved_.reset();
        MultiSelectDialog* d = open(FRESH_17);
        QCheckBox* compound = box_of(d->compound_vars(), "Pirelli SC2");
        compound->setChecked(true);
        test::press_key(compound, key);
        test::flush_deferred_deletes();
        EXPECT_TRUE(dialog_.isNull()) << key;
        ASSERT_TRUE(saved_.has_value()) << key;
        EXPECT_EQ(*saved_, (TyreSelection{{"Pirelli"}, {}, {"Pirelli SC2"}})) << key;
    }
    saved_.reset();
    MultiSelectDialog* d = open(FRESH_17);
    // The key goes to a box, not to the dialog itself, to show that a focused box does not swallow
    // it.
    test::press_key(box_of(d->brand_vars(), "Dunlop"), Qt::Key_Escape);
    test::flush_deferred_deletes();
    EXPECT_TRUE(dialog_.isNull());
    EXPECT_FALSE(saved_.has_value());
}

TEST_F(MultiSelectDialogTest, CentresOnItsParent) {
    parent_.resize(1000, 700);
    parent_.move(40, 30);
    parent_.show();
    MultiSelectDialog* d = open(FRESH_17);
    const QPoint origin = parent_.mapToGlobal(QPoint(0, 0));
    // Half the parent minus half the dialog's 950 by 500: 500 - 475 = 25 across and 350 - 250 =
    // 100 down. The origin is read back from the shown parent, so the check does not depend on
    // where the platform really placed the window.
    EXPECT_EQ(d->pos(), origin + QPoint(500 - 475, 350 - 250));
}

}  // namespace
}  // namespace ombrivo
