// The bar code and typeable line of a title (goal: under one microsecond per title), beside a
// plain loop that only formats the 44 digits of the same titles from their parts. Titles of the
// 28 banks in turn.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "bankslip/wz_cobranca.h"

namespace {

// There are 28 bank codes with 36 titles each, so the run covers 1008 titles.
const char* const kBanks[] = {"001", "004", "021", "033", "094", "104", "212", "224", "237", "246",
                              "275", "329", "341", "347", "356", "399", "409", "422", "453", "457",
                              "479", "604", "643", "653", "707", "745", "748", "756"};

// n counts across all banks from 0 to 1007. Nosso número steps by 7919, so n = 2 gives 1015838,
// and amounts run from 150.00 up one cent per title.
std::vector<std::unique_ptr<TwzTitulo>> makeTitles() {
    std::vector<std::unique_ptr<TwzTitulo>> titles;
    int n = 0;
    for (const char* bank : kBanks) {
        for (int i = 0; i < 36; ++i, ++n) {
            auto t = std::make_unique<TwzTitulo>();
            TwzContaBancaria& a = t->Cedente.ContaBancaria;
            a.Banco.SetCodigo(QString::fromLatin1(bank));
            a.CodigoAgencia = QStringLiteral("0345");
            a.NumeroConta = QStringLiteral("98765");
            a.DigitoConta = QStringLiteral("4");
            a.PostoAgencia = QStringLiteral("12");
            t->Cedente.CodigoCedente = QStringLiteral("24680");
            t->Cedente.DigitoCodigoCedente = QStringLiteral("3");
            t->Cedente.CodigoConvenio = QStringLiteral("1357");
            t->Cedente.CodigoEmpresaBanco = QStringLiteral("11223344");
            t->NossoNumero = QString::number(1000000 + n * 7919);
            t->Carteira = QStringLiteral("9");
            t->DataJuliana = QStringLiteral("1256");
            // n % 900 spreads the due dates over 900 consecutive days from 2025-03-10.
            t->DataVencimento = dayCountOf(2025, 3, 10) + n % 900;
            t->ValorDocumento = Currency::fromCents(15000 + n);
            titles.push_back(std::move(t));
        }
    }
    return titles;
}

// PlainDigits sets this and BarCodeAndTypeableLine reads it, so the ratio appears only when
// PlainDigits has run earlier in the same process.
double baselineNanoseconds = 0;

template <class PerTitle>
double nanosecondsPerTitle(benchmark::State& state, PerTitle&& perTitle) {
    // The titles are built before the clock starts, so their construction is not timed. Each
    // iteration walks all 1008 titles, and the time per title is the wall time over the titles
    // processed.
    const auto titles = makeTitles();
    const auto start = std::chrono::steady_clock::now();
    std::size_t done = 0;
    for (auto _ : state)
        for (const auto& t : titles) {
            perTitle(*t);
            ++done;
        }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(static_cast<std::int64_t>(done));
    const double ns = elapsed.count() / static_cast<double>(done);
    state.counters["ns_per_title"] = ns;
    return ns;
}

// Bank, currency, factor, amount and a fixed free field into 44 characters.
void PlainDigits(benchmark::State& state) {
    baselineNanoseconds = nanosecondsPerTitle(state, [](const TwzTitulo& t) {
        // The 45 zero-initialised characters leave a NUL after the 44 digits.
        std::array<char, 45> digits{};
        const QByteArray bank = t.Cedente.ContaBancaria.Banco.Codigo().toLatin1();
        std::memcpy(digits.data(), bank.constData(), 3);
        digits[3] = '9';
        // The check-digit position is filled with a fixed '0' and never computed.
        digits[4] = '0';
        const auto factor = static_cast<long>(t.DataVencimento - dayCountOf(1997, 10, 7));
        char* end = std::to_chars(digits.data() + 5, digits.data() + 9, factor).ptr;
        std::memset(end, '0', static_cast<std::size_t>(digits.data() + 9 - end));
        const long long cents = t.ValorDocumento.roundedCents();
        char amount[20];
        const char* amountEnd = std::to_chars(amount, amount + 20, cents).ptr;
        const auto width = static_cast<std::size_t>(amountEnd - amount);
        // The amount is right-aligned in ten zero-filled characters at positions 9 to 18, the same
        // layout as the library's amount field.
        std::memset(digits.data() + 9, '0', 10 - width);
        std::memcpy(digits.data() + 19 - width, amount, width);
        // The free field is one fixed string for every title, so only the parts that vary per
        // title are formatted.
        std::memcpy(digits.data() + 19, "1091234567800057123457000", 25);
        benchmark::DoNotOptimize(digits);
    });
}

void BarCodeAndTypeableLine(benchmark::State& state) {
    const double ns = nanosecondsPerTitle(state, [](TwzTitulo& t) {
        // This is the full path: the bank rule's free field, the checks, the check digit, and then
        // the typeable line built from the code.
        const TwzCobCodBar code = t.CodigoBarra();
        benchmark::DoNotOptimize(code.LinhaDigitavel());
    });
    // The ratio is left out when the plain-digit baseline has not run.
    if (baselineNanoseconds > 0)
        state.counters["ratio_to_plain_digits"] = ns / baselineNanoseconds;
}

BENCHMARK(PlainDigits);
BENCHMARK(BarCodeAndTypeableLine);

}  // namespace
