#pragma once

// The slipper-clutch tab of the setup sheet, which the sheet has only when the bike has a
// slipper clutch. It holds the clutch panel alone: the panel fills itself from the card and the
// previous card when it is built, so the tab has no slice of the sheet's fill, and its slice of
// the copy is the panel's save, which writes the card's clutch map and that of the previous card
// in place. The tab names the previous card as changed, so the sheet's save hands it to the
// workspace to be written too: the panel writes its current column into that card at every copy
// (a language switch's included), so the card is written at every save, and its values never
// live in memory only.

#include "ui/sheet/sheet_tab.h"

namespace ombrivo {

class ClutchFrame;

class ClutchTab : public SheetTab {
    Q_OBJECT

  public:
    // Builds the clutch panel for the card and the previous card of environment.
    ClutchTab(const SheetEnvironment& environment, QWidget* parent);

    // Saves the panel into both clutch maps.
    void copy_to_session() override;
    // The previous card, when there is one.
    std::vector<std::shared_ptr<SessionSetup>> other_changed_cards() const override;

    ClutchFrame* clutch_frame() const { return clutch_frame_; }

  private:
    ClutchFrame* clutch_frame_;
};

}  // namespace ombrivo
