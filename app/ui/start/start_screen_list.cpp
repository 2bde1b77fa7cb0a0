// The start screen's archive list: its panel, the scan that feeds the filters and the form's
// suggestions, the cards, the selection and opening.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/common/appearance.h"
#include "ui/common/choice_box.h"
#include "ui/common/fitted_button.h"
#include "ui/common/guarded_action.h"
#include "ui/common/prompts.h"
#include "ui/common/segmented_button.h"
#include "ui/common/shell_controls.h"
#include "ui/common/view_text.h"
#include "ui/common/widget_text.h"
#include "ui/start/archive_card.h"
#include "ui/start/archive_list.h"
#include "ui/start/start_screen.h"

namespace ombrivo {
namespace {

// The distinct non-empty values, in character-code order (std::string compares bytes as
// unsigned values, which is code-point order for UTF-8).
QStringList sorted_values(const std::set<std::string>& values) {
    // A set iterates in ascending order, so appending keeps the list sorted. Capitals come before
    // small letters: "Zeta" stands ahead of "alfa".
    QStringList list;
    for (const std::string& value : values) {
        list.append(to_qstring(value));
    }
    return list;
}

// The ignored horizontal size hint, with the equal stretch given in create_list_panel, makes the
// five buttons share the row evenly however long their texts are.
QPushButton* list_button(const char* key, ButtonStyle style, bool bold) {
    auto* button = new FittedButton(ui_text(key), 13, bold ? FontStyle::bold : FontStyle::normal);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    set_button_style(button, style);
    return button;
}

// The texts around a card's values, looked up once for a whole list.
struct CardLabels {
    // Separators and line breaks are part of the labels, so make_archive_card only joins strings.
    std::string pilot = t("archive_pilot_label") + ": ";
    std::string organizer = "\n" + t("archive_organizer_label") + ": ";
    std::string date = "\n" + t("archive_date_label") + ": ";
    std::string sessions = " | " + t("archive_sessions_label") + ": ";
};

// An empty organizer drops its whole line. With labels P, D and S, rider Anna, date x and 3
// sessions, the details read "P: Anna", then "D: x | S: 3" on a second line.
std::unique_ptr<ArchiveCard> make_archive_card(const ArchiveSummary& record,
                                               const CardLabels& labels) {
    std::string details = labels.pilot + record.rider_name;
    if (!record.organizer.empty()) {
        details += labels.organizer + record.organizer;
    }
    details +=
        labels.date + record.date_created + labels.sessions + std::to_string(record.session_count);
    return std::make_unique<ArchiveCard>(to_qstring(record.track_name + " - " + record.bike_model),
                                         to_qstring(details));
}

// Returns the captioned column and hands its choice box back through `box`, which is the caller's
// own pointer. The box starts with the "all" entry alone; refresh_archives_list adds the values
// found by the scan.
QWidget* filter_column(QWidget* parent, const char* caption_key, ChoiceBox*& box,
                       const char* all_key) {
    auto* column = new QWidget(parent);
    column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    QLabel* caption = plain_label(ui_text(caption_key));
    set_pixel_font(caption, 11, FontStyle::bold);
    set_text_colour(caption, Colour::caption_text);
    layout->addWidget(caption);
    box = new ChoiceBox({ui_text(all_key)});
    box->set_text(ui_text(all_key));
    layout->addWidget(box);
    return column;
}

}  // namespace

QWidget* StartScreen::create_list_panel(QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QFrame* panel = create_panel(parent, column);

    auto* header = new QHBoxLayout;
    QLabel* title = plain_label(ui_text("open_existing"));
    set_pixel_font(title, 18, FontStyle::bold);
    // A long title takes a second line rather than running under the theme switch.
    title->setWordWrap(true);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(title, 1);
    w_.theme_switch =
        make_theme_switch(panel, [this](const QString& value) { change_theme(value); });
    header->addWidget(w_.theme_switch);
    column->addLayout(header);

    QLabel* subtitle = plain_label(ui_text("select_local_archive"));
    set_pixel_font(subtitle, 12);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    filters->addWidget(filter_column(panel, "filter_bike", w_.filter_bike_cb, "all_bikes"), 1);
    filters->addWidget(filter_column(panel, "filter_track", w_.filter_track_cb, "all_tracks"), 1);
    column->addLayout(filters);
    // Connected once both boxes exist, because apply_filters reads the two of them whichever was
    // picked.
    for (ChoiceBox* box : {w_.filter_bike_cb, w_.filter_track_cb}) {
        connect(box, &ChoiceBox::picked, this, [this] { apply_filters(); });
    }

    w_.archives_container = new ArchiveList(ui_text("detected_archives"));
    column->addWidget(w_.archives_container, 1);
    // The row indexes archive_buttons_, which apply_filters fills in the same order as the cards.
    // A row outside it is ignored.
    connect(w_.archives_container, &ArchiveList::card_chosen, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(archive_buttons_.size())) {
            // A reference is enough here: select_archive changes no entry's place in
            // archive_buttons_.
            const ArchiveButton& pressed = archive_buttons_[static_cast<std::size_t>(row)];
            select_archive(pressed.path, pressed.card);
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    w_.btn_refresh = list_button("refresh_list", ButtonStyle::neutral, false);
    w_.btn_delete = list_button("delete", ButtonStyle::danger, true);
    w_.btn_open = list_button("open_selected", ButtonStyle::accent, true);
    w_.btn_export = list_button("export_archive", ButtonStyle::success, true);
    w_.btn_import = list_button("import_archive", ButtonStyle::info, true);
    for (QPushButton* button :
         {w_.btn_refresh, w_.btn_delete, w_.btn_open, w_.btn_export, w_.btn_import}) {
        buttons->addWidget(button, 1);
    }
    connect(w_.btn_refresh, &QPushButton::clicked, this, [this] { refresh_archives_list(); });
    connect(w_.btn_delete, &QPushButton::clicked, this, [this] { delete_selected_archive(); });
    connect(w_.btn_open, &QPushButton::clicked, this, [this] { open_selected_archive(); });
    connect(w_.btn_export, &QPushButton::clicked, this, [this] { export_selected_archive(); });
    connect(w_.btn_import, &QPushButton::clicked, this, [this] { import_archive(); });
    set_selection_buttons_enabled(false);
    column->addLayout(buttons);
    return panel;
}

// Scans the archives again and rebuilds what depends on them: the form's suggestions, the filter
// entries and finally the cards. What the user typed or picked is carried over, but the selection
// is lost, since apply_filters clears it.
void StartScreen::refresh_archives_list() {
    first_scan_pending_ = false;
    if (!run_guarded(this, "error", "error_scan_archives",
                     [this] { archives_data_ = file_manager_.scan_archives(); })) {
        // After a failed scan the old records are dropped, so the list offers no archive that may
        // no longer be there.
        archives_data_.clear();
    }

    // These texts are read before set_items replaces the entries, so that each can be put back
    // afterwards.
    const QString bike_shown = w_.filter_bike_cb->text();
    const QString track_shown = w_.filter_track_cb->text();
    const QString brand_typed = w_.entry_bike_brand->text();
    const QString model_typed = w_.entry_bike_model->text();

    std::set<std::string> models;
    std::set<std::string> brands;
    std::set<std::string> tracks;
    for (const ArchiveSummary& record : archives_data_) {
        // Each pair joins a target set to a pointer to the record's field, so only pointers are
        // copied. Empty fields are skipped, or the lists would offer a blank entry.
        for (auto [set, value] :
             {std::pair{&models, &record.bike_model}, std::pair{&brands, &record.bike_brand},
              std::pair{&tracks, &record.track_name}}) {
            if (!value->empty()) {
                set->insert(*value);
            }
        }
    }

    w_.entry_bike_brand->set_items(sorted_values(brands));
    w_.entry_bike_brand->set_text(brand_typed);
    w_.entry_bike_model->set_items(sorted_values(models));
    w_.entry_bike_model->set_text(model_typed);

    // While the flag is set apply_filters returns at once. A pick signalled during the refill
    // therefore cannot rebuild the cards with one box still holding old entries; the call at the
    // end does it once for both.
    updating_filters_ = true;
    const auto refill = [](ChoiceBox* box, const QString& all, const QStringList& values,
                           const QString& shown) {
        box->set_items(QStringList{all} + values);
        // A filter value that vanished from the archives falls back to "all". If the last archive
        // of model A was deleted while A was the filter, keeping A would leave an empty list.
        box->set_text(values.contains(shown) ? shown : all);
    };
    refill(w_.filter_bike_cb, ui_text("all_bikes"), sorted_values(models), bike_shown);
    refill(w_.filter_track_cb, ui_text("all_tracks"), sorted_values(tracks), track_shown);
    updating_filters_ = false;

    apply_filters();
}

// Rebuilds the cards from archives_data_ without a new scan. A record must pass both filters, and
// every rebuild ends the selection, even if the selected archive still matches.
void StartScreen::apply_filters() {
    if (updating_filters_) {
        return;
    }
    // The entries point at cards that the list is about to replace, so they go first, along with
    // the selection made from them.
    archive_buttons_.clear();
    selected_archive_path_.reset();
    set_selection_buttons_enabled(false);

    const std::string bike = w_.filter_bike_cb->text().toStdString();
    const std::string track = w_.filter_track_cb->text().toStdString();
    // The box is read back as text, so its "all" entry is recognised by the current language's
    // wording.
    const bool all_bikes = bike == t("all_bikes");
    const bool all_tracks = track == t("all_tracks");
    const CardLabels labels;
    std::vector<std::unique_ptr<ArchiveCard>> cards;
    for (const ArchiveSummary& record : archives_data_) {
        if ((all_bikes || bike == record.bike_model) &&
            (all_tracks || track == record.track_name)) {
            cards.push_back(make_archive_card(record, labels));
            // The raw pointer stays valid when the vector grows or is moved into the list, because
            // only the owning pointers move, not the cards. It holds until the next rebuild.
            archive_buttons_.push_back({cards.back().get(), record.path});
        }
    }
    if (cards.empty()) {
        w_.archives_container->show_note(ui_text("no_archive_match"));
    } else {
        // A new set of matches is read from its newest archive on: the list starts at the top.
        w_.archives_container->set_cards(std::move(cards));
    }
}

// Expects a card of the current archive_buttons_. All cards are switched off before this one is
// switched on, which leaves a single active card without remembering the previous one; one repaint
// then shows both changes.
void StartScreen::select_archive(const std::string& path, ArchiveCard* card_widget) {
    selected_archive_path_ = path;
    for (const ArchiveButton& button : archive_buttons_) {
        button.card->set_active(false);
    }
    card_widget->set_active(true);
    w_.archives_container->repaint_cards();
    set_selection_buttons_enabled(true);
}

void StartScreen::open_selected_archive() {
    if (!selected_archive_path_) {
        return;
    }
    // A copy, because the member goes away with this view when the opening succeeds, while the
    // callback may still be using the path.
    const std::string path = *selected_archive_path_;
    // On success the main window takes this view down; nothing of it runs afterwards.
    if (!run_guarded(this, "error", nullptr, [&] { on_archive_loaded_(path); })) {
        // The archive may have gone since the last scan: once the error box is closed the list
        // shows what is there now, so the same open cannot fail the same way again.
        refresh_archives_list();
    }
}

// Covers the three actions that need a selected archive. Refresh and import work without one and
// stay enabled.
void StartScreen::set_selection_buttons_enabled(bool enabled) {
    for (QPushButton* button : {w_.btn_open, w_.btn_delete, w_.btn_export}) {
        button->setEnabled(enabled);
    }
}

}  // namespace ombrivo
