#include "ui/sheet/engine_tab.h"

namespace ombrivo {

EngineTab::EngineTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {}

void EngineTab::copy_to_session() {}

}  // namespace ombrivo
