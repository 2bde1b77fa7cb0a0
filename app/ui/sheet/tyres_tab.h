#pragma once

// The tyres tab of the setup sheet: front and rear tyre side by side, each with its wear
// calculator, and under both the compound, pressure and warmer advice.
//
// Brand, size and compound are offered from the bike's allowed lists ("-" when a list is empty
// or the profile cannot be read) but take any typed text. Each axle's wear calculator runs when
// the tab is filled, at every key release in its laps or depth entries, when an item is picked
// from its brand, size or compound list, after a state fill and after an accepted advice, so
// its results always match the depths shown. Typing into the brand, size or compound box alone
// does not run it.
//
// Picking a state fills the pre depths: a new tyre the nominal depth of its make, a used one the
// post depths of the newest earlier session that ran the same tyre, read again from the archive
// on disk, so edits not yet saved take no part.
//
// The advice reads the track temperature and condition as the conditions tab shows them,
// through a reader the sheet installs (without one, the card's stored values), and asks for the
// planned laps through an asker that shows the planned-laps dialog (tests install their own).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/sheet/sheet_tab.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ombrivo {

class ChoiceBox;

class TyresTab : public SheetTab {
    Q_OBJECT

  public:
    // The track temperature and condition texts the advice reads.
    struct TrackConditions {
        QString track_temp;
        QString track_condition;
    };
    // Gives the conditions as the sheet shows them now.
    using ConditionsReader = std::function<TrackConditions()>;
    // Asks for the planned laps over the window `parent`; nothing when the rider cancelled.
    using LapsAsker = std::function<std::optional<std::int64_t>(QWidget* parent)>;

    // Builds both axle panels and the advice button, with the bike's allowed lists.
    TyresTab(const SheetEnvironment& environment, QWidget* parent);

    // Shows the card's tyres, front then rear, then runs both wear calculators.
    void populate() override;
    // Writes the inputs, trimmed, into the card's tyres.
    void copy_to_session() override;

    // Installs where the advice reads the conditions (null: the card's stored values).
    void set_conditions_reader(ConditionsReader reader);
    // Installs how the advice asks for the planned laps (null: the planned-laps dialog).
    void set_laps_asker(LapsAsker asker);

    // Runs the wear calculator of the front or the rear axle; never throws.
    void calc_f_wear();
    void calc_r_wear();
    // The state boxes' pick handlers: the new-tyre label fills the nominal depth, any other
    // pick the used-tyre depths.
    void on_f_state_change(const QString& choice);
    void on_r_state_change(const QString& choice);
    // Fills the axle's pre depths with its make's nominal depth (unknown make: nothing), then
    // runs its wear calculator.
    void set_new_tyre_wear(bool is_front);
    // Fills the axle's pre depths from the newest earlier session that ran the same tyre (a
    // failure writes one console line and changes nothing), then runs its wear calculator.
    void set_used_tyre_wear(bool is_front);
    // The advice button: asks, proposes and, when accepted, fills compounds, states, depths,
    // pressures and warmers; reports through message boxes; never throws.
    void suggest_compounds();

    // The choice lists, never empty.
    const QStringList& f_brands() const { return front_.brands; }
    const QStringList& f_sizes() const { return front_.sizes; }
    const QStringList& f_compounds() const { return front_.compounds; }
    const QStringList& r_brands() const { return rear_.brands; }
    const QStringList& r_sizes() const { return rear_.sizes; }
    const QStringList& r_compounds() const { return rear_.compounds; }

