// Where the program keeps what it remembers between runs (QSettings): one organisation and
// application name for every window, as the package keeps them.
#pragma once

#include <QSettings>
#include <QString>

inline QString NastroikiOrganizaciya() { return QStringLiteral("elektrlab.org"); }
inline QString NastroikiPrilozhenie() { return QStringLiteral("elektr"); }
