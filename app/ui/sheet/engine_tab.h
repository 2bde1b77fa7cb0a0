#pragma once

// The engine tab of the setup sheet (still to be built: it shows nothing and writes nothing).

#include "ui/sheet/sheet_tab.h"

namespace ombrivo {

class EngineTab : public SheetTab {
    Q_OBJECT

  public:
    EngineTab(const SheetEnvironment& environment, QWidget* parent);

    void copy_to_session() override;
};

}  // namespace ombrivo
