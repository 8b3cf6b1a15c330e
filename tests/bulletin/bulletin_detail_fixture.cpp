// The bulletin detail dialog's fixture on the demo plant.
#include "tests/bulletin/bulletin_detail_fixture.h"

#include <algorithm>

void BulletinDetailFixture::alter(int number,
                                  const std::function<void(TF_BoletimAbateDetalhe&)>& actions) {
    const std::vector<std::string> numbers = listed("NUMERO");
    const auto found = std::find(numbers.begin(), numbers.end(), std::to_string(number));
    ASSERT_NE(found, numbers.end()) << "bulletin " << number << " is not listed";
    robot.chooseInGrid(window.get(), "DBGrid1", int(found - numbers.begin()), 0);
    robot.duringNextModal([&](ui::TForm& f) {
        ASSERT_EQ(&f, &detail());
        actions(detail());
    });
    robot.click(window.get(), "B_Altera");
    robot.check();
}

ora::Value BulletinDetailFixture::stored(int number, const std::string& column) {
    return scalar("SELECT " + column +
                      " FROM ZELNA_PEC.BOLETIM_ABATE"
                      " WHERE CODIGO_EMPRESA = 1 AND ANO = 2025 AND NUMERO = :N",
                  {{"N", number}});
}
