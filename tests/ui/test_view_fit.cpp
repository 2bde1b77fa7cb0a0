// Every view fits its window in every language: at the main window's default size (1100x750)
// and at its smallest (1000x700) no horizontal scroll bar shows, and no label, button or entry
// is narrower than its text (or placeholder) needs or cut by the widget around it; and Tab runs
// through every grid row by row, left to right. Dialogs and the wizard are checked at their own
// sizes.
//
// The checks walk the visible widget tree and know no view's members, so a view may change its
// layout freely: what is measured is what a rider sees. Widgets that elide by design (a choice
// box set to elide, an ElidedLabel, a label showing "…" with its full text as tooltip) are
// skipped; a WrappedLabel needs room for its widest character, since it breaks a long word.
//
// The workspace is also checked on a profile whose texts are long unbroken runs of letters: it
// must fit as well, and its sidebar keep the width it has on an ordinary profile. On the engine
// tab, the simulator's result shows once an engine speed is typed, and at the default size
// before any scrolling.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calc/tyre_rules.h"
#include "storage/file_manager.h"
#include "support/qt/widget_helpers.h"
#include "support/temp_workspace.h"
#include "translations/translations.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/elided_label.h"
#include "ui/common/wrapped_label.h"
#include "ui/dialogs/fuel_session_type_dialog.h"
#include "ui/dialogs/multi_select_dialog.h"
#include "ui/dialogs/session_laps_dialog.h"
#include "ui/sample_archives.h"
#include "ui/session_detail_fixture.h"
#include "ui/sheet/engine_tab.h"
#include "ui/sheet/session_detail.h"
#include "ui/start/start_screen.h"
#include "ui/workspace/app_window.h"
#include "ui/workspace/session_wizard.h"

