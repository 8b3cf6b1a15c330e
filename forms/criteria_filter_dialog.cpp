// Registration of the criteria filter dialog.
#include "forms/criteria_filter_dialog.h"

namespace {
CriteriaFilterFactory& filterFactory() {
    static CriteriaFilterFactory factory;
    return factory;
}
}  // namespace

void setCriteriaFilterFactory(CriteriaFilterFactory factory) {
    filterFactory() = std::move(factory);
}
const CriteriaFilterFactory& criteriaFilterFactory() {
    return filterFactory();
}
