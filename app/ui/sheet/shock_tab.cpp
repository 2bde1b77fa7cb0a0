#include "ui/sheet/shock_tab.h"

namespace ombrivo {

ShockTab::ShockTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {}

void ShockTab::copy_to_session() {}

}  // namespace ombrivo
