// The criteria filter dialog behind the list window's Filter button.
#include "forms/criteria_filter_dialog.h"

#include "forms/c_filtro_global2.h"

std::unique_ptr<CriteriaFilterDialog> newCriteriaFilterDialog(QWidget* owner) {
    return std::make_unique<TF_FiltroGlobal2>(owner);
}
