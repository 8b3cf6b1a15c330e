// The demo plant's fixed master data: states, cities and postal codes, the three companies with
// their bulletin parameters, the users and their rights, species groups, species, purchase
// schedules, farmers, suppliers and farms.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "server/demo_plant.h"

namespace server {
namespace {

struct State {
    const char* uf;
    const char* name;
};

constexpr std::array<State, 27> kStates{{
    {"AC", "ACRE"},
    {"AL", "ALAGOAS"},
    {"AP", "AMAPÁ"},
    {"AM", "AMAZONAS"},
    {"BA", "BAHIA"},
    {"CE", "CEARÁ"},
    {"DF", "DISTRITO FEDERAL"},
    {"ES", "ESPÍRITO SANTO"},
    {"GO", "GOIÁS"},
    {"MA", "MARANHÃO"},
    {"MT", "MATO GROSSO"},
    {"MS", "MATO GROSSO DO SUL"},
    {"MG", "MINAS GERAIS"},
    {"PA", "PARÁ"},
    {"PB", "PARAÍBA"},
    {"PR", "PARANÁ"},
    {"PE", "PERNAMBUCO"},
    {"PI", "PIAUÍ"},
    {"RJ", "RIO DE JANEIRO"},
    {"RN", "RIO GRANDE DO NORTE"},
    {"RS", "RIO GRANDE DO SUL"},
    {"RO", "RONDÔNIA"},
    {"RR", "RORAIMA"},
    {"SC", "SANTA CATARINA"},
    {"SP", "SÃO PAULO"},
    {"SE", "SERGIPE"},
    {"TO", "TOCANTINS"},
}};

struct City {
    int code;
    const char* name;
    const char* uf;
    const char* postalPrefix;  // five digits; the city's two postal codes follow it
};

constexpr std::array<City, 15> kCities{{
    {3541406, "PRESIDENTE PRUDENTE", "SP", "19010"},
    {3502804, "ARAÇATUBA", "SP", "16010"},
    {3505500, "BARRETOS", "SP", "14780"},
    {3549805, "SÃO JOSÉ DO RIO PRETO", "SP", "15010"},
    {3502101, "ANDRADINA", "SP", "16900"},
    {5002704, "CAMPO GRANDE", "MS", "79002"},
    {5003702, "DOURADOS", "MS", "79800"},
    {5008305, "TRÊS LAGOAS", "MS", "79600"},
    {5005707, "NAVIRAÍ", "MS", "79950"},
    {5103403, "CUIABÁ", "MT", "78005"},
    {5107602, "RONDONÓPOLIS", "MT", "78700"},
    {5218805, "RIO VERDE", "GO", "75900"},
    {5211909, "JATAÍ", "GO", "75800"},
    {4128104, "UMUARAMA", "PR", "87500"},
    {3170107, "UBERABA", "MG", "38010"},
}};

constexpr std::array<DemoSpecies, 10> kSpecies{{
    {1, 1, "BOI", 4200, 290},
    {2, 1, "VACA", 3300, 230},
    {3, 1, "NOVILHA", 3100, 210},
    {4, 1, "GARROTE", 3500, 240},
    {5, 1, "TOURO", 4800, 330},
    {6, 1, "BEZERRO", 1800, 120},
    {7, 2, "BÚFALO", 3900, 300},
    {8, 2, "BÚFALA", 3200, 250},
    {9, 3, "CARNEIRO", 450, 20},
    {10, 3, "OVELHA", 380, 17},
}};

constexpr std::array<const char*, 16> kFirstNames{
    "JOSÉ",  "ANTONIO", "JOÃO",   "FRANCISCO", "CARLOS",    "PAULO", "PEDRO",  "LUIZ",
    "MARIA", "ANA",     "MARCOS", "RAIMUNDO",  "SEBASTIÃO", "ODAIR", "VALDIR", "CLEUSA"};
constexpr std::array<const char*, 12> kSurnames{"DA SILVA", "DOS SANTOS", "PEREIRA", "ALVES",
                                                "FERREIRA", "RODRIGUES",  "GOMES",   "MARTINS",
                                                "ARAÚJO",   "CARVALHO",   "RIBEIRO", "BORGES"};
constexpr std::array<const char*, 12> kFarmNames{
    "SANTA FÉ",    "BOA VISTA",  "SÃO JOÃO",   "ÁGUA LIMPA", "TRÊS IRMÃOS", "PALMEIRAS",
    "SANTA MARIA", "RIO BONITO", "BOM JARDIM", "ESPERANÇA",  "ITAMARATI",   "PIRATININGA"};

// Where the farms lie: most in the two companies' states, the others in the neighbours.
constexpr std::array<const char*, 20> kFarmStates{"SP", "SP", "SP", "SP", "SP", "SP", "SP",
                                                  "SP", "MS", "MS", "MS", "MS", "MS", "MS",
                                                  "MT", "MT", "GO", "GO", "PR", "MG"};

constexpr int kFarmers = 48;

// A small 24-bit bitmap (4 x 4 pixels, navy with a white diagonal): the companies' logo.
ora::Blob logoBitmap() {
    ora::Blob bmp;
    auto put = [&bmp](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    const int side = 4, row = side * 3, pixels = row * side;
    bmp.push_back('B');
    bmp.push_back('M');
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(side, 4);
    put(side, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            put(x == y ? 0xFFFFFF : 0x800000, 3);
    return bmp;
}

}  // namespace

DemoPlant::DemoPlant(ora::Session& session)
    : session_(session),
      companies_{{1, "SP", 4, 7, true}, {2, "SP", 2, 4, false}, {3, "MS", 2, 4, true}},
      species_(kSpecies.begin(), kSpecies.end()),
      producerInvoiceNumbers_(kFarmers + 1, 0),
      entryInvoiceNumbers_(companies_.size() + 1, 0),
      lotNumbers_(companies_.size() + 1, 0) {}

void DemoPlant::writeMasterData() {
    writePlaces();
    writeCompanies();
    writeUsers();
    writeSpecies();
    writeFarmers();
}

void DemoPlant::writePlaces() {
    for (const State& state : kStates)
        session_.execute(
            "INSERT INTO ZELNA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES (:UF, :NOME, "
            ":REGIAO)",
            {{"UF", state.uf},
             {"NOME", state.name},
             {"REGIAO", std::string(state.uf) == "SP" ? "DE" : "FE"}});
    for (const City& city : kCities) {
        session_.execute(
            "INSERT INTO ZELNA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF) VALUES (:CODIGO, :NOME, "
            ":UF)",
            {{"CODIGO", city.code}, {"NOME", city.name}, {"UF", city.uf}});
        for (const char* suffix : {"000", "500"})
            session_.execute(
                "INSERT INTO ZELNA_FIN.CEP (CEP, CODIGO_CIDADE, LOGRADOURO) VALUES (:CEP, :CIDADE, "
                ":LOGRADOURO)",
                {{"CEP", std::string(city.postalPrefix) + suffix},
                 {"CIDADE", city.code},
                 {"LOGRADOURO", "ESTRADA MUNICIPAL"}});
    }
}

void DemoPlant::writeCompanies() {
    struct Company {
        int code;
        const char* name;
        const char* street;
        const char* number;
        const char* city;
        const char* uf;
        const char* postalCode;
        const char* cgc;
        const char* stateRegistration;
        ora::Value ordinance, ordinanceYear;
        bool logo;
    };
    const Company companies[] = {
        {1, "FRIGORÍFICO ZELNA LTDA", "RODOVIA RAPOSO TAVARES", "KM 561", "PRESIDENTE PRUDENTE",
         "SP", "19010000", "04512345000187", "562012345114", 88, 2003, true},
        {2, "ZELNA ALIMENTOS S.A.", "AVENIDA DOS FRIGORÍFICOS", "1450", "BARRETOS", "SP",
         "14780000", "04512345000268", "190456789117", 67, 2009, true},
        {3, "ZELNA CARNES DO PANTANAL LTDA", "RODOVIA BR-163", "KM 470", "CAMPO GRANDE", "MS",
         "79002000", "04512345000349", "283456789", ora::Value(), ora::Value(), false},
    };
    for (const Company& company : companies) {
        session_.execute(
            "INSERT INTO ZELNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO,"
            " NUMERO, BAIRRO, CIDADE, UF, CEP, CAE, CNAE, CGC, INSCRICAO_ESTADUAL, PORTARIA_CAT,"
            " ANO_PORTARIA_CAT, LOGOTIPO) VALUES (:CODIGO, :RAZAO, :FANTASIA, :ENDERECO, :NUMERO,"
            " :BAIRRO, :CIDADE, :UF, :CEP, :CAE, :CNAE, :CGC, :IE, :PORTARIA, :ANO_PORTARIA,"
            " :LOGOTIPO)",
            {{"CODIGO", company.code},
             {"RAZAO", company.name},
             {"FANTASIA", std::string("ZELNA ") + company.city},
             {"ENDERECO", company.street},
             {"NUMERO", company.number},
             {"BAIRRO", "DISTRITO INDUSTRIAL"},
             {"CIDADE", company.city},
             {"UF", company.uf},
             {"CEP", company.postalCode},
             {"CAE", "20.11-1"},
             {"CNAE", "1011-2/01"},
             {"CGC", company.cgc},
             {"IE", company.stateRegistration},
             {"PORTARIA", company.ordinance},
             {"ANO_PORTARIA", company.ordinanceYear},
             {"LOGOTIPO", company.logo ? ora::Value(logoBitmap()) : ora::Value()}});
    }
    // Company 1 prints the full layout under its own ordinance, company 2 the simplified one,
    // company 3 the full one with the company's (empty) ordinance.
    session_.execute(
        "INSERT INTO ZELNA_PEC.PARAMETROS (CODIGO_EMPRESA, BOLETIM_ABATE_PORTARIA_CAT,"
        " BOLETIM_ABATE_PORTARIA_CAT_ANO, PORTARIA_BOLETIM_ABATE) VALUES (1, 102, 2014, 0)");
    session_.execute(
        "INSERT INTO ZELNA_PEC.PARAMETROS (CODIGO_EMPRESA, PORTARIA_BOLETIM_ABATE) VALUES (2, 1)");
    session_.execute("INSERT INTO ZELNA_PEC.PARAMETROS (CODIGO_EMPRESA) VALUES (3)");
}

void DemoPlant::writeUsers() {
    struct User {
        const char* name;
        const char* fullName;
        std::vector<int> companies;
        std::vector<std::array<int, 4>> rights;  // program, no insert, no update, no delete
    };
    const User users[] = {
        {"OPERADOR", "OPERADOR DO FRIGORÍFICO", {1, 2, 3}, {{0, 0, 0, 0}}},
        {"CONSULTA", "CONSULTA FISCAL", {1}, {{0, 1, 0, 1}}},
        {"GERENTE", "GERENTE DE COMPRAS", {1, 2}, {{0, 1, 1, 1}, {3287, 0, 0, 0}}},
    };
    for (const User& user : users) {
        session_.execute("INSERT INTO ZELNA.USUARIO (USUARIO, NOME) VALUES (:USUARIO, :NOME)",
                         {{"USUARIO", user.name}, {"NOME", user.fullName}});
        for (int company : user.companies)
            session_.execute(
                "INSERT INTO ZELNA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:USUARIO, "
                ":EMPRESA)",
                {{"USUARIO", user.name}, {"EMPRESA", company}});
        for (const auto& right : user.rights)
            session_.execute(
                "INSERT INTO ZELNA.PERMISSAO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE,"
                " NO_DELETE) VALUES (:USUARIO, :PROGRAMA, :NO_INSERT, :NO_UPDATE, :NO_DELETE)",
                {{"USUARIO", user.name},
                 {"PROGRAMA", right[0]},
                 {"NO_INSERT", right[1]},
                 {"NO_UPDATE", right[2]},
                 {"NO_DELETE", right[3]}});
    }
}

void DemoPlant::writeSpecies() {
    const char* groups[] = {"BOVINOS", "BUBALINOS", "OVINOS"};
    for (int group = 1; group <= 3; ++group)
        session_.execute(
            "INSERT INTO ZELNA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (:ID, :NOME)",
            {{"ID", group}, {"NOME", groups[group - 1]}});
    int schedule = 0;
    for (const DemoSpecies& species : species_) {
        session_.execute(
            "INSERT INTO ZELNA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, ID_GRUPO_ESPECIE, DESCRICAO)"
            " VALUES (:ID, :GRUPO, :NOME)",
            {{"ID", species.id}, {"GRUPO", species.group}, {"NOME", species.name}});
        for (const char* uf : {"SP", "MS", "MT", "GO", "PR", "MG"}) {
            double discount = std::string(uf) == "SP" ? 0 : std::string(uf) == "MS" ? 5 : 3;
            session_.execute(
                "INSERT INTO ZELNA_PEC.PAUTA_COMPRA_GADO (ID_PAUTA_COMPRA_GADO, ID_ESPECIE_GADO, "
                "UF,"
                " VALOR_PAUTA, DESCONTO_ICMS) VALUES (:ID, :ESPECIE, :UF, :PAUTA, :DESCONTO)",
                {{"ID", ++schedule},
                 {"ESPECIE", species.id},
                 {"UF", uf},
                 {"PAUTA", species.price * 0.9},
                 {"DESCONTO", discount}});
        }
    }
}

void DemoPlant::writeFarmers() {
    DemoRandom random(20250131);
    for (int entity = 1; entity <= kFarmers; ++entity) {
        std::string name = std::string(kFirstNames[static_cast<std::size_t>(entity - 1) % 16]) +
                           " " + kSurnames[static_cast<std::size_t>(entity * 7) % 12];
        char cpf[16];
        std::snprintf(cpf, sizeof cpf, "%011d", 12345678 + entity * 97);
        session_.execute(
            "INSERT INTO ZELNA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, REGIME_ESPECIAL) VALUES"
            " (:ID, :NOME, :CPF, :REGIME)",
            {{"ID", entity}, {"NOME", name}, {"CPF", cpf}, {"REGIME", entity % 9 == 0 ? 1 : 0}});
        session_.execute(
            "INSERT INTO ZELNA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (:ID, :ID)",
            {{"ID", entity}});
        producerInvoiceNumbers_[static_cast<std::size_t>(entity)] = 1000 + entity * 10;
        int farms = entity % 4 == 0 ? 2 : 1;
        for (int f = 0; f < farms; ++f) {
            std::string uf = kFarmStates[static_cast<std::size_t>(entity * 3 + f * 11) % 20];
            std::vector<const City*> cities;
            for (const City& city : kCities)
                if (uf == city.uf)
                    cities.push_back(&city);
            const City& city = *cities[static_cast<std::size_t>(
                random.between(0, static_cast<int>(cities.size()) - 1))];
            int id = static_cast<int>(farms_.size()) + 1;
            session_.execute(
                "INSERT INTO ZELNA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME,"
                " CEP, INSCRICAO_PRODUTOR) VALUES (:ID, :ENTIDADE, :NOME, :CEP, :INSCRICAO)",
                {{"ID", id},
                 {"ENTIDADE", entity},
                 {"NOME",
                  std::string("FAZENDA ") + kFarmNames[static_cast<std::size_t>(entity + f) % 12]},
                 {"CEP", std::string(city.postalPrefix) + (f == 0 ? "000" : "500")},
                 {"INSCRICAO", std::to_string(900000 + id)}});
            farms_.push_back({id, entity, uf, city.name});
        }
    }
}

}  // namespace server
