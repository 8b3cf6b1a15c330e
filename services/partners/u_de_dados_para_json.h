// Unit UDeDadosParaJSON: the field mapping between the bank slip data, as it comes in dataset
// columns, and the JSON fields of an outside bank slip API. Five lists of entries are built when
// the module loads and freed when it unloads; nothing in the module reads them yet.
#pragma once

#include <QString>

#include "platform/classes/string_list.h"

namespace partners {

// The JSON type of a field.
enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One mapping entry: the dataset column a field comes from (empty where none is assigned), the
// API's field name (empty in the entries of the last three lists) and the field's JSON type.
class TDeDadosParaJSON {
  public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(ANomeColunaDataSet),
          FNomeColunaAPI(ANomeColunaAPI),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

  private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A mapping list: key and entry pairs in the order they were added; the list does not own its
// entries.
using TListaCampos = TStringList<TDeDadosParaJSON>;

// The five lists: null before the unit's initialization and after its finalization.
// CamposBoleto is keyed by dataset column (the empty key 26 times), CamposImpressao likewise,
// CamposCedente, CamposConta and CamposConvenio by API field name.
extern TListaCampos* CamposBoleto;
extern TListaCampos* CamposImpressao;
extern TListaCampos* CamposCedente;
extern TListaCampos* CamposConta;
extern TListaCampos* CamposConvenio;

// Frees the list's entries and then the list, and empties the variable; nothing for an empty
// variable.
void LiberaLista(TListaCampos*& lista);

// The unit's initialization builds the five lists, only on its first run since load; its
// finalization frees them when the guard counter is back at 0.
void initializeUDeDadosParaJSON();
void finalizeUDeDadosParaJSON();
int uDeDadosParaJSONGuardCounter();

}  // namespace partners
