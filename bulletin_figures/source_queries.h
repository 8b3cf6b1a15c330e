// The source queries of the slaughter bulletin's windows and prints, by their component names:
// the detail dialog, the report-row maintenance windows, the report layouts, the text forms and
// the ICMS credit statement run these texts as they stand, with the named binds they hold.
#pragma once

#include <string_view>

namespace bulletin::source_queries {

// Credit certificates of a bulletin: section II (TIPO 1) and section IV (TIPO 0).
inline constexpr std::string_view Q_CertificadoII = R"sql(SELECT *
  FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO
 WHERE ID_BOLETIM_ABATE = :BOLETIM_ABATE
   AND TIPO = 1)sql";

inline constexpr std::string_view Q_CertificadoIV = R"sql(SELECT *
  FROM ZELNA_PEC.BOLETIM_ABATE_CERTIFICADO
 WHERE ID_BOLETIM_ABATE = :BOLETIM_ABATE
   AND TIPO = 0)sql";

// Heads of the producer invoices of the orders slaughtered that day, from this state and others.
inline constexpr std::string_view Q_Entradas =
    R"sql(SELECT SUM(DECODE(CIDADE.UF,:UF,ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE,0)) QTDE_DENTRO,
       SUM(DECODE(CIDADE.UF,:UF,0,ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE)) QTDE_FORA,
       SUM(ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE) QTDE_TOTAL
  FROM ZELNA_PEC.ORDEM_COMPRA_GADO,
       ZELNA_PEC.NOTA_FISCAL_PRODUTOR,
       ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR,
       ZELNA_PEC.PROPRIEDADE_RURAL,
       ZELNA_FIN.CEP,
       ZELNA_FIN.CIDADE,
       ZELNA_PEC.ESPECIE_GADO,
       ZELNA_PEC.GRUPO_ESPECIE
 WHERE NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO = ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO
   AND ITEM_NOTA_FISCAL_PRODUTOR.ID_NOTA_FISCAL_PRODUTOR = NOTA_FISCAL_PRODUTOR.ID_NOTA_FISCAL_PRODUTOR
   AND PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL = NOTA_FISCAL_PRODUTOR.ID_PROPRIEDADE_RURAL
   AND CEP.CEP = PROPRIEDADE_RURAL.CEP
   AND CIDADE.CODIGO_CIDADE = CEP.CODIGO_CIDADE
   AND ESPECIE_GADO.ID_ESPECIE_GADO = ITEM_NOTA_FISCAL_PRODUTOR.ID_ESPECIE_GADO
   AND GRUPO_ESPECIE.ID_GRUPO_ESPECIE = ESPECIE_GADO.ID_GRUPO_ESPECIE
   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (ESPECIE_GADO.ID_GRUPO_ESPECIE = :GRUPO_ESPECIE)))
   AND ORDEM_COMPRA_GADO.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ORDEM_COMPRA_GADO.TIPO_ABATE = :TIPO_ABATE
   AND EXISTS (SELECT 1
                 FROM ZELNA_PEC.RECEBIMENTO_GADO
                WHERE RECEBIMENTO_GADO.ID_ORDEM_COMPRA_GADO = ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO)
   AND ORDEM_COMPRA_GADO.DATA_ABATE = :DATA)sql";

// The previous bulletin of the numbering series. GERAR_BOLETIM_ABATE numbers the bulletins of a
// company per year (the year of the bulletin's date, stored in ANO), across species groups and
// slaughter types, so the series is the company and the year: :NUMERO is one less than the
// bulletin's number.
inline constexpr std::string_view Q_BoletimAnterior = R"sql(SELECT NUMERO,
       SALDO_PROXIMO_BOLETIM
  FROM ZELNA_PEC.BOLETIM_ABATE
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NUMERO = :NUMERO
   AND ANO = :ANO)sql";

