// The report viewer of the bulletin's layouts: a new viewer owned by the bulletin window, under
// the module-wide reference F_Preview, shows the layout modally and is released after its run,
// also when the run fails.
#pragma once

class QWidget;

namespace report {
class Report;
}

void showInPreview(QWidget* owner, report::Report& layout);
