#include "ui/sheet/tyres_tab.h"

namespace ombrivo {

TyresTab::TyresTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {}

void TyresTab::copy_to_session() {}

}  // namespace ombrivo
