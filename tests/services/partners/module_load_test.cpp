// Loading the module library: the contract units register in their load order and the partners'
// hosts come from the installation settings; unloading frees the field mapping lists built at
// load (the sanitizer build checks that nothing stays allocated; the library exports only its
// routines, so the lists themselves are read by the field mapping test).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/soap/invocation_registry.h"
#include "platform/soap/type_registry.h"

namespace {

TEST(ModuleContracts, RegisterInTheUnitOrderAndFreeTheMappingAtUnload) {
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() /
        ("partners_module_load_" + std::to_string(getpid()) + ".ini");
    std::ofstream(settings) << "[Partners]\nSiviraFull=https://rastreio.example.com.br/\n"
                               "PamCard=http://cartao-frete.example.com.br\n";
    setenv("ZELNA_BOLETIMABATE_SETTINGS", settings.c_str(), 1);
    ASSERT_EQ(soap::InvRegistry().interfaceCount(), 0);

    void* module = dlopen(BOLETIMABATE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();

    QStringList order;
    for (int i = 0; const soap::InterfaceEntry* entry = soap::InvRegistry().interfaceAt(i); ++i)
        order << QLatin1String(entry->info->name);
    EXPECT_EQ(order, QStringList({"ISDMCep", "SiviraFullWebServiceSoap",
                                  "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost",
                                  "LeitorCarnesWS", "InvoiceCareServicesSoap", "ICargas", "INFe",
                                  "ICTe", "IMDFe", "ISDM", "VisiLog_Rotas_PRO_WSSoap", "ISMP",
                                  "WSTransacional", "ATMWebSvrPortType"}));
    EXPECT_EQ(soap::InvRegistry().interfaceAt(1)->ns,
              "https://rastreio.example.com.br/sivirafull/Service.asmx");
    EXPECT_EQ(soap::InvRegistry().interfaceAt(order.indexOf("WSTransacional"))->ns,
              "http://cartao-frete.example.com.br");
    EXPECT_NE(soap::RemClassRegistry().findClass(
                  "https://rastreio.example.com.br/sivirafull/Service.asmx", "Viagem"),
              nullptr);

    EXPECT_EQ(dlclose(module), 0);
    unsetenv("ZELNA_BOLETIMABATE_SETTINGS");
    std::filesystem::remove(settings);
}

}  // namespace
