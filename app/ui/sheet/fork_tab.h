#pragma once

// The fork tab of the setup sheet (still to be built: it shows nothing and writes nothing).

#include "ui/sheet/sheet_tab.h"

namespace ombrivo {

class ForkTab : public SheetTab {
    Q_OBJECT

  public:
    ForkTab(const SheetEnvironment& environment, QWidget* parent);

    void copy_to_session() override;
};

}  // namespace ombrivo
