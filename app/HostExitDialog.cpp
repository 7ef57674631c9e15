#include "app/HostExitDialog.h"

#include <utility>

#include "services/ExitConfirmStandIn.h"

namespace hostexitdialog {

void install(std::function<bool()> asker) { ExitConfirmStandIn::install(std::move(asker)); }

} // namespace hostexitdialog
