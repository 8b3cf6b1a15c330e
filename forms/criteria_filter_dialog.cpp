// Registration of the criteria filter dialog.
#include "forms/criteria_filter_dialog.h"

#include "forms/c_filtro_global2.h"

namespace {
CriteriaFilterFactory& filterFactory() {
    static CriteriaFilterFactory factory = [](QWidget* owner) {
        return std::make_unique<TF_FiltroGlobal2>(owner);
    };
    return factory;
}
}  // namespace

void setCriteriaFilterFactory(CriteriaFilterFactory factory) {
    filterFactory() = std::move(factory);
}
const CriteriaFilterFactory& criteriaFilterFactory() {
    return filterFactory();
}