// Section I: one row per entry-invoice item of the day's slaughter from the company's state,
// whatever the number of the invoice's settlements and of the purchase orders they settle. PESO is
// the weight of the species in the lots of the invoice's valid settlements of the company's orders
// of the slaughter type, each lot's price row counted once.
inline constexpr std::string_view Q_MesmaUF = R"sql(SELECT /*PRG# 3287*/ NE.SEQUENCIAL_NOTA_ENTRADA,
       GR.DESCRICAO GRUPO,
       EG.ID_ESPECIE_GADO,
       EG.DESCRICAO ESPECIE,
       IT.QUANTIDADE,
       IT.VALOR_UNITARIO,
       IT.ALIQUOTA_ICMS,
       IT.VALOR_TOTAL,
       ((IT.VALOR_TOTAL * IT.ALIQUOTA_ICMS) / 100) VALOR_CREDITO,
       SUM(IT.QUANTIDADE) OVER() TOTAL_ABATIDO,
       (SELECT SUM(SLP.PESO)
          FROM ZELNA_PEC.LOTE_ABATE_PRECO SLP
         WHERE SLP.ID_ESPECIE_GADO_NOTA = EG.ID_ESPECIE_GADO
           AND SLP.ID_LOTE_ABATE IN (SELECT SAL.ID_LOTE_ABATE
                                       FROM ZELNA_PEC.ACERTO_NOTA_FISCAL SANF,
                                            ZELNA_PEC.ACERTO SAC,
                                            ZELNA_PEC.ACERTO_LOTE SAL,
                                            ZELNA_PEC.ORDEM_COMPRA_GADO SOC
                                      WHERE SANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
                                        AND SAC.ID_ACERTO = SANF.ID_ACERTO
                                        AND SAC.CANCELADO <> 1
                                        AND SAL.ID_ACERTO = SAC.ID_ACERTO
                                        AND SOC.ID_ORDEM_COMPRA_GADO = SAC.ID_ORDEM_COMPRA_GADO
                                        AND SOC.TIPO_ABATE = :TIPO_ABATE
                                        AND SOC.CODIGO_EMPRESA = :CODIGO_EMPRESA)) PESO
  FROM ZELNA_MAT.NOTA_ENTRADA NE,
       ZELNA_PEC.ITEM_ESPECIE_NOTA IT,
       ZELNA_PEC.ESPECIE_GADO EG,
       ZELNA_PEC.GRUPO_ESPECIE GR,
       ZELNA_PEC.ACERTO_NOTA_FISCAL ANF,
       ZELNA_PEC.ACERTO AC,
       ZELNA_PEC.ORDEM_COMPRA_GADO OC,
       ZELNA_PEC.ACERTO_LOTE AL,
       ZELNA_PEC.LOTE_ABATE LA,
       ZELNA_PEC.LOTE_ABATE_PRECO LAP,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_FIN.CEP CEP,
       ZELNA_FIN.CIDADE CID
 WHERE IT.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
   AND EG.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO
   AND GR.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE
   AND ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
   AND AC.ID_ACERTO = ANF.ID_ACERTO
   AND OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO
   AND AL.ID_ACERTO = AC.ID_ACERTO
   AND LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE
   AND LAP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
   AND LAP.ID_ESPECIE_GADO_NOTA = IT.ID_ESPECIE_GADO
   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL
   AND CEP.CEP = PPR.CEP
   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE
   AND OC.TIPO_ABATE = :TIPO_ABATE
   AND AC.CANCELADO <> 1
   AND TRUNC(NE.DATA_EMISSAO) = :DATA
   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (GR.ID_GRUPO_ESPECIE = :ESPECIE)))
   AND NE.COMPLEMENTO = 0
   AND NE.TIPO IS NULL
   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND CID.UF = :UF
 GROUP BY NE.SEQUENCIAL_NOTA_ENTRADA, IT.ID_ITEM_ESPECIE_NOTA, GR.DESCRICAO, EG.ID_ESPECIE_GADO,
          EG.DESCRICAO, IT.QUANTIDADE, IT.VALOR_UNITARIO, IT.ALIQUOTA_ICMS, IT.VALOR_TOTAL
 ORDER BY NE.SEQUENCIAL_NOTA_ENTRADA, IT.ID_ITEM_ESPECIE_NOTA)sql";