namespace ombrivo::test {
namespace {

// Slack for rounding between a font's advance and the pixels a style gives a text.
constexpr int SLACK = 1;

const char* const SHEET_TABS[] = {"conditions", "tyres",  "fork",        "shock",
                                  "engine",     "clutch", "maintenance", "notes"};
const char* const LANGUAGES[] = {"it", "en", "fr", "de", "es"};

// The sheet's profile with a long unbroken run of letters in each text of the profile card.
ArchiveConfig long_word_profile() {
    return with_long_words(sheet_profile());
}

// sheet_tab shows a card whose current column comes from the session before; blank_sheet_tab
// the only card of an archive, nothing filled in, so that every hint shows.
enum class View {
    start_screen,
    workspace,
    long_name_workspace,
    long_word_workspace,
    sheet_tab,
    blank_sheet_tab,
    wizard,
    laps_dialog,
    race_dialog,
    tyre_dialog
};

struct FitCase {
    View view;
    int tab;  // the sheet tab, for the sheet views
    const char* lang;
    QSize size;        // the window's size; empty: the view's own (for dialogs and the wizard)
    bool own_minimum;  // the wizard at its own minimum size
    std::string label;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.label;
}

std::vector<FitCase> fit_cases() {
    std::vector<FitCase> cases;
    const QSize sizes[] = {{1100, 750}, {1000, 700}};
    const auto size_name = [](QSize s) {
        return std::to_string(s.width()) + "x" + std::to_string(s.height());
    };
    for (const char* lang : LANGUAGES) {
        for (QSize size : sizes) {
            const std::string suffix = std::string("_") + lang + "_" + size_name(size);
            cases.push_back({View::start_screen, 0, lang, size, false, "start_screen" + suffix});
            cases.push_back({View::workspace, 0, lang, size, false, "workspace" + suffix});
            cases.push_back(
                {View::long_name_workspace, 0, lang, size, false, "long_name_workspace" + suffix});
            cases.push_back(
                {View::long_word_workspace, 0, lang, size, false, "long_word_workspace" + suffix});
            for (int tab = 0; tab < static_cast<int>(std::size(SHEET_TABS)); ++tab) {
                cases.push_back({View::sheet_tab, tab, lang, size, false,
                                 std::string("sheet_") + SHEET_TABS[tab] + suffix});
                cases.push_back({View::blank_sheet_tab, tab, lang, size, false,
                                 std::string("blank_sheet_") + SHEET_TABS[tab] + suffix});
            }
        }
        const std::string suffix = std::string("_") + lang;
        cases.push_back({View::wizard, 0, lang, {}, false, "wizard" + suffix});
        cases.push_back({View::wizard, 0, lang, {}, true, "wizard_smallest" + suffix});
        cases.push_back({View::laps_dialog, 0, lang, {}, false, "laps_dialog" + suffix});
        cases.push_back({View::race_dialog, 0, lang, {}, false, "race_dialog" + suffix});
        cases.push_back({View::tyre_dialog, 0, lang, {}, false, "tyre_dialog" + suffix});
    }
    return cases;
}

// Where a widget sits, for failure messages: its class and text, and its parents' classes.
std::string describe(const QWidget* widget) {
    std::string path;
    for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        const std::string name =
            w->objectName().isEmpty() ? "" : "#" + w->objectName().toStdString();
        path = std::string(w->metaObject()->className()) + name + (path.empty() ? "" : ">") + path;
    }
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
    }
    return text.isEmpty() ? path : path + " \"" + text.left(40).toStdString() + "\"";
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A label's text as shown: rich text reduced to its plain words.
QString shown_text(const QLabel* label) {
    if (label->textFormat() == Qt::RichText) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    return label->textFormat() == Qt::AutoText ? test::shown_text(label->text()) : label->text();
}

QString without_mnemonics(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The widest line of a text, or with word_wrap its widest word.
int text_need(const QFontMetrics& metrics, const QString& text, bool word_wrap) {
    int need = 0;
    const QStringList parts = word_wrap ? text.split(QRegularExpression(QStringLiteral("\\s+")))
                                        : text.split(QLatin1Char('\n'));
    for (const QString& part : parts) {
        need = std::max(need, metrics.horizontalAdvance(part));
    }
    return need;
}

// The widest character of a text.
int widest_character(const QFontMetrics& metrics, const QString& text) {
    int need = 0;
    for (const QChar c : text) {
        need = std::max(need, metrics.horizontalAdvance(c));
    }
    return need;
}

bool elided_by_design(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (const auto* box = qobject_cast<const ChoiceBox*>(w);
            box != nullptr && box->elide_mode() != Qt::ElideNone) {
            return true;
        }
    }
    if (qobject_cast<const ElidedLabel*>(widget) != nullptr) {
        return true;  // the sheet's title
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text().contains(QChar(0x2026)) && !label->toolTip().isEmpty();
    }
    return false;
}

void check_label(const QLabel* label, std::vector<std::string>& faults) {
    const QString text = shown_text(label);
    if (text.trimmed().isEmpty() || !label->pixmap().isNull()) {
        return;
    }
    const int room =
        label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    const int need = qobject_cast<const WrappedLabel*>(label) != nullptr
                         ? widest_character(label->fontMetrics(), text)
                         : text_need(label->fontMetrics(), text, label->wordWrap());
    if (need > room + SLACK) {
        faults.push_back(describe(label) + " needs " + std::to_string(need) + " px, has " +
                         std::to_string(room));
        return;
    }
    const int lines_height =
        label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (label->height() + SLACK < lines_height) {
        faults.push_back(describe(label) + " needs " + std::to_string(lines_height) +
                         " px of height, has " + std::to_string(label->height()));
    }
}

void check_button(const QAbstractButton* button, std::vector<std::string>& faults) {
    const QString text = without_mnemonics(button->text());
    if (text.trimmed().isEmpty()) {
        return;
    }
    int room = 0;
    int need = 0;
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        need = text_need(push->fontMetrics(), text, false) +
               (push->icon().isNull() ? 0 : push->iconSize().width() + 4);
    } else {
        // Tool buttons, check boxes and radio buttons size themselves exactly to what they show.
        room = button->width();
        need = button->sizeHint().width();
    }
    if (need > room + SLACK) {
        faults.push_back(describe(button) + " needs " + std::to_string(need) + " px, has " +
                         std::to_string(room));
    }
}

// An entry's placeholder, or the text of a read-only one; what a rider types may scroll.
void check_entry(const QLineEdit* entry, std::vector<std::string>& faults) {
    const QString text = entry->text().isEmpty() ? entry->placeholderText()
                         : entry->isReadOnly()   ? entry->displayText()
                                                 : QString();
    if (text.isEmpty()) {
        return;
    }
    QStyleOptionFrame option;
    option.initFrom(entry);
    option.rect = entry->rect();
    option.lineWidth = entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, entry)
                                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = entry->textMargins();
    // QLineEdit keeps two pixels free on each side of its text.
    const int room =
        entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry).width() -
        margins.left() - margins.right() - 4;
    const int need = entry->fontMetrics().horizontalAdvance(text);
    if (need > room + SLACK) {
        faults.push_back(describe(entry) + " " + quoted(text).toStdString() + " needs " +
                         std::to_string(need) + " px, has " + std::to_string(room));
    }
}

