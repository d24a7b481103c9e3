// The folders the program reads its own texts (Zadan/, Teoriya/) from, and the outputs kept out of them.
#pragma once

#include <QString>
#include <QStringList>

// Folders that may hold "Zadan": the current directory, the program's folder, the installed data folder.
QStringList PapkiZadanii();

// False with the message when `file` lies in one of the program's data folders (Zadan/ or
// Teoriya/ under any of PapkiZadanii()), which no output may replace.
bool VnePapokDannyh(const QString& file, QString& oshibka);
