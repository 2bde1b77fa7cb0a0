/*
 * Builds the front and rear tyre panels, moves their texts from and to the session, and keeps the
 * wear results in step with the entries. Both axles run through the same code: an Axle holds one
 * side's lists and widgets, and is_front picks the session tyre, the labels and the lookup. List
 * picks, edits of the wear entries and depth fills end in calc_tyre_wear, which reads the widgets
 * afresh, so no wear figure is stored beside them. The advice goes in one pass from conditions and
 * planned laps to a question, and writes to the widgets after a yes. The session's tyres change in
 * copy_to_session.
 */
#include "ui/sheet/tyres_tab.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/compound_advice.h"
#include "calc/numbers.h"
#include "calc/tyre_wear.h"
#include "models/json_access.h"
#include "text/console.h"
#include "translations/translation_table.h"
#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/prompts.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"
#include "ui/dialogs/session_laps_dialog.h"
#include "ui/sheet/session_detail.h"

namespace ombrivo {

namespace {

// Row 0 holds the title, rows 1 to 6 the inputs and row 7 the wear panel; row 8 has a stretch but
// no widget.
constexpr int PANEL_ROWS = 9;
constexpr int LAPS_WIDTH = 50;   // px
constexpr int DEPTH_WIDTH = 45;  // px
constexpr int WRAP_WIDTH = 140;  // px
// The state an accepted advice gives a tyre, whatever the language.
constexpr const char* NEW_TYRE_STATE = "Nuova";

std::string std_text(const QString& text) {
    return text.toStdString();
}

// The workspace's profile; null without a workspace or when it cannot be read, which leaves the
// tyre lists and the rider category to their fallbacks.
const ArchiveConfig* readable_profile(const SessionContext* context) {
    if (context == nullptr) {
        return nullptr;
    }
    // Reading the profile may throw. Swallowing that here lets the constructor and the advice go
    // on without a profile. The pointer returned refers to the context's own object, so callers
    // use it at once and keep copies of what they need.
    try {
        return &context->config();
    } catch (...) {
        return nullptr;
    }
}

// The items of an allowed list (a stored element that is no text shows as ""), or "-".
QStringList choice_list(const nlohmann::ordered_json& allowed) {
    QStringList items;
    for (const std::string& item : texts_of(allowed)) {
        items << to_qstring(item);
    }
    // The list must never be empty, because populate() takes items.front() for a tyre field with
    // nothing stored.
    if (items.isEmpty()) {
        items << QStringLiteral("-");
    }
    return items;
}

// The condition labels' texts in every language: a stored condition was picked in the language
// of its moment.
TrackConditionTexts condition_label_texts() {
    return track_condition_texts([](std::string_view key) {
        const TranslationRow* row = translation_table().find(key);
        // Both branches name the same span type, since the two sides of the conditional need a
        // common one. A key without a row yields an empty span, not an error.
        return row == nullptr ? std::span<const std::string_view>()
                              : std::span<const std::string_view>(row->texts);
    });
}

std::vector<std::string> std_list(const QStringList& items) {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(items.size()));
    for (const QString& item : items) {
        list.push_back(item.toStdString());
    }
    return list;
}

// Full Unicode lower case, for comparing two free texts.
std::string unicode_lower(std::string_view text) {
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

// A label that keeps one line where there is room and wraps down to WRAP_WIDTH where there is
// not: the longest wear labels (German, French, Spanish) would otherwise widen both panels past
// the sheet at the window's minimum size.
class WrappingLabel : public QLabel {
  public:
    explicit WrappingLabel(const QString& text) {
        set_plain_text(this, text);
        setWordWrap(true);
    }

    // QLabel's own hint for wrapped text may settle on a narrower, several-line shape, so this
    // asks for the full width of the text on one line, plus 2 px.
    QSize sizeHint() const override {
        const int width = fontMetrics().horizontalAdvance(text()) + 2;
        return {width, heightForWidth(width)};
    }
    // A text of 220 px has a hint of 222 and may shrink to 140, with the height its wrapped lines
    // need there. A text of 90 px has a hint of 92 and keeps 92 as its minimum, so short labels
    // are not forced up to WRAP_WIDTH.
    QSize minimumSizeHint() const override {
        const int width = std::min(WRAP_WIDTH, sizeHint().width());
        return {width, heightForWidth(width)};
    }
};

QLabel* result_label() {
    return plain_label(QStringLiteral("-"));
}

QLineEdit* depth_entry(int width) {
    auto* entry = new QLineEdit;
    entry->setFixedWidth(width);
    return entry;
}

// The sample text measured in build_wear_panel has this same form, so a change of decimals or unit
// here needs the same change there to keep the columns aligned.
QString wear_rate_text(const std::optional<double>& average) {
    return average ? to_qstring(format_fixed(*average, 3) + " mm/g") : QStringLiteral("-");
}

QString laps_text(const std::optional<double>& laps) {
    return laps ? to_qstring(format_whole_part(*laps)) : QStringLiteral("-");
}

// The block of one axle's pressure and warmer in the advice message.
void append_axle_block(std::string& message, const AxleAdvice& axle, bool is_front,
                       const std::string& rider_note) {
    // An axle without pressure and warmer values adds nothing to the message, though its compound
    // is still named in the lines above.
    if (!axle.values) {
        return;
    }
    // The axle's own rain flag chooses the title, so front and rear may be headed differently in
    // one message.
    const char* title = axle.rain ? (is_front ? "rain_params_front" : "rain_params_rear")
                                  : (is_front ? "slick_params_front" : "slick_params_rear");
    message += "\n\n" + t(title) + ":";
    message += "\n- " + t("tyre_hot_pressure") + ": " + axle.values->pressure + " Bar";
    if (axle.rider_note) {
        message += "\n" + rider_note;
    }
    message += "\n- " + t("tyre_warmer_temp") + ": " + axle.values->warmer + " \u00B0C";
}

std::string advice_message(const CompoundAdvice& advice, const std::string& category) {
    // An empty compound means there is no advice for that axle. It reads as "none" here, and
    // run_advice() later leaves that axle's widgets alone.
    const auto compound_or_none = [](const AxleAdvice& axle) {
        return axle.compound.empty() ? t("none") : axle.compound;
    };
    std::string message = t("compound_suggestion_header") + ":\n";
    message += "\n" + t("front_tyre") + ": " + compound_or_none(advice.front);
    message += "\n" + t("rear_tyre") + ": " + compound_or_none(advice.rear);
    // Built once because both axles share the rider's range; append_axle_block adds it for an axle
    // whose rider_note flag is set.
    const std::string rider_note =
        "  \u2139\uFE0F  Range per pilota " + category + ": " + advice.rider_range + " bar";
    append_axle_block(message, advice.front, true, rider_note);
    append_axle_block(message, advice.rear, false, rider_note);
    message += "\n\n" + t("apply_config_question");
    return message;
}

}  // namespace

TyresTab::TyresTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {
    // The flags and the allowed lists must be in place before the panels are built: the boxes take
    // their items from the lists, and the signal handlers copy is_front. An Axle starts as a front
    // one, so without the second assignment the rear panel would show and drive the front tyre.
    front_.is_front = true;
    rear_.is_front = false;
    read_allowed_lists();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The panels' row takes the spare height, and the button below keeps its own.
    grid->setRowStretch(0, 1);
    grid->addWidget(build_axle_panel(front_), 0, 0);
    grid->addWidget(build_axle_panel(rear_), 0, 1);

    btn_suggest_ = new QPushButton(ui_text("suggest_compounds_btn"));
    btn_suggest_->setMinimumHeight(32);
    // In a QDialog, Enter pressed in an entry can trigger an auto-default button. Turning that off
    // keeps the key from starting the advice.
    btn_suggest_->setAutoDefault(false);
    set_button_style(btn_suggest_, ButtonStyle::advice);
    connect(btn_suggest_, &QPushButton::clicked, this, [this] { suggest_compounds(); });
    grid->addWidget(btn_suggest_, 1, 0, 1, 2);
    // The content gets its layout before it is handed over, as QScrollArea expects, and from here
    // the scroll area owns it.
    scroll->setWidget(content);
}

// Runs in the constructor, so the choice lists keep the profile as it stood when the tab was
// built. The bike is copied, and a default Bike stands in when no profile is readable.
void TyresTab::read_allowed_lists() {
    const ArchiveConfig* profile = readable_profile(environment().context);
    const Bike bike = profile != nullptr ? profile->bike : Bike();
    front_.brands = choice_list(bike.allowed_front_brands);
    front_.sizes = choice_list(bike.allowed_front_sizes);
    front_.compounds = choice_list(bike.allowed_front_compounds);
    rear_.brands = choice_list(bike.allowed_rear_brands);
    rear_.sizes = choice_list(bike.allowed_rear_sizes);
    rear_.compounds = choice_list(bike.allowed_rear_compounds);
}

// Creates the axle's widgets and stores their pointers in it. The layouts give the widgets their
// Qt parents, so the Axle does not own them and nothing here deletes them.
QWidget* TyresTab::build_axle_panel(Axle& axle) {
    auto* panel = new QFrame;
    set_surface(panel, Colour::frame, 6);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 6, 12, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    for (int row = 0; row < PANEL_ROWS; ++row) {
        grid->setRowStretch(row, 1);
    }

    grid->addWidget(sheet::section_title(ui_text(axle.is_front ? "front_tyre" : "rear_tyre")), 0, 0,
                    1, 2, Qt::AlignLeft | Qt::AlignVCenter);

    const auto add_row = [grid](int row, std::string_view key, QWidget* input) {
        grid->addWidget(plain_label(ui_text(key)), row, 0);
        grid->addWidget(input, row, 1);
    };
    // The lambda is called long after this method has returned, so it copies the flag and captures
    // no reference to the parameter.
    const auto run_wear = [this, is_front = axle.is_front] {
        is_front ? calc_f_wear() : calc_r_wear();
    };

    axle.brand = new ChoiceBox(axle.brands);
    axle.size = new ChoiceBox(axle.sizes);
    // Sizes differ at their end ("… 120/70 ZR17"), so that is the part kept in view.
    axle.size->set_elide_mode(Qt::ElideMiddle);
    axle.compound = new ChoiceBox(axle.compounds);
    for (ChoiceBox* box : {axle.brand, axle.size, axle.compound}) {
        connect(box, &ChoiceBox::picked, this, run_wear);
    }
    axle.hot = new QLineEdit;
    axle.warm_temp = new QLineEdit;
    // The items use the same ui_text keys that on_state_change() compares with, so a picked label
    // can be told apart by its text.
    axle.state = new ChoiceBox({ui_text("tyre_new"), ui_text("tyre_used")});
    connect(axle.state, &ChoiceBox::picked, this,
            [this, is_front = axle.is_front](const QString& choice) {
                is_front ? on_f_state_change(choice) : on_r_state_change(choice);
            });

    add_row(1, "tyre_brand_model", axle.brand);
    add_row(2, "tyre_size", axle.size);
    add_row(3, "tyre_compound", axle.compound);
    add_row(4, "tyre_hot_pressure", axle.hot);
    add_row(5, "tyre_warmer_temp", axle.warm_temp);
    add_row(6, "tyre_state", axle.state);
    grid->addWidget(build_wear_panel(axle), 7, 0, 1, 2);
    return panel;
}

QWidget* TyresTab::build_wear_panel(Axle& axle) {
    auto* panel = new QFrame;
    set_surface(panel, Colour::transparent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Value columns as wide as an average, so that both axles' labels wrap alike and
    // their rows line up whatever the results show.
    const int value_width = panel->fontMetrics().horizontalAdvance(QStringLiteral("0.000 mm/g"));
    grid->setColumnMinimumWidth(1, value_width);
    grid->setColumnMinimumWidth(2, value_width);

    QLabel* heading = plain_label(ui_text("tyre_wear_section"));
    set_pixel_font(heading, 12, FontStyle::bold);
    grid->addWidget(heading, 0, 0, 1, 3);

    axle.laps = depth_entry(LAPS_WIDTH);
    axle.pre_l = depth_entry(DEPTH_WIDTH);
    axle.pre_r = depth_entry(DEPTH_WIDTH);
    axle.post_l = depth_entry(DEPTH_WIDTH);
    axle.post_r = depth_entry(DEPTH_WIDTH);
    axle.avg_l = result_label();
    axle.avg_r = result_label();
    axle.drop = result_label();
    axle.end = result_label();
    axle.grip = result_label();
    // Every key release runs the calculator, also of keys that change nothing, and so does an
    // edit without a key (a paste from the context menu).
    for (QLineEdit* entry : {axle.laps, axle.pre_l, axle.pre_r, axle.post_l, axle.post_r}) {
        // The filter sees the releases and textEdited sees the changes, so a typed digit runs the
        // calculator twice. That does no harm, as it reads the entries and writes labels.
        // textEdited stays silent on setText(), which is why code that fills the entries calls the
        // calculator itself.
        entry->installEventFilter(this);
        connect(entry, &QLineEdit::textEdited, this,
                [this, is_front = axle.is_front] { is_front ? calc_f_wear() : calc_r_wear(); });
    }

    // Column 0 holds the labels. The two value columns hold left and right, in that order, for
    // depths and averages.
    const auto label = [grid](int row, std::string_view key) {
        grid->addWidget(new WrappingLabel(ui_text(key)), row, 0);
    };
    label(1, "tyre_laps");
    grid->addWidget(axle.laps, 1, 1, Qt::AlignLeft);
    label(2, "tyre_pre_lr");
    grid->addWidget(axle.pre_l, 2, 1, Qt::AlignLeft);
    grid->addWidget(axle.pre_r, 2, 2, Qt::AlignLeft);
    label(3, "tyre_post_lr");
    grid->addWidget(axle.post_l, 3, 1, Qt::AlignLeft);
    grid->addWidget(axle.post_r, 3, 2, Qt::AlignLeft);
    label(4, "tyre_avg_per_lap");
    grid->addWidget(axle.avg_l, 4, 1);
    grid->addWidget(axle.avg_r, 4, 2);
    // The three projections have one value per axle, so they span both value columns, which also
    // gives the longer rain notice room.
    label(5, "tyre_est_drop_laps");
    grid->addWidget(axle.drop, 5, 1, 1, 2);
    label(6, "tyre_est_end_laps");
    grid->addWidget(axle.end, 6, 1, 1, 2);
    label(7, "tyre_est_grip");
    grid->addWidget(axle.grip, 7, 1, 1, 2);
    return panel;
}

void TyresTab::populate() {
    // The explicit return type makes the lambda hand out a reference into the session; without it
    // the tyre would be copied.
    const auto tyre_of = [this](const Axle& a) -> const TyreDetails& {
        return a.is_front ? session().tyres.front : session().tyres.rear;
    };
    for (Axle* a : {&front_, &rear_}) {
        const TyreDetails& tyre = tyre_of(*a);
        // With nothing stored, the box shows the first allowed item, or "-" when the list has
        // none. A stored text is shown as it is, even if it is not among the allowed items.
        const auto show = [](ChoiceBox* box, const std::string& stored, const QStringList& items) {
            box->set_text(stored.empty() ? items.front() : to_qstring(stored));
        };
        show(a->brand, tyre.brand, a->brands);
        show(a->size, tyre.size, a->sizes);
        show(a->compound, tyre.compound, a->compounds);
        a->hot->setText(to_qstring(tyre.pressure_hot));
        a->warm_temp->setText(to_qstring(tyre.warmer_temp));
        // The state has no fallback: an empty stored state leaves the box with an empty text.
        a->state->set_text(to_qstring(tyre.is_new));
    }
    // The wear pass comes second because the calculator also reads brand, size and compound, which
    // the first loop has just set. Run earlier, it would work with the previous card's tyre.
    for (Axle* a : {&front_, &rear_}) {
        const TyreDetails& tyre = tyre_of(*a);
        a->laps->setText(to_qstring(tyre.laps));
        a->pre_l->setText(to_qstring(tyre.wear_left_pre));
        a->pre_r->setText(to_qstring(tyre.wear_right_pre));
        a->post_l->setText(to_qstring(tyre.wear_left_post));
        a->post_r->setText(to_qstring(tyre.wear_right_post));
        calc_tyre_wear(*a);
    }
}

// Inputs go back as text, without a check that they are numbers. The wear results are not written,
// since populate() works them out again.
void TyresTab::copy_to_session() {
    for (Axle* a : {&front_, &rear_}) {
        TyreDetails& tyre = a->is_front ? session().tyres.front : session().tyres.rear;
        tyre.brand = trimmed_text(a->brand->text());
        tyre.size = trimmed_text(a->size->text());
        tyre.compound = trimmed_text(a->compound->text());
        tyre.pressure_hot = trimmed_text(a->hot->text());
        tyre.warmer_temp = trimmed_text(a->warm_temp->text());
        // Despite its name, is_new holds the state box's text and not a flag.
        tyre.is_new = trimmed_text(a->state->text());
        tyre.laps = trimmed_text(a->laps->text());
        tyre.wear_left_pre = trimmed_text(a->pre_l->text());
        tyre.wear_right_pre = trimmed_text(a->pre_r->text());
        tyre.wear_left_post = trimmed_text(a->post_l->text());
        tyre.wear_right_post = trimmed_text(a->post_r->text());
    }
}

void TyresTab::set_conditions_reader(ConditionsReader reader) {
    conditions_reader_ = std::move(reader);
}

void TyresTab::set_laps_asker(LapsAsker asker) {
    laps_asker_ = std::move(asker);
}

// Entries are matched by pointer. The event is passed on to the base class whether or not it
// matched, so the entry still handles its key release.
bool TyresTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        for (Axle* a : {&front_, &rear_}) {
            for (const QLineEdit* entry : {a->laps, a->pre_l, a->pre_r, a->post_l, a->post_r}) {
                if (watched == entry) {
                    calc_tyre_wear(*a);
                }
            }
        }
    }
    return SheetTab::eventFilter(watched, event);
}