// A widget that a parent cuts: some of it lies outside the parent it is drawn in. Inside a scroll
// area only a cut at the sides counts: what lies above or below the viewport is scrolled away.
void check_not_cut(const QWidget* widget, const QWidget* root, std::vector<std::string>& faults) {
    QRect rect(widget->mapTo(root, QPoint(0, 0)), widget->size());
    QRect visible = rect;
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        const QRect bounds(parent->mapTo(root, QPoint(0, 0)), parent->size());
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (area != nullptr && area->viewport() == parent) {
            if (visible.top() > bounds.bottom() || visible.bottom() < bounds.top()) {
                return;  // scrolled out of view
            }
            // The part above or below the viewport is scrolled away, not cut.
            const auto clip_height = [&bounds](QRect& r) {
                r.setTop(std::max(r.top(), bounds.top()));
                r.setBottom(std::min(r.bottom(), bounds.bottom()));
            };
            clip_height(rect);
            clip_height(visible);
            visible.setLeft(std::max(visible.left(), bounds.left()));
            visible.setRight(std::min(visible.right(), bounds.right()));
        } else {
            visible &= bounds;
        }
        if (parent == root) {
            break;
        }
    }
    if (visible.width() + SLACK < rect.width() || visible.height() + SLACK < rect.height()) {
        faults.push_back(describe(widget) + " is cut: " + std::to_string(visible.width()) + "x" +
                         std::to_string(visible.height()) + " of " + std::to_string(rect.width()) +
                         "x" + std::to_string(rect.height()) + " show");
    }
}

// Every fault of the visible widgets under root.
std::vector<std::string> fit_faults(QWidget* root) {
    std::vector<std::string> faults;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->isWindow() || widget->window() != root->window()) {
            continue;
        }
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
            area != nullptr && area->horizontalScrollBar()->isVisible()) {
            faults.push_back(describe(area) + " shows a horizontal scroll bar");
        }
        if (qobject_cast<const QScrollBar*>(widget) != nullptr) {
            continue;
        }
        const bool leaf = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
        if (leaf) {
            check_not_cut(widget, root, faults);
        }
        if (elided_by_design(widget)) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            check_label(label, faults);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            check_button(button, faults);
        } else if (const auto* entry = qobject_cast<const QLineEdit*>(widget)) {
            check_entry(entry, faults);
        }
    }
    return faults;
}

// The widgets under root that Tab reaches, in the order it reaches them.
std::vector<QWidget*> tab_chain(QWidget* root) {
    std::vector<QWidget*> chain;
    for (QWidget* w = root->nextInFocusChain(); w != root && w != nullptr;
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisible() && w->isEnabled() &&
            root->isAncestorOf(w)) {
            chain.push_back(w);
        }
    }
    return chain;
}

// Every grid whose cells Tab reaches in another order than row by row, left to right: a cell
// counts by the first of its widgets that Tab reaches.
std::vector<std::string> tab_order_faults(QWidget* root) {
    const std::vector<QWidget*> chain = tab_chain(root);
    const auto place_in_chain = [&chain](const QWidget* cell) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (chain[i] == cell || cell->isAncestorOf(chain[i])) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    };
    std::vector<std::string> faults;
    for (const QGridLayout* grid : root->findChildren<QGridLayout*>()) {
        struct Cell {
            int row;
            int column;
            std::ptrdiff_t place;
            const QWidget* widget;
        };
        std::vector<Cell> cells;
        for (int i = 0; i < grid->count(); ++i) {
            QWidget* widget = grid->itemAt(i)->widget();
            if (widget == nullptr || !widget->isVisible()) {
                continue;
            }
            int row = 0;
            int column = 0;
            int rows = 0;
            int columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            const std::ptrdiff_t place = place_in_chain(widget);
            if (place >= 0) {
                cells.push_back({row, column, place, widget});
            }
        }
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        });
        for (std::size_t i = 1; i < cells.size(); ++i) {
            if (cells[i].place < cells[i - 1].place) {
                faults.push_back(
                    describe(cells[i].widget) + " at row " + std::to_string(cells[i].row) +
                    ", column " + std::to_string(cells[i].column) + " is reached before " +
                    describe(cells[i - 1].widget) + " at row " + std::to_string(cells[i - 1].row) +
                    ", column " + std::to_string(cells[i - 1].column));
            }
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) {
        text += "\n  " + fault;
    }
    return text;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

