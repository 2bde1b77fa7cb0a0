#include "ui/sheet/maintenance_tab.h"

namespace ombrivo {

MaintenanceTab::MaintenanceTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {}

void MaintenanceTab::copy_to_session() {}

}  // namespace ombrivo
