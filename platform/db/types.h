// The enumerations shared by fields, parameters and datasets.
#pragma once

namespace db {

enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftDateTime, ftBlob, ftMemo };

// Data fields hold a column of the result; calculated fields are filled by OnCalcFields;
// lookup fields show a column of another dataset found by key.
enum TFieldKind { fkData, fkCalculated, fkLookup };

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum TUpdateKind { ukModify, ukInsert, ukDelete };

}  // namespace db