class ViewFitTest : public ::testing::TestWithParam<FitCase> {
  protected:
    void SetUp() override {
        lang_manager().set_language(GetParam().lang);
        Appearance::instance().set_mode("dark");
    }
    void TearDown() override {
        dialog_.reset();
        host_.reset();
        flush_deferred_deletes();
        lang_manager().set_language("it");
    }

    // A top-level host of the case's size holding view.
    QWidget* host(QWidget* view) {
        auto* layout = new QVBoxLayout(host_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        host_->resize(GetParam().size);
        host_->show();
        settle();
        return host_.get();
    }

    // A workspace of the sheet's two cards, the second (whose current columns are empty)
    // selected.
    AppWindow* workspace(bool blank = false, bool long_name = false,
                         const ArchiveConfig& profile = sheet_profile()) {
        const std::string archive = files_.create_new_archive(profile);
        if (blank) {
            files_.save_session(archive, SessionSetup::make(1));
            return new AppWindow(host_.get(), archive, files_, [] {});
        }
        files_.save_session(archive, first_sheet_card());
        // A rubber row not filled in yet shows its placeholders.
        SessionSetup second = second_sheet_card();
        if (long_name) {
            // The sheet's title shortens such a name, with the whole name as its tooltip.
            second.session_name =
                "Qualifiche ufficiali del sabato mattina sul circuito con "
                "gomme usate e serbatoio pieno";
        }
        second.suspension.shock.bumpers.push_back(bump_rubber("", ""));
        files_.save_session(archive, second);
        return new AppWindow(host_.get(), archive, files_, [] {});
    }

    QWidget* build();

    TempWorkspace temp_;
    FileManager files_{(temp_ / "data").string()};
    std::unique_ptr<QWidget> host_ = std::make_unique<QWidget>();
    std::unique_ptr<QDialog> dialog_;
};

// The view of the case, shown at its size; null after a failed assertion.
QWidget* ViewFitTest::build() {
    const FitCase& c = GetParam();
    switch (c.view) {
        case View::start_screen:
            write_archive(files_, SampleArchive("R6", "Mugello", "2026-03-07", "Marco"), 2);
            write_archive(files_, SampleArchive("Panigale V4", "Autodromo Enzo e Dino Ferrari",
                                                "2026-04-11", "Giulia", "Ducati"));
            return host(new StartScreen(host_.get(), files_, [](const std::string&) {}));
        case View::workspace:
            return host(workspace());
        case View::long_name_workspace:
            return host(workspace(false, true));
        case View::long_word_workspace:
            return host(workspace(false, false, long_word_profile()));
        case View::sheet_tab:
        case View::blank_sheet_tab: {
            AppWindow* window = workspace(c.view == View::blank_sheet_tab);
            QWidget* root = host(window);
            SessionDetail* sheet = window->detail_widget();
            EXPECT_NE(sheet, nullptr);
            if (sheet == nullptr ||
                sheet->tab_view()->count() != static_cast<int>(std::size(SHEET_TABS))) {
                ADD_FAILURE() << "the sheet has no tab " << SHEET_TABS[c.tab];
                return nullptr;
            }
            sheet->tab_view()->setCurrentIndex(c.tab);
            settle();
            return root;
        }
        case View::wizard: {
            AppWindow* window = workspace();
            host(window);
            window->open_wizard();
            auto* wizard = window->findChild<SessionWizard*>();
            if (wizard == nullptr) {
                ADD_FAILURE() << "no wizard opened";
                return nullptr;
            }
            if (c.own_minimum) {
                wizard->resize(wizard->minimumSize());
            }
            settle();
            return wizard;
        }
        case View::laps_dialog:
            dialog_ = std::make_unique<SessionLapsDialog>(host_.get());
            break;
        case View::race_dialog:
            dialog_ = std::make_unique<FuelSessionTypeDialog>(host_.get());
            break;
        case View::tyre_dialog: {
            // Every brand ticked, so that every size and compound column is filled.
            const auto structure = tyre_structure_for(TYRE_STRUCTURE_FRONT, "17");
            TyreSelection all;
            all.brands = sorted_brands(structure);
            auto* dialog = new MultiSelectDialog(host_.get(), QStringLiteral("?"), structure, all,
                                                 [](const TyreSelection&) {});
            settle();
            return dialog;
        }
    }
    dialog_->show();
    settle();
    return dialog_.get();
}

TEST_P(ViewFitTest, ShowsEveryTextWholeWithoutHorizontalScrolling) {
    QWidget* root = build();
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> faults = fit_faults(root);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

TEST_P(ViewFitTest, TabFollowsEveryGridRowByRow) {
    QWidget* root = build();
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> faults = tab_order_faults(root);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << joined(faults);
}

// Whether all of widget shows: no parent up to its window cuts any of it.
bool wholly_shown(const QWidget* widget) {
    const QWidget* window = widget->window();
    const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QRect visible = rect;
    for (const QWidget* parent = widget->parentWidget(); parent != window;
         parent = parent->parentWidget()) {
        visible &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    }
    return widget->isVisible() && visible == rect;
}

// The engine tab's cases, for the simulator's result.
class SimulatorResultTest : public ViewFitTest {};

TEST_P(SimulatorResultTest, TheResultShowsOnceAnEngineSpeedIsTyped) {
    QWidget* root = build();
    ASSERT_NE(root, nullptr);
    const auto* window = root->findChild<AppWindow*>();
    ASSERT_NE(window, nullptr);
    EngineTab* engine = window->detail_widget()->engine_tab();
    ASSERT_NE(engine, nullptr);
    const QString caption_text = QString::fromStdString(t("simulated_rpm"));
    QLabel* caption = nullptr;
    for (QLabel* label : engine->findChildren<QLabel*>()) {
        if (label->text() == caption_text) {
            caption = label;
        }
    }
    ASSERT_NE(caption, nullptr);
    QLabel* result = engine->lbl_sim_result();
    if (GetParam().size == QSize(1100, 750)) {
        EXPECT_TRUE(wholly_shown(caption)) << "at the default size without scrolling";
        EXPECT_TRUE(wholly_shown(result)) << "at the default size without scrolling";
    }
    // The card plans no gears: the result is the long missing-ratios note.
    type_text(engine->ent_sim_rpm(), "9000");
    settle();
    EXPECT_EQ(result->text(), QString::fromStdString(t("enter_gear_ratios")));
    EXPECT_TRUE(wholly_shown(caption));
    EXPECT_TRUE(wholly_shown(result));
    // With the ratios of both gears, a number.
    const auto& planned = engine->gear_new_entries();
    for (const auto& [row, teeth] : {std::pair{0, std::pair{"36", "14"}}, {1, {"32", "17"}}}) {
        type_text(planned[row].first, teeth.first);
        type_text(planned[row].second, teeth.second);
    }
    settle();
    EXPECT_TRUE(result->text().endsWith(" giri/min")) << result->text().toStdString();
    EXPECT_TRUE(wholly_shown(caption));
    EXPECT_TRUE(wholly_shown(result));
}

std::vector<FitCase> engine_tab_cases() {
    std::vector<FitCase> cases = fit_cases();
    std::erase_if(cases, [](const FitCase& c) {
        return c.view != View::sheet_tab || std::string_view(SHEET_TABS[c.tab]) != "engine";
    });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EngineTab, SimulatorResultTest, ::testing::ValuesIn(engine_tab_cases()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return info.param.label;
                         });

// The long-word cases, for the sidebar's width.
class SidebarWidthTest : public ViewFitTest {
  protected:
    // The sidebar's width in a workspace of profile, shown at the case's size.
    int sidebar_width(const ArchiveConfig& profile) {
        host_ = std::make_unique<QWidget>();
        AppWindow* window = workspace(false, false, profile);
        host(window);
        return window->info_card()->parentWidget()->width();
    }
};

TEST_P(SidebarWidthTest, KeepsItsWidthWhateverTheProfileHolds) {
    const int ordinary = sidebar_width(sheet_profile());
    EXPECT_EQ(sidebar_width(long_word_profile()), ordinary);
}

std::vector<FitCase> long_word_cases() {
    std::vector<FitCase> cases = fit_cases();
    std::erase_if(cases, [](const FitCase& c) { return c.view != View::long_word_workspace; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LongWords, SidebarWidthTest, ::testing::ValuesIn(long_word_cases()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return info.param.label;
                         });

INSTANTIATE_TEST_SUITE_P(EveryView, ViewFitTest, ::testing::ValuesIn(fit_cases()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return info.param.label;
                         });

}  // namespace
}  // namespace ombrivo::test
