// Load-time wiring of the base report's company logo to the session's LogotipoEmpresa.
#include "forms/u_relatorio_default5.h"
#include "session/u_zelna.h"

namespace {

QImage companyLogo() {
    auto logo = LogotipoEmpresa();
    return logo ? *logo : QImage();
}

[[maybe_unused]] const bool logoSourceSet = (setCompanyLogoSource(companyLogo), true);

}  // namespace
