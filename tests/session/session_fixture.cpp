// The data session fixture: server, companies, settings file, data module and host database.
#include "tests/session/session_fixture.h"

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <fstream>

#include "server/installation.h"

namespace {

ora::Blob logoBytes() {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return ora::Blob(bytes.begin(), bytes.end());
}

}  // namespace

SessionFixture::SessionFixture() : TestServer("ZELNA_TESTE", server::inMemoryInstallation()) {
    connect(host);
    const char* insert =
        "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, LOGOTIPO)"
        " VALUES (:CODIGO, :RAZAO, :UF, :LOGOTIPO)";
    exec(insert, {{"CODIGO", 1},
                  {"RAZAO", "Frigorifico Modelo Ltda"},
                  {"UF", "SP"},
                  {"LOGOTIPO", logoBytes()}});
    exec(insert, {{"CODIGO", 2},
                  {"RAZAO", "Frigorífico São João do Piauí"},
                  {"UF", "SP"},
                  {"LOGOTIPO", ora::Value()}});
    exec(insert, {{"CODIGO", 3},
                  {"RAZAO", "Abatedouro Pantanal"},
                  {"UF", "MS"},
                  {"LOGOTIPO", ora::Value()}});
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    settingsFile = std::filesystem::path(::testing::TempDir()) /
                   (std::string(test->test_suite_name()) + "." + test->name() + ".ini");
    useSettings(defaultSettings());
}

SessionFixture::~SessionFixture() {
    module.reset();
    host.Close();
    std::filesystem::remove(settingsFile);
    unsetenv("ZELNA_BOLETIMABATE_SETTINGS");
}

std::string SessionFixture::defaultSettings() {
    return "[Database]\nServer=ZELNA_TESTE\nUser=ZELNA\nPassword=segredo-do-login\n"
           "[Role]\nName=ZELNA_APLICACAO\nPassword=segredo do papel\n";
}

void SessionFixture::useSettings(const std::string& text) {
    module.reset();
    std::ofstream(settingsFile, std::ios::binary | std::ios::trunc) << text;
    setenv("ZELNA_BOLETIMABATE_SETTINGS", settingsFile.c_str(), 1);
    module = std::make_unique<TDataModule_Library>();
}