void TyresTab::calc_f_wear() {
    calc_tyre_wear(front_);
}

void TyresTab::calc_r_wear() {
    calc_tyre_wear(rear_);
}

void TyresTab::show_no_wear(Axle& axle) {
    for (QLabel* label : {axle.avg_l, axle.avg_r, axle.drop, axle.end, axle.grip}) {
        label->setText(QStringLiteral("-"));
    }
}

void TyresTab::calc_tyre_wear(Axle& axle) {
    // The values are matched by position and most are plain strings, so the compiler would not
    // notice a swapped pair. Keep the order laps, pre left, pre right, post left, post right,
    // brand, size, compound.
    const TyreWearInput input{std_text(axle.laps->text()),
                              std_text(axle.pre_l->text()),
                              std_text(axle.pre_r->text()),
                              std_text(axle.post_l->text()),
                              std_text(axle.post_r->text()),
                              std_text(axle.brand->text()),
                              std_text(axle.size->text()),
                              std_text(axle.compound->text()),
                              axle.is_front};
    // The namespace is spelled out because the member function of the same name hides the free one
    // inside this class.
    const TyreWearResult result = ombrivo::calc_tyre_wear(input);
    // Without laps, or after a failed calculation, all five results go back to "-", so no figures
    // from earlier entries stay on screen.
    if (result.status == WearStatus::no_laps || result.status == WearStatus::failed) {
        show_no_wear(axle);
        return;
    }
    axle.avg_l->setText(wear_rate_text(result.average_left));
    axle.avg_r->setText(wear_rate_text(result.average_right));
    // A rain tyre keeps its measured averages, but the drop, end and grip estimates are replaced
    // by a notice.
    if (result.status == WearStatus::rain) {
        const QString not_available = ui_text("not_available_rain");
        for (QLabel* label : {axle.drop, axle.end, axle.grip}) {
            label->setText(not_available);
        }
        return;
    }
    // Either projection may be missing by itself and then shows "-". The grip has a value whenever
    // this point is reached.
    axle.drop->setText(laps_text(result.laps_to_drop));
    axle.end->setText(laps_text(result.laps_to_end));
    axle.grip->setText(to_qstring(format_fixed(result.grip, 1) + "%"));
}

