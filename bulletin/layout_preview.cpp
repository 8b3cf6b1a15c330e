// Showing a layout in the report viewer.
#include "bulletin/layout_preview.h"

#include <memory>

#include "forms/u_preview.h"

void showInPreview(QWidget* owner, report::Report& layout) {
    auto viewer = std::make_unique<TF_Preview>(owner);
    F_Preview = viewer.get();
    struct Release {
        ~Release() { F_Preview = nullptr; }
    } release;
    viewer->Execute(layout);
}