    ChoiceBox* ent_tyre_f_brand() const { return front_.brand; }
    ChoiceBox* ent_tyre_f_size() const { return front_.size; }
    ChoiceBox* ent_tyre_f_compound() const { return front_.compound; }
    QLineEdit* ent_tyre_f_hot() const { return front_.hot; }
    QLineEdit* ent_tyre_f_warm_temp() const { return front_.warm_temp; }
    ChoiceBox* cmb_tyre_f_state() const { return front_.state; }
    QLineEdit* ent_tyre_f_laps() const { return front_.laps; }
    QLineEdit* ent_tyre_f_wear_pre_l() const { return front_.pre_l; }
    QLineEdit* ent_tyre_f_wear_pre_r() const { return front_.pre_r; }
    QLineEdit* ent_tyre_f_wear_post_l() const { return front_.post_l; }
    QLineEdit* ent_tyre_f_wear_post_r() const { return front_.post_r; }
    QLabel* lbl_tyre_f_wear_avg_l() const { return front_.avg_l; }
    QLabel* lbl_tyre_f_wear_avg_r() const { return front_.avg_r; }
    QLabel* lbl_tyre_f_drop() const { return front_.drop; }
    QLabel* lbl_tyre_f_end() const { return front_.end; }
    QLabel* lbl_tyre_f_grip() const { return front_.grip; }

    ChoiceBox* ent_tyre_r_brand() const { return rear_.brand; }
    ChoiceBox* ent_tyre_r_size() const { return rear_.size; }
    ChoiceBox* ent_tyre_r_compound() const { return rear_.compound; }
    QLineEdit* ent_tyre_r_hot() const { return rear_.hot; }
    QLineEdit* ent_tyre_r_warm_temp() const { return rear_.warm_temp; }
    ChoiceBox* cmb_tyre_r_state() const { return rear_.state; }
    QLineEdit* ent_tyre_r_laps() const { return rear_.laps; }
    QLineEdit* ent_tyre_r_wear_pre_l() const { return rear_.pre_l; }
    QLineEdit* ent_tyre_r_wear_pre_r() const { return rear_.pre_r; }
    QLineEdit* ent_tyre_r_wear_post_l() const { return rear_.post_l; }
    QLineEdit* ent_tyre_r_wear_post_r() const { return rear_.post_r; }
    QLabel* lbl_tyre_r_wear_avg_l() const { return rear_.avg_l; }
    QLabel* lbl_tyre_r_wear_avg_r() const { return rear_.avg_r; }
    QLabel* lbl_tyre_r_drop() const { return rear_.drop; }
    QLabel* lbl_tyre_r_end() const { return rear_.end; }
    QLabel* lbl_tyre_r_grip() const { return rear_.grip; }

    QPushButton* btn_suggest() const { return btn_suggest_; }

  protected:
    // Runs an axle's wear calculator at every key release in its laps and depth entries.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The inputs and outputs of one axle.
    struct Axle {
        bool is_front = true;
        QStringList brands;
        QStringList sizes;
        QStringList compounds;
        ChoiceBox* brand = nullptr;
        ChoiceBox* size = nullptr;
        ChoiceBox* compound = nullptr;
        QLineEdit* hot = nullptr;
        QLineEdit* warm_temp = nullptr;
        ChoiceBox* state = nullptr;
        QLineEdit* laps = nullptr;
        QLineEdit* pre_l = nullptr;
        QLineEdit* pre_r = nullptr;
        QLineEdit* post_l = nullptr;
        QLineEdit* post_r = nullptr;
        QLabel* avg_l = nullptr;
        QLabel* avg_r = nullptr;
        QLabel* drop = nullptr;
        QLabel* end = nullptr;
        QLabel* grip = nullptr;
    };

    void read_allowed_lists();
    QWidget* build_axle_panel(Axle& axle);
    QWidget* build_wear_panel(Axle& axle);
    void calc_tyre_wear(Axle& axle);
    void show_no_wear(Axle& axle);
    void on_state_change(bool is_front, const QString& choice);
    void run_advice();
    TrackConditions read_conditions() const;
    QString rider_category() const;
    Axle& axle(bool is_front) { return is_front ? front_ : rear_; }

    Axle front_;
    Axle rear_;
    QPushButton* btn_suggest_ = nullptr;
    ConditionsReader conditions_reader_;
    LapsAsker laps_asker_;
};

}  // namespace ombrivo
