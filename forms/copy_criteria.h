// Copies the rows of one criteria dataset into another: the destination is reopened (its cache
// emptied) and gets each source row appended, field by field in position order.
#pragma once

#include "platform/db/dataset.h"

void CopiaCriterios(db::TDataSet& destination, db::TDataSet& source);