// Section III: the same rows from other states, with the ICMS paid at origin (over the
// invoice's valid settlements of the company's orders of the slaughter type), the first of those
// orders and the supplier. A zero-quantity item gets no unit value instead of a division by zero.
inline constexpr std::string_view Q_OutrasUF =
    R"sql(SELECT /*PRG# 3287*/ SECAO.*,
       (SECAO.TOTAL_ITEM + SECAO.ICMS_ORIGEM) VALOR_TOTAL,
       DECODE(SECAO.QUANTIDADE, 0, NULL, (SECAO.TOTAL_ITEM + SECAO.ICMS_ORIGEM) / SECAO.QUANTIDADE) VALOR_UNITARIO
  FROM (SELECT NE.SEQUENCIAL_NOTA_ENTRADA,
       IT.ID_ITEM_ESPECIE_NOTA,
       NE.NOTA_ENTRADA,
       GR.DESCRICAO GRUPO,
       EG.ID_ESPECIE_GADO,
       EG.DESCRICAO ESPECIE,
       IT.QUANTIDADE,
       IT.VALOR_TOTAL TOTAL_ITEM,
       (SELECT SUM(SAC.ICMS_ORIGEM)
          FROM ZELNA_PEC.ACERTO_NOTA_FISCAL SANF,
               ZELNA_PEC.ACERTO SAC,
               ZELNA_PEC.ORDEM_COMPRA_GADO SOC
         WHERE SANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
           AND SAC.ID_ACERTO = SANF.ID_ACERTO
           AND SAC.CANCELADO <> 1
           AND SOC.ID_ORDEM_COMPRA_GADO = SAC.ID_ORDEM_COMPRA_GADO
           AND SOC.TIPO_ABATE = :TIPO_ABATE
           AND SOC.CODIGO_EMPRESA = :CODIGO_EMPRESA) ICMS_ORIGEM,
       IT.ALIQUOTA_ICMS,
       ((IT.VALOR_TOTAL * IT.ALIQUOTA_ICMS) / 100) VALOR_CREDITO,
       MIN(OC.ID_ORDEM_COMPRA_GADO) ID_ORDEM_COMPRA_GADO,
       ENT.REGIME_ESPECIAL,
       NE.ID_PROPRIEDADE_RURAL id_propriedade_rural,
       ENT.ID_ENTIDADE id_entidade,
       SUM(IT.QUANTIDADE) OVER() TOTAL_ABATIDO,
       (SELECT SUM(SLP.PESO)
          FROM ZELNA_PEC.LOTE_ABATE_PRECO SLP
         WHERE SLP.ID_ESPECIE_GADO_NOTA = EG.ID_ESPECIE_GADO
           AND SLP.ID_LOTE_ABATE IN (SELECT SAL.ID_LOTE_ABATE
                                       FROM ZELNA_PEC.ACERTO_NOTA_FISCAL SANF,
                                            ZELNA_PEC.ACERTO SAC,
                                            ZELNA_PEC.ACERTO_LOTE SAL,
                                            ZELNA_PEC.ORDEM_COMPRA_GADO SOC
                                      WHERE SANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
                                        AND SAC.ID_ACERTO = SANF.ID_ACERTO
                                        AND SAC.CANCELADO <> 1
                                        AND SAL.ID_ACERTO = SAC.ID_ACERTO
                                        AND SOC.ID_ORDEM_COMPRA_GADO = SAC.ID_ORDEM_COMPRA_GADO
                                        AND SOC.TIPO_ABATE = :TIPO_ABATE
                                        AND SOC.CODIGO_EMPRESA = :CODIGO_EMPRESA)) PESO
  FROM ZELNA_MAT.NOTA_ENTRADA NE,
       ZELNA_PEC.ITEM_ESPECIE_NOTA IT,
       ZELNA_PEC.ESPECIE_GADO EG,
       ZELNA_PEC.GRUPO_ESPECIE GR,
       ZELNA_PEC.ACERTO_NOTA_FISCAL ANF,
       ZELNA_PEC.ACERTO AC,
       ZELNA_PEC.ORDEM_COMPRA_GADO OC,
       ZELNA_PEC.ACERTO_LOTE AL,
       ZELNA_PEC.LOTE_ABATE LA,
       ZELNA_PEC.LOTE_ABATE_PRECO LAP,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_FIN.CEP CEP,
       ZELNA_FIN.CIDADE CID,
       ZELNA_MAT.FORNECEDOR FORN,
       ZELNA_VEN.ENTIDADE ENT
 WHERE IT.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
   AND EG.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO
   AND GR.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE
   AND ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
   AND AC.ID_ACERTO = ANF.ID_ACERTO
   AND OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO
   AND AL.ID_ACERTO = AC.ID_ACERTO
   AND LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE
   AND LAP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
   AND LAP.ID_ESPECIE_GADO_NOTA = IT.ID_ESPECIE_GADO
   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL
   AND CEP.CEP = PPR.CEP
   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE
   AND FORN.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
   AND ENT.ID_ENTIDADE = FORN.ID_ENTIDADE
   AND OC.TIPO_ABATE = :TIPO_ABATE
   AND AC.CANCELADO <> 1
   AND TRUNC(NE.DATA_EMISSAO) = :DATA
   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (GR.ID_GRUPO_ESPECIE = :ESPECIE)))
   AND NE.COMPLEMENTO = 0
   AND NE.TIPO IS NULL
   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND CID.UF <> :UF
 GROUP BY NE.SEQUENCIAL_NOTA_ENTRADA, IT.ID_ITEM_ESPECIE_NOTA, NE.NOTA_ENTRADA, GR.DESCRICAO,
          EG.ID_ESPECIE_GADO, EG.DESCRICAO, IT.QUANTIDADE, IT.VALOR_TOTAL,
          IT.ALIQUOTA_ICMS, ENT.REGIME_ESPECIAL, NE.ID_PROPRIEDADE_RURAL, ENT.ID_ENTIDADE) SECAO
 ORDER BY SECAO.NOTA_ENTRADA, SECAO.ID_ITEM_ESPECIE_NOTA)sql";

// The printable report rows of a bulletin, and the two pick lists of their maintenance window.
inline constexpr std::string_view Q_RelBoletimAbate =
    R"sql(SELECT * FROM ZELNA_PEC.REL_BOLETIM_ABATE
WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE)sql";

inline constexpr std::string_view Q_Localidade = R"sql(SELECT * FROM
(
SELECT 'DE' localidade FROM dual
UNION ALL
SELECT 'FE' localidade FROM dual
))sql";

inline constexpr std::string_view Q_EspecieGado = R"sql(SELECT DESCRICAO ESPECIE_GADO
FROM ZELNA_PEC.ESPECIE_GADO)sql";

// The printable statement rows of a bulletin, with the document number cut for the grid.
inline constexpr std::string_view Q_RelDemonstICMS =
    R"sql(SELECT R.*, SUBSTR(R.DOCUMENTO_ICMS,1,255) NUMERO_GRID
  FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS R
 WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE)sql";

// Report layouts: whether the report rows exist, the company part with section I (its sums are 0
// for a bulletin without section I rows) and the bulletin's own species group for the header,
// section III, the layout choice and the entries of the movement section.
inline constexpr std::string_view Q_ExisteRelBoletimAbate =
    R"sql(SELECT /*PRG# 3287*/ 1 FROM ZELNA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :P_BOLETIM_ABATE)sql";

