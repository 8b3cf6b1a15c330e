// The signature of a contract operation as its descriptors give it, for comparison with the
// operation as the service publishes it.
#pragma once

#include <QString>

#include "platform/soap/type_info.h"

// "Name(parameter: [inout |out ]kind, ...)[: result]": scalars by their XML Schema name, records
// lists and enumerations by their class or type name.
QString signature(const soap::OperationInfo& op);
