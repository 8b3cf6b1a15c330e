// RecordFiller: fills every member of a record with a value that depends on a seed: all kinds,
// non-ASCII text with markup and a carriage return, enumeration names, every date-time zone
// form, nested records to a small depth, lists of two items (one of them null where the list
// holds records), XML documents with prefixed names.
#pragma once

#include "platform/soap/remotable.h"

class RecordFiller {
  public:
    void fill(soap::TRemotable& record, int depth);

  private:
    soap::Value value(const soap::MemberInfo& member, int depth);
    soap::Value list(const soap::ArrayInfo& array, int depth);

    int seed_ = 0;
};