inline constexpr std::string_view Q_For_Empresa = R"sql(SELECT /*PRG# 3287*/ E.CODIGO_EMPRESA,
       E.RAZAO_SOCIAL RAZAO_EMPRESA,
       E.ENDERECO || ' ' || E.NUMERO ENDERECO,
       E.CIDADE,
       E.CAE,
       E.CNAE,
       E.CGC,
       E.UF,
       E.INSCRICAO_ESTADUAL,
       NVL(P.BOLETIM_ABATE_PORTARIA_CAT, E.PORTARIA_CAT) PORTARIA_CAT,
       NVL(P.BOLETIM_ABATE_PORTARIA_CAT_ANO, E.ANO_PORTARIA_CAT) ANO_PORTARIA_CAT,
       TO_CHAR(B.NUMERO, '000') || '/' || B.ANO NUMERO_ANO,
       GE.DESCRICAO DESCRICAO_GRUPO_ESPECIE,
       B.NUMERO_BOLETIM_ANTERIOR,
       NVL(ZELNA_PEC.PKG_BOLETIM_ABATE.SALDO_PROXIMO_BOLETIM(B.CODIGO_EMPRESA,
                                                            SUBSTR(B.NUMERO_BOLETIM_ANTERIOR, 5, 4),
                                                            SUBSTR(B.NUMERO_BOLETIM_ANTERIOR, 1, 3),
                                                            :p_tipo_abate), 0) SALDO_BOLETIM_ANTERIOR,
       NVL(B.QTDE_SAIDA_EMPE, 0) QTDE_SAIDA_EMPE,
       NVL(B.QUANTIDADE_SAIDA1, 0) QUANTIDADE_SAIDA1,
       NVL(B.QUANTIDADE_SAIDA2, 0) QUANTIDADE_SAIDA2,
       B.DESCRICAO_SAIDA1,
       B.DESCRICAO_SAIDA2,
       B.DATA,
       B.OBSERVACAO,
       NVL(R.LOCALIDADE_UF, 'DE') LOCALIDADE_UF,
       R.DESCRICAO_ESPECIE_GRUPO,
       R.DESCRICAO_ESPECIE_GADO,
       R.QUANTIDADE,
       R.VALOR_UNITARIO,
       R.VALOR_TOTAL,
       R.PESO,
       R.VALOR_CREDITO,
       NVL(SUM(R.QUANTIDADE) OVER (), 0) TOTAL_QUANTIDADE,
       NVL(SUM(R.VALOR_TOTAL) OVER (), 0) TOTAL_VALOR_TOTAL,
       NVL(SUM(R.PESO) OVER (), 0) TOTAL_PESO,
       NVL(SUM(R.VALOR_CREDITO) OVER (), 0) TOTAL_VALOR_CREDITO
  FROM (SELECT BA.*,
               (SELECT TRIM(TO_CHAR(ANT.NUMERO, '000') || '/' || ANT.ANO)
                  FROM ZELNA_PEC.BOLETIM_ABATE ANT
                 WHERE ANT.ID_BOLETIM_ABATE =
                       (SELECT MAX(PRV.ID_BOLETIM_ABATE)
                          FROM ZELNA_PEC.BOLETIM_ABATE PRV
                         WHERE PRV.CODIGO_EMPRESA = BA.CODIGO_EMPRESA
                           AND PRV.ID_GRUPO_ESPECIE = BA.ID_GRUPO_ESPECIE
                           AND PRV.ID_BOLETIM_ABATE < BA.ID_BOLETIM_ABATE)) NUMERO_BOLETIM_ANTERIOR
          FROM ZELNA_PEC.BOLETIM_ABATE BA
         WHERE BA.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE) B
  JOIN ZELNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = B.CODIGO_EMPRESA
  JOIN ZELNA_PEC.GRUPO_ESPECIE GE ON GE.ID_GRUPO_ESPECIE = B.ID_GRUPO_ESPECIE
  JOIN ZELNA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = B.CODIGO_EMPRESA
  LEFT JOIN ZELNA_PEC.REL_BOLETIM_ABATE R ON R.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE
                                         AND R.LOCALIDADE_UF = 'DE'
 ORDER BY R.ID_REL_BOLETIM_ABATE)sql";

inline constexpr std::string_view Q_For_OutraUF = R"sql(SELECT /*PRG# 3287*/ R.LOCALIDADE_UF,
       R.DESCRICAO_ESPECIE_GADO,
       R.QUANTIDADE,
       R.VALOR_UNITARIO,
       R.VALOR_TOTAL,
       R.PESO,
       R.VALOR_CREDITO,
       SUM(R.QUANTIDADE) OVER () TOTAL_QUANTIDADE,
       SUM(R.VALOR_TOTAL) OVER () TOTAL_VALOR_TOTAL,
       SUM(R.PESO) OVER () TOTAL_PESO,
       SUM(R.VALOR_CREDITO) OVER () TOTAL_VALOR_CREDITO
  FROM ZELNA_PEC.REL_BOLETIM_ABATE R
 WHERE R.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE
   AND R.LOCALIDADE_UF = 'FE'
 ORDER BY R.ID_REL_BOLETIM_ABATE)sql";

inline constexpr std::string_view Q_LayoutBoletim =
    R"sql(SELECT /*PRG# 3287*/ NVL(PORTARIA_BOLETIM_ABATE,0) PORTARIA_BOLETIM_ABATE FROM ZELNA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA)sql";

inline constexpr std::string_view Q_MovimentacaoEntradas =
    R"sql(SELECT /*PRG# 3287*/ SUM(DECODE(EST.CODIGO_REGIAO_UF, 'DE', INFP.QUANTIDADE, 0)) DESTE_ESTADO,
       SUM(DECODE(EST.CODIGO_REGIAO_UF, 'DE', 0, INFP.QUANTIDADE)) OUTRO_ESTADO
  FROM ZELNA_PEC.ORDEM_COMPRA_GADO OC,
       ZELNA_PEC.NOTA_FISCAL_PRODUTOR NFP,
       ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,
       ZELNA_PEC.ESPECIE_GADO EG,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_FIN.CEP CEP,
       ZELNA_FIN.CIDADE CID,
       ZELNA_MAT.ESTADO EST
 WHERE NFP.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO
   AND INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR
   AND EG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO
   AND PPR.ID_PROPRIEDADE_RURAL = NFP.ID_PROPRIEDADE_RURAL
   AND CEP.CEP = PPR.CEP
   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE
   AND EST.UF = CID.UF
   AND OC.DATA_ABATE = :DATA_ABATE
   AND OC.TIPO_ABATE = :TIPO_ABATE
   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (EG.ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE))))sql";

