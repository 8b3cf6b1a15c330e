// The current bulletin of the bulletin window, as the prints read it.
#include "bulletin/current_bulletin.h"

#include "bulletin/u_boletim_abate.h"
#include "platform/db/field.h"

CurrentBulletin currentBulletin(const TF_BoletimAbate& window) {
    const db::TQuery& list = window.MainTable;
    CurrentBulletin bulletin;
    bulletin.id = list.FieldByName("ID_BOLETIM_ABATE").Value();
    bulletin.day = list.FieldByName("DATA").AsDateTime();
    bulletin.company = list.FieldByName("CODIGO_EMPRESA").Value();
    bulletin.group = list.FieldByName("ID_GRUPO_ESPECIE").Value();
    const db::TField& grouped = list.FieldByName("AGRUPADO_GRUPO_ESPECIE");
    bulletin.grouped = grouped.IsNull() ? window.groupingFlag() : grouped.AsInteger();
    const db::TField& type = list.FieldByName("TIPO_ABATE");
    bulletin.type = type.IsNull() ? "P" : type.AsString();
    return bulletin;
}