void TyresTab::on_f_state_change(const QString& choice) {
    on_state_change(true, choice);
}

void TyresTab::on_r_state_change(const QString& choice) {
    on_state_change(false, choice);
}

void TyresTab::on_state_change(bool is_front, const QString& choice) {
    // Called from a Qt signal, which exceptions must not pass through, so whatever the fills throw
    // ends as a console line.
    try {
        if (choice == ui_text("tyre_new")) {
            set_new_tyre_wear(is_front);
        } else {
            set_used_tyre_wear(is_front);
        }
    } catch (const std::exception& e) {
        console_line(std::string("Error fetching used tyre data: ") + e.what());
    } catch (...) {
        console_line("Error fetching used tyre data: unknown error");
    }
}

void TyresTab::set_new_tyre_wear(bool is_front) {
    Axle& a = axle(is_front);
    const std::optional<std::string> depth =
        nominal_new_depth(std_text(a.brand->text()), std_text(a.size->text()), is_front);
    // A make without a nominal depth leaves the pre depths as they were. When there is one, it
    // goes to both sides; laps and post depths are not touched.
    if (depth) {
        a.pre_l->setText(to_qstring(*depth));
        a.pre_r->setText(to_qstring(*depth));
    }
    calc_tyre_wear(a);
}

void TyresTab::set_used_tyre_wear(bool is_front) {
    const SessionContext* context = environment().context;
    if (context == nullptr) {
        return;
    }
    Axle& a = axle(is_front);
    try {
        // Nothing to read, here or without a context above, ends the fill before an entry or a
        // result is touched.
        const std::optional<std::vector<SessionSetup>> stored = context->stored_sessions();
        if (!stored) {
            return;
        }
        // The tyre is looked up by the texts now in the boxes, typed ones included. The session's
        // own id goes along so that the search knows which session it is for, and unicode_lower
        // lets the texts be compared without regard to case.
        const std::optional<UsedTyreDepths> depths = find_used_tyre_depths(
            *stored, session().session_id, is_front, std_text(a.brand->text()),
            std_text(a.size->text()), std_text(a.compound->text()), unicode_lower);
        if (depths) {
            a.pre_l->setText(to_qstring(depths->left));
            a.pre_r->setText(to_qstring(depths->right));
        }
    } catch (const std::exception& e) {
        console_line(std::string("Error fetching used tyre data: ") + e.what());
    }
    calc_tyre_wear(a);
}

