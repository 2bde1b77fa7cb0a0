#include "ui/sheet/clutch_tab.h"

namespace ombrivo {

ClutchTab::ClutchTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {}

void ClutchTab::copy_to_session() {}

}  // namespace ombrivo