// Text form: the producer invoices of an order, farmer and farm, with their city.
inline constexpr std::string_view Q_Concatena_NFP =
    R"sql(SELECT /*PRG# 3287*/ NFP.NUMERO_NOTA_FISCAL_PRODUTOR,
       NFP.DATA_EMISSAO,
       NFP.SERIE,
       NFP.ALIQUOTA_ICMS,
       CID.DESCRICAO CIDADE,
       CID.UF,
       SUM(NFP.VALOR_TOTAL) OVER() SOMA_BASE_CALCULO,
       SUM(NFP.VALOR_ICMS) OVER() SOMA_VALOR_ICMS
  FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR NFP,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_FIN.CEP CEP,
       ZELNA_FIN.CIDADE CID,
       ZELNA_PEC.ORDEM_COMPRA_GADO OCG
 WHERE PPR.ID_PROPRIEDADE_RURAL = NFP.ID_PROPRIEDADE_RURAL
   AND CEP.CEP = PPR.CEP
   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE
   AND OCG.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO
   AND OCG.ID_ORDEM_COMPRA_GADO = :OC
   AND NFP.ID_ENTIDADE = :ENTIDADE
   AND OCG.TIPO_ABATE = :TIPO_ABATE
   AND PPR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE
 ORDER BY NFP.NUMERO_NOTA_FISCAL_PRODUTOR)sql";

// Text form, section III credit of one entry invoice, farm, farmer and species over the purchase
// orders of the slaughter type that the invoice's valid settlements settle (a complementary tie
// settles nothing here), whatever the number of them: one of them for most invoices, one for each
// order when the farmer's orders of the day were entered on one invoice. One row per order and
// producer invoice, each producer invoice item once however many settlements tie the invoice:
// its ICMS, value and heads of the species, the schedule's discount and the entry invoice's rate
// on the gross value of those settlements. The invoice takes of each order's ICMS the part it
// carries (bulletin_figures/invoice_orders.h, bulletin_figures/producer_icms.h).
inline constexpr std::string_view Q_CreditoOutrasUF =
    R"sql(SELECT /*PRG# 3287*/ OCG.ID_ORDEM_COMPRA_GADO,
       INFP.ID_ESPECIE_GADO,
       (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE,
       SUM(INFP.VALOR) VALOR_ESPECIE,
       SUM(INFP.QUANTIDADE) QUANTIDADE,
       PCG.DESCONTO_ICMS,
       ROUND((NE.ALIQUOTA_ICMS * (SELECT SUM(ACE.VALOR_BRUTO)
                                   FROM ZELNA_PEC.ACERTO ACE,
                                        ZELNA_PEC.ACERTO_NOTA_FISCAL ANF,
                                        ZELNA_PEC.ORDEM_COMPRA_GADO AOC
                                  WHERE ANF.ID_ACERTO = ACE.ID_ACERTO
                                    AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
                                    AND ACE.CANCELADO <> 1
                                    AND ANF.TIPO_NOTA <> 'C'
                                    AND AOC.ID_ORDEM_COMPRA_GADO = ACE.ID_ORDEM_COMPRA_GADO
                                    AND AOC.TIPO_ABATE = :TIPO_ABATE) / 100), 2) VALOR_ICMS
  FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR NFP,
       ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,
       ZELNA_PEC.ORDEM_COMPRA_GADO OCG,
       ZELNA_MAT.NOTA_ENTRADA NE,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_PEC.PAUTA_COMPRA_GADO PCG
 WHERE INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR
   AND OCG.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO
   AND OCG.ID_ORDEM_COMPRA_GADO IN (SELECT ACE.ID_ORDEM_COMPRA_GADO
                                      FROM ZELNA_PEC.ACERTO ACE,
                                           ZELNA_PEC.ACERTO_NOTA_FISCAL ANF
                                     WHERE ANF.ID_ACERTO = ACE.ID_ACERTO
                                       AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
                                       AND ACE.CANCELADO <> 1
                                       AND ANF.TIPO_NOTA <> 'C')
   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL
   AND PCG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO
   AND NE.ID_PROPRIEDADE_RURAL = :PPDRURAL
   AND NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
   AND PCG.UF = :UF
   AND OCG.TIPO_ABATE = :TIPO_ABATE
   AND NFP.ID_ENTIDADE = :ENTIDADE
   AND INFP.ID_ESPECIE_GADO = :Especie
 GROUP BY OCG.ID_ORDEM_COMPRA_GADO, INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,
          NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS
 ORDER BY OCG.ID_ORDEM_COMPRA_GADO, NFP.NUMERO_NOTA_FISCAL_PRODUTOR)sql";

// ICMS credit statement, layout print: whether the statement rows exist, and the rows to print.
inline constexpr std::string_view Q_ExisteRelDemonstrativoICMS =
    R"sql(SELECT /*PRG# 3287*/ 1 FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS WHERE ID_BOLETIM_ABATE = :P_BOLETIM_ABATE)sql";

