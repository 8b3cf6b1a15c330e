// Cached updates written in one transaction: the work (posting or deleting a row and applying the
// cache) runs in the transaction of the dataset's database, started unless one is open and
// committed when one is open; the cache is committed after it. A failure rolls back, runs undo
// (which puts the rows back as the user had them) and goes on to the caller.
#pragma once

#include <functional>

#include "platform/db/dataset.h"

void applyInTransaction(db::TDataSet& dataSet, const std::function<void()>& work,
                        const std::function<void()>& undo);