// Turns what run_advice() throws into an error box, including its own complaint about a track
// temperature that is not a number.
void TyresTab::suggest_compounds() {
    try {
        run_advice();
    } catch (const std::exception& e) {
        prompts().error(this, ui_text("error"), ui_text("suggest_error_msg", {{"err", e.what()}}));
    } catch (...) {
        prompts().error(this, ui_text("error"),
                        ui_text("suggest_error_msg", {{"err", "unknown error"}}));
    }
}

// The steps go from cheap checks to questions: temperature, planned laps, advice, confirmation.
// Each early return comes before the first widget is written, so a cancelled or fruitless run
// leaves the tab unchanged.
void TyresTab::run_advice() {
    const TrackConditions conditions = read_conditions();
    const std::string temp_text = trimmed_text(conditions.track_temp);
    // A blank temperature is an ordinary omission and gets a warning, while text that is no number
    // is thrown and shown as an error. Both are settled before the rider is asked for laps.
    if (temp_text.empty()) {
        prompts().warning(this, ui_text("warning"), ui_text("no_track_temp_warning"));
        return;
    }
    const std::optional<double> track_temp = parse_decimal(temp_text);
    if (!track_temp) {
        throw std::invalid_argument("the track temperature is not a number: " + temp_text);
    }
    const std::string condition = std_text(conditions.track_condition);

    // The lambda is called on the spot, and just when no asker is installed. The return code of
    // exec() is not needed, because planned_laps() is empty after a cancel.
    const std::optional<std::int64_t> laps =
        laps_asker_ ? laps_asker_(window()) : [this]() -> std::optional<std::int64_t> {
        SessionLapsDialog dialog(window());
        dialog.exec();
        return dialog.planned_laps();
    }();
    if (!laps) {
        return;
    }

    const std::string category = std_text(rider_category());
    // Compounds come from the allowed lists, so one typed into a box is not a candidate; brand and
    // size come from the boxes as they read now. An empty allowed list arrives as the single item
    // "-". The fields are filled by position.
    AdviceRequest request{std_list(front_.compounds),
                          std_list(rear_.compounds),
                          *track_temp,
                          condition,
                          *laps,
                          std_text(front_.brand->text()),
                          std_text(front_.size->text()),
                          std_text(rear_.brand->text()),
                          std_text(rear_.size->text()),
                          category};
    // The condition may be stored in another language than the one on screen, so the labels of all
    // languages are passed along.
    const CompoundAdvice advice = advise_compounds(request, condition_label_texts());
    if (advice.status == AdviceStatus::no_compounds) {
        prompts().warning(this, ui_text("warning"), ui_text("no_compounds_configured"));
        return;
    }
    if (advice.status == AdviceStatus::none_found) {
        prompts().information(this, ui_text("info"), ui_text("no_compound_found"));
        return;
    }
    if (!prompts().question(this, ui_text("apply_configs_title"),
                            to_qstring(advice_message(advice, category)))) {
        return;
    }
    for (const AxleAdvice* choice : {&advice.front, &advice.rear}) {
        if (choice->compound.empty()) {
            continue;
        }
        // Comparing addresses tells which axle this is, since the loop walks pointers to the two
        // members of advice.
        const bool is_front = choice == &advice.front;
        Axle& a = axle(is_front);
        a.compound->set_text(to_qstring(choice->compound));
        a.state->set_text(QString::fromUtf8(NEW_TYRE_STATE));
        // Setting the state text is followed by an explicit depth fill, so that the accepted tyre
        // starts from its nominal depth. Brand and size stay as the rider had them and decide that
        // depth.
        set_new_tyre_wear(is_front);
        // Without values the rider's own pressure and warmer entries stay, even though the
        // compound has changed.
        if (choice->values) {
            a.hot->setText(to_qstring(choice->values->pressure));
            a.warm_temp->setText(to_qstring(choice->values->warmer));
        }
        // The compound decides whether the tyre counts as a rain tyre.
        calc_tyre_wear(a);
    }
}

// The reader supplies what the conditions tab shows, edits included; the stored session values can
// lag behind it until the sheet is copied back.
TyresTab::TrackConditions TyresTab::read_conditions() const {
    if (conditions_reader_) {
        return conditions_reader_();
    }
    return {to_qstring(session().track_temp), to_qstring(session().track_condition)};
}

// The result goes into both the request and the message, so the rider sees the category that was
// used. Without a profile, or with an empty category, it is the amateur label in the current
// language.
QString TyresTab::rider_category() const {
    const ArchiveConfig* profile = readable_profile(environment().context);
    if (profile != nullptr && !profile->rider.category.empty()) {
        return to_qstring(profile->rider.category);
    }
    return ui_text("rider_category_amateur");
}

}  // namespace ombrivo