inline constexpr std::string_view Q_For_DemonstrativoCreditoICMS =
    R"sql(SELECT /*PRG# 3287*/ E.RAZAO_SOCIAL,
       E.ENDERECO || ' ' || E.NUMERO ENDERECO,
       E.CIDADE,
       E.CNAE,
       E.CGC,
       E.INSCRICAO_ESTADUAL,
       TO_CHAR(B.DATA, 'YYYY') ANO,
       TO_CHAR(RD.DATA_ICMS, 'DD/MM') DATA_ICMS,
       RD.ESPECIE_ICMS,
       RD.SERIE_ICMS,
       RD.DOCUMENTO_ICMS,
       RD.CIDADE_ICMS,
       RD.UF,
       RD.BASE_CALCULO,
       RD.ALIQUOTA_ICMS,
       RD.ICMS_PAGO,
       RD.NUMERO_NFE,
       RD.SERIE,
       RD.VALOR_OPERACAO,
       RD.ICMS_INCIDENTE,
       RD.CONTA_GRAFICA,
       SUM(RD.CONTA_GRAFICA) OVER() TOTAL_CONTA_GRAFICA
  FROM ZELNA_PEC.REL_DEMONSTRATIVO_ICMS RD,
       ZELNA_PEC.BOLETIM_ABATE B,
       ZELNA_FIS.EMPRESA E
 WHERE B.ID_BOLETIM_ABATE = RD.ID_BOLETIM_ABATE
   AND E.CODIGO_EMPRESA = B.CODIGO_EMPRESA
   AND RD.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE
 ORDER BY RD.NUMERO_NFE)sql";

// ICMS credit statement, text-form print: settled entry invoices from other states, one row per
// valid settlement with its proof of the ICMS paid at origin and its gross value, and the day's
// complementary ones with their tax entry, of which the statement keeps those of its own
// bulletin (bulletin_figures/day_bulletins.h).
inline constexpr std::string_view Q_DemonstrativoCreditoICMS =
    R"sql(SELECT DISTINCT /*PRG# 3287*/ * FROM(
SELECT NE.SEQUENCIAL_NOTA_ENTRADA,
       NE.NOTA_ENTRADA NUMERO_NFE,
       NE.SERIE,
       NE.ALIQUOTA_ICMS,
       NE.ID_PROPRIEDADE_RURAL,
       NE.COMPLEMENTO,
       AC.ID_ACERTO,
       AC.VALOR_BRUTO,
       AC.ID_ORDEM_COMPRA_GADO,
       AC.ICMS_ORIGEM,
       AC.DATA_ICMS,
       AC.CIDADE_ICMS,
       AC.ESPECIE_ICMS,
       AC.DOCUMENTO_ICMS,
       AC.SERIE_ICMS,
       ENT.ID_ENTIDADE,
       ENT.REGIME_ESPECIAL,
       '' UF,
       0 BASE_CALCULO,
       0 ALIQUOTA,
       0 IMPOSTO_CREDITADO
  FROM ZELNA_MAT.NOTA_ENTRADA NE,
       ZELNA_PEC.ITEM_ESPECIE_NOTA IT,
       ZELNA_PEC.ESPECIE_GADO EG,
       ZELNA_PEC.GRUPO_ESPECIE GR,
       ZELNA_PEC.ACERTO_NOTA_FISCAL ANF,
       ZELNA_PEC.ACERTO AC,
       ZELNA_PEC.ORDEM_COMPRA_GADO OC,
       ZELNA_PEC.ACERTO_LOTE AL,
       ZELNA_PEC.LOTE_ABATE LA,
       ZELNA_PEC.LOTE_ABATE_PRECO LAP,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_FIN.CEP CEP,
       ZELNA_FIN.CIDADE CID,
       ZELNA_MAT.FORNECEDOR FORN,
       ZELNA_VEN.ENTIDADE ENT
 WHERE IT.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
   AND EG.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO
   AND GR.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE
   AND ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
   AND AC.ID_ACERTO = ANF.ID_ACERTO
   AND OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO
   AND AL.ID_ACERTO = AC.ID_ACERTO
   AND LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE
   AND LAP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
   AND LAP.ID_ESPECIE_GADO_NOTA = IT.ID_ESPECIE_GADO
   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL
   AND CEP.CEP = PPR.CEP
   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE
   AND FORN.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
   AND ENT.ID_ENTIDADE = FORN.ID_ENTIDADE
   AND OC.TIPO_ABATE = :TIPO_ABATE
   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (GR.ID_GRUPO_ESPECIE = :ESPECIE)))
   AND NE.COMPLEMENTO = 0
   AND AC.CANCELADO <> 1
   AND CID.UF <> :UF
   AND NE.TIPO IS NULL
   AND TRUNC(NE.DATA_EMISSAO) = :DATA
   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA
