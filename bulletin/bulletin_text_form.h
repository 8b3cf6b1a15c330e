// The bulletin typed onto its pre-printed paper form: what "Imprimir &Boletim" prints with
// "Imprime Layout Formulário" unchecked. It reads the day's source rows itself (sections I and
// III from the bulletin window, the certificates of sections II and IV and the movement from the
// detail dialog), computes the credits of section III, and types the form through the window's
// RDprint1: one or more pages of sections, each half with its sums line, then the movement page
// with the date line. The print registers itself with the bulletin window when it is linked in.
#pragma once

#include <QString>

class TF_BoletimAbate;

// Types the window's current bulletin and hands the document to the preview or the printer.
void printBulletinForm(TF_BoletimAbate& window);

// The continuation letter of a page (from 1) of a bulletin of several pages.
QString continuationLetter(int page);
