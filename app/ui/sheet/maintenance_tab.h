#pragma once

// The maintenance tab of the setup sheet (still to be built: it shows nothing and writes nothing).

#include "ui/sheet/sheet_tab.h"

namespace ombrivo {

class MaintenanceTab : public SheetTab {
    Q_OBJECT

  public:
    MaintenanceTab(const SheetEnvironment& environment, QWidget* parent);

    void copy_to_session() override;
};

}  // namespace ombrivo
