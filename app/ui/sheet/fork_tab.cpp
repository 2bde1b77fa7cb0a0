#include "ui/sheet/fork_tab.h"

namespace ombrivo {

ForkTab::ForkTab(const SheetEnvironment& environment, QWidget* parent)
    : SheetTab(environment, parent) {}

void ForkTab::copy_to_session() {}

}  // namespace ombrivo
