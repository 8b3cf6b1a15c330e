// The bulletin a print works on: the bulletin window's current row. The server fills, the
// previous balance and the movement take the company, the species group, the grouping flag and
// the slaughter type from the bulletin itself, not from the window's controls, which may have
// changed since the list was loaded.
#pragma once

#include <string>

#include "platform/oracle/value.h"

class TF_BoletimAbate;

struct CurrentBulletin {
    ora::Value id;
    double day = 0;
    ora::Value company;
    ora::Value group;
    int grouped = 0;   // the bulletin's own flag; the window's check box for a row without one
    std::string type;  // 'P' or 'T'; a null type counts as 'P'
};

CurrentBulletin currentBulletin(const TF_BoletimAbate& window);