UNION ALL
SELECT NE.SEQUENCIAL_NOTA_ENTRADA,
       NE.NOTA_ENTRADA NUMERO_NFE,
       NE.SERIE,
       NE.ALIQUOTA_ICMS,
       NE.ID_PROPRIEDADE_RURAL,
       NE.COMPLEMENTO,
       0 ID_ACERTO,
       0 VALOR_BRUTO,
       0 ID_ORDEM_COMPRA_GADO,
       0 ICMS_ORIGEM,
       NULL DATA_ICMS,
       CID.DESCRICAO CIDADE_ICMS,
       '' ESPECIE_ICMS,
       '' DOCUMENTO_ICMS,
       '' SERIE_ICMS,
       ENT.ID_ENTIDADE,
       ENT.REGIME_ESPECIAL,
       CID.UF,
       TE.BASE_CALCULO,
       TE.ALIQUOTA,
       TE.IMPOSTO_CREDITADO
  FROM ZELNA_MAT.NOTA_ENTRADA NE,
       ZELNA_MAT.TRIBUTACAO_ENTRADA TE,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_FIN.CEP CEP,
       ZELNA_FIN.CIDADE CID,
       ZELNA_MAT.FORNECEDOR FORN,
       ZELNA_VEN.ENTIDADE ENT
 WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA
   AND TE.CODIGO_TIPO_IMPOSTO = 1
   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL
   AND CEP.CEP = PPR.CEP
   AND CID.CODIGO_CIDADE = CEP.CODIGO_CIDADE
   AND FORN.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
   AND ENT.ID_ENTIDADE = FORN.ID_ENTIDADE
   AND NE.COMPLEMENTO = 1
   AND TRUNC(NE.DATA_EMISSAO) = :DATA
   AND CID.UF <> :UF
   AND NE.TIPO IS NULL
   AND NE.CODIGO_EMPRESA = :CODIGO_EMPRESA
)
ORDER BY NUMERO_NFE, ID_ACERTO)sql";

// Species ICMS of one source row of the statement, of the row's purchase order; the cancelled
// settlements are left out. As Q_CreditoOutrasUF, one row per species and producer invoice of the
// order, each producer invoice item once whatever the number of the invoice's settlements of the
// order, with its ICMS, value and heads, the schedule's discount and the entry invoice's rate on
// the gross value of those settlements; the entry invoice takes of each the part it carries of the
// order (bulletin_figures/producer_icms.h).
inline constexpr std::string_view Q_Especies = R"sql(SELECT /*PRG# 3287*/ OCG.ID_ORDEM_COMPRA_GADO,
       INFP.ID_ESPECIE_GADO,
       (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE,
       SUM(INFP.VALOR) VALOR_ESPECIE,
       SUM(INFP.QUANTIDADE) QUANTIDADE,
       PCG.DESCONTO_ICMS,
       ROUND((NE.ALIQUOTA_ICMS * (SELECT SUM(ACE.VALOR_BRUTO)
                                   FROM ZELNA_PEC.ACERTO ACE,
                                        ZELNA_PEC.ACERTO_NOTA_FISCAL ANF
                                  WHERE ACE.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
                                    AND ANF.ID_ACERTO = ACE.ID_ACERTO
                                    AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
                                    AND ACE.CANCELADO <> 1) / 100), 2) VALOR_ICMS
  FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR NFP,
       ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,
       ZELNA_PEC.ORDEM_COMPRA_GADO OCG,
       ZELNA_MAT.NOTA_ENTRADA NE,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_PEC.PAUTA_COMPRA_GADO PCG
 WHERE INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR
   AND OCG.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO
   AND EXISTS (SELECT 1
                 FROM ZELNA_PEC.ACERTO ACE,
                      ZELNA_PEC.ACERTO_NOTA_FISCAL ANF
                WHERE ACE.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
                  AND ANF.ID_ACERTO = ACE.ID_ACERTO
                  AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
                  AND ACE.CANCELADO <> 1)
   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL
   AND PCG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO
   AND NE.ID_PROPRIEDADE_RURAL = :PPDRURAL
   AND NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
   AND OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
   AND PCG.UF = :UF
   AND OCG.TIPO_ABATE = :TIPO_ABATE
 GROUP BY OCG.ID_ORDEM_COMPRA_GADO, INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,
          NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS
 ORDER BY INFP.ID_ESPECIE_GADO, NFP.NUMERO_NOTA_FISCAL_PRODUTOR)sql";

// The same of the species of one species group, with each species' schedule value: that of the
// order's items of it, averaged over their heads when the order buys the species in several items.
inline constexpr std::string_view Q_EspeciesUF =
    R"sql(SELECT /*PRG# 3287*/ OCG.ID_ORDEM_COMPRA_GADO,
       INFP.ID_ESPECIE_GADO,
       (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE,
       SUM(INFP.VALOR) VALOR_ESPECIE,
       SUM(INFP.QUANTIDADE) QUANTIDADE,
       PCG.DESCONTO_ICMS,
       ROUND((NE.ALIQUOTA_ICMS * (SELECT SUM(ACE.VALOR_BRUTO)
                                   FROM ZELNA_PEC.ACERTO ACE,
                                        ZELNA_PEC.ACERTO_NOTA_FISCAL ANF
                                  WHERE ACE.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
                                    AND ANF.ID_ACERTO = ACE.ID_ACERTO
                                    AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
                                    AND ACE.CANCELADO <> 1) / 100), 2) VALOR_ICMS,
       (SELECT DECODE(SUM(IOC.QUANTIDADE), 0, MAX(IOC.VALOR_PAUTA),
                      SUM(IOC.VALOR_PAUTA * IOC.QUANTIDADE) / SUM(IOC.QUANTIDADE))
          FROM ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC
         WHERE IOC.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
           AND IOC.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO) VALOR_PAUTA
  FROM ZELNA_PEC.NOTA_FISCAL_PRODUTOR NFP,
       ZELNA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,
       ZELNA_PEC.ORDEM_COMPRA_GADO OCG,
       ZELNA_PEC.ESPECIE_GADO EG,
       ZELNA_MAT.NOTA_ENTRADA NE,
       ZELNA_PEC.PROPRIEDADE_RURAL PPR,
       ZELNA_PEC.PAUTA_COMPRA_GADO PCG
 WHERE INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR
   AND OCG.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO
   AND EXISTS (SELECT 1
                 FROM ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC
                WHERE IOC.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO
                  AND IOC.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO)
   AND EG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO
   AND EXISTS (SELECT 1
                 FROM ZELNA_PEC.ACERTO ACE,
                      ZELNA_PEC.ACERTO_NOTA_FISCAL ANF
                WHERE ACE.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
                  AND ANF.ID_ACERTO = ACE.ID_ACERTO
                  AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
                  AND ACE.CANCELADO <> 1)
   AND PPR.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL
   AND PCG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO
   AND NE.ID_PROPRIEDADE_RURAL = :PPDRURAL
   AND NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA
   AND OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
   AND PCG.UF = :UF
   AND OCG.TIPO_ABATE = :TIPO_ABATE
   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) AND (EG.ID_GRUPO_ESPECIE = :ESPECIE)))
 GROUP BY OCG.ID_ORDEM_COMPRA_GADO, INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,
          NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS
 ORDER BY INFP.ID_ESPECIE_GADO, NFP.NUMERO_NOTA_FISCAL_PRODUTOR)sql";

