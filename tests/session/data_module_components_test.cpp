// The data module's image lists and grid styles, kept for the module's windows.
#include <gtest/gtest.h>

#include <QSet>

#include "tests/session/session_fixture.h"

namespace {

using DataModuleComponents = SessionFixture;

TEST_F(DataModuleComponents, ImageListsHaveTheirNamesAndSizes) {
    struct Case {
        const ui::TImageList& list;
        const char* name;
        int width, height;
    } cases[] = {
        {module->imageListVeiculos, "imageListVeiculos", 256, 150},
        {module->ImageListCheckListVeiculos, "ImageListCheckListVeiculos", 256, 150},
        {module->ImageListPneus, "ImageListPneus", 48, 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.objectName(), QLatin1String(c.name));
        EXPECT_EQ(c.list.Width(), c.width) << c.name;
        EXPECT_EQ(c.list.Height(), c.height) << c.name;
    }
}

TEST_F(DataModuleComponents, TheStyleRepositoryHoldsItsStylesAndStyleSheets) {
    const ui::TStyleRepository& repository = module->Main_StyleRepository;
    EXPECT_EQ(repository.objectName(), "Main_StyleRepository");

    QSet<QString> names;
    for (const ui::TStyle* style : repository.Styles()) {
        EXPECT_EQ(style->parent(), &repository);
        names.insert(style->objectName());
    }
    EXPECT_EQ(repository.Styles().size(), 23);
    EXPECT_EQ(names.size(), 23);

    const QList<ui::TStyleSheet*>& sheets = repository.StyleSheets();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0]->objectName(), "Default");
    EXPECT_EQ(sheets[1]->objectName(), "Default2");
    for (const ui::TStyleSheet* sheet : sheets) {
        EXPECT_EQ(sheet->Caption(), "Windows Standard");
        EXPECT_EQ(sheet->parent(), &repository);
    }
}

}  // namespace
