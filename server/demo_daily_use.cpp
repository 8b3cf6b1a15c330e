// The rows that a plant's daily use adds over the years beside those the demo writes: the demo
// gives tax rows to its complementary invoices only, credit certificates to its last two months'
// bulletins only, and printable rows to none, where a plant's history holds them for every invoice
// and every printed bulletin. What the month that every size holds prints is left as the demo
// writes it: the ICMS credit statement lists the tax rows of complementary invoices only.
#include "platform/oracle/server.h"
#include "server/calendar.h"
#include "server/demo.h"
#include "server/routine_support.h"

namespace server {
namespace {

// Keys of their own, far past those the sequences and the demo hand out.
constexpr const char* kDailyUseRows[] = {
    R"sql(INSERT INTO ZELNA_MAT.TRIBUTACAO_ENTRADA (ID_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,
       CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO)
SELECT 1000000000 + NE.SEQUENCIAL_NOTA_ENTRADA, NE.SEQUENCIAL_NOTA_ENTRADA, 1, NE.VALOR_TOTAL,
       NE.ALIQUOTA_ICMS, ROUND(NE.VALOR_TOTAL * NE.ALIQUOTA_ICMS / 100, 2)
  FROM ZELNA_MAT.NOTA_ENTRADA NE
 WHERE NOT EXISTS (SELECT 1 FROM ZELNA_MAT.TRIBUTACAO_ENTRADA TE
                    WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA))sql",
    R"sql(INSERT INTO ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO (ID_BOLETIM_ABATE_CERTIFICADO,
       ID_BOLETIM_ABATE, NUMERO_CERTIFICADO, UF, VALOR_CREDITO, TIPO)
SELECT 1000000000 + B.ID_BOLETIM_ABATE, B.ID_BOLETIM_ABATE, 'CR' || B.NUMERO || '/' || B.ANO,
       'SP', 1250.40, 1
  FROM ZELNA_PEC.BOLETIM_ABATE B
 WHERE B.DATA < :SHARED
   AND NOT EXISTS (SELECT 1 FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO C
                    WHERE C.ID_BOLETIM_ABATE = B.ID_BOLETIM_ABATE))sql",
    R"sql(INSERT INTO ZELNA_PEC.REL_BOLETIM_ABATE (ID_REL_BOLETIM_ABATE, ID_BOLETIM_ABATE,
       LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO, DESCRICAO_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO,
       VALOR_TOTAL, PESO, VALOR_CREDITO)
SELECT 1000000000 + B.ID_BOLETIM_ABATE, B.ID_BOLETIM_ABATE, 'DE', 'BOVINOS', 'BOI', 10, 2500,
       25000, 4500, 3000
  FROM ZELNA_PEC.BOLETIM_ABATE B
 WHERE B.DATA < :SHARED
   AND NOT EXISTS (SELECT 1 FROM ZELNA_PEC.REL_BOLETIM_ABATE R
                    WHERE R.ID_BOLETIM_ABATE = B.ID_BOLETIM_ABATE))sql",
    R"sql(INSERT INTO ZELNA_PEC.REL_DEMONSTRATIVO_ICMS (ID_REL_DEMONSTRATIVO_ICMS, ID_BOLETIM_ABATE,
       UF, BASE_CALCULO, ALIQUOTA_ICMS, ICMS_PAGO, NUMERO_NFE, SERIE, VALOR_OPERACAO,
       ICMS_INCIDENTE, CONTA_GRAFICA)
SELECT 1000000000 + B.ID_BOLETIM_ABATE, B.ID_BOLETIM_ABATE, 'MS', 25000, 12, 3000, B.NUMERO, '1',
       25000, 3000, 0
  FROM ZELNA_PEC.BOLETIM_ABATE B
 WHERE B.DATA < :SHARED
   AND NOT EXISTS (SELECT 1 FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS R
                    WHERE R.ID_BOLETIM_ABATE = B.ID_BOLETIM_ABATE))sql",
};

}  // namespace

void addDailyUseHistory(ora::Session& session) {
    allOrNothing(session, [&] {
        const CivilDate shared = demo::kFirstDayOfEverySize;
        for (const char* rows : kDailyUseRows)
            session.execute(rows, {{"SHARED", dateOf(shared.year, shared.month, shared.day)}});
    });
}

}  // namespace server