// Gross value of the valid settlements of one entry invoice.
inline constexpr std::string_view Q_ValorNFPs =
    R"sql(SELECT /*PRG# 3287*/ SUM(ACE.VALOR_BRUTO) TOTAL
  FROM ZELNA_PEC.ACERTO ACE,
       ZELNA_PEC.ACERTO_NOTA_FISCAL ANF
 WHERE ANF.ID_ACERTO = ACE.ID_ACERTO
   AND ACE.CANCELADO <> 1
   AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA)sql";

// The value of an entry invoice's items of the species that one purchase order buys, all of them
// and those of the species of one species group.
inline constexpr std::string_view Q_ValorItensGrupo =
    R"sql(SELECT /*PRG# 3287*/ SUM(ITENS.VALOR_TOTAL * ITENS.DA_ORDEM) VALOR_ORDEM,
       SUM(DECODE(ITENS.ID_GRUPO_ESPECIE, :ESPECIE, ITENS.VALOR_TOTAL * ITENS.DA_ORDEM, 0)) VALOR_GRUPO_ORDEM
  FROM (SELECT IT.VALOR_TOTAL,
               EG.ID_GRUPO_ESPECIE,
               SIGN((SELECT COUNT(1)
                       FROM ZELNA_PEC.ITEM_ORDEM_COMPRA_GADO IOC
                      WHERE IOC.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA
                        AND IOC.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO)) DA_ORDEM
          FROM ZELNA_PEC.ITEM_ESPECIE_NOTA IT,
               ZELNA_PEC.ESPECIE_GADO EG
         WHERE IT.SEQUENCIAL_NOTA_ENTRADA = :NOTA
           AND EG.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO) ITENS)sql";

// Bulletins of the company in the window's period, of every type.
inline constexpr std::string_view Q_ContaBoletins = R"sql( SELECT /*PRG# 3287*/ COUNT(1) contador
   FROM ZELNA_PEC.BOLETIM_ABATE B 
      , ZELNA_PEC.GRUPO_ESPECIE GE 
  WHERE B.ID_GRUPO_ESPECIE = GE.ID_GRUPO_ESPECIE 
    AND B.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL 
    AND B.CODIGO_EMPRESA = :EMPRESA )sql";

struct SourceQuery {
    std::string_view name;
    std::string_view text;
};

inline constexpr SourceQuery kAll[] = {
    {"Q_CertificadoII", Q_CertificadoII},
    {"Q_CertificadoIV", Q_CertificadoIV},
    {"Q_Entradas", Q_Entradas},
    {"Q_BoletimAnterior", Q_BoletimAnterior},
    {"Q_MesmaUF", Q_MesmaUF},
    {"Q_OutrasUF", Q_OutrasUF},
    {"Q_RelBoletimAbate", Q_RelBoletimAbate},
    {"Q_Localidade", Q_Localidade},
    {"Q_EspecieGado", Q_EspecieGado},
    {"Q_RelDemonstICMS", Q_RelDemonstICMS},
    {"Q_ExisteRelBoletimAbate", Q_ExisteRelBoletimAbate},
    {"Q_For_Empresa", Q_For_Empresa},
    {"Q_For_OutraUF", Q_For_OutraUF},
    {"Q_LayoutBoletim", Q_LayoutBoletim},
    {"Q_MovimentacaoEntradas", Q_MovimentacaoEntradas},
    {"Q_Concatena_NFP", Q_Concatena_NFP},
    {"Q_CreditoOutrasUF", Q_CreditoOutrasUF},
    {"Q_ExisteRelDemonstrativoICMS", Q_ExisteRelDemonstrativoICMS},
    {"Q_For_DemonstrativoCreditoICMS", Q_For_DemonstrativoCreditoICMS},
    {"Q_DemonstrativoCreditoICMS", Q_DemonstrativoCreditoICMS},
    {"Q_Especies", Q_Especies},
    {"Q_EspeciesUF", Q_EspeciesUF},
    {"Q_ValorNFPs", Q_ValorNFPs},
    {"Q_ValorItensGrupo", Q_ValorItensGrupo},
    {"Q_ContaBoletins", Q_ContaBoletins},
};

}  // namespace bulletin::source_queries
