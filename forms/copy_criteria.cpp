// Copying criteria rows between datasets.
#include "forms/copy_criteria.h"

void CopiaCriterios(db::TDataSet& destination, db::TDataSet& source) {
    destination.Close();
    destination.Open();
    source.First();
    while (!source.Eof()) {
        destination.Append();
        for (int i = 0; i < source.FieldCount() && i < destination.FieldCount(); ++i)
            destination.Fields(i).SetValue(source.Fields(i).Value());
        source.Next();
        destination.Post();
    }
}
