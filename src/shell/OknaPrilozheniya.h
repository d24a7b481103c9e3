// The program's windows as one desktop application: its name, icon and Qt's own texts in Russian,
// and what holds across its windows (Return on buttons, the focus mark, the focus after a dialog).
#pragma once

#include <QIcon>
#include <QString>

class QApplication;
class QTranslator;

// The desktop file's name (and the id the desktop knows the windows by); the class of the windows
// under X11 is the same.
inline constexpr const char* kIdPrilozheniya = "org.elektrlab.Elektr";

// Before the first window: the desktop file name and window class, the icon of every window, and
// Qt's own dialogs in Russian whatever the locale.
void NastroitPrilozhenie(QApplication& app);
// The program's icon: the one the icon theme has installed, else the one built in.
QIcon IkonkaPrilozheniya();
// Installs Qt's Russian translation (qtbase_ru.qm), owned by the application; nullptr when it is
// not found.
QTranslator* ZagruzitPerevodQt(QApplication& app);

// Once per application: Return presses a focused button in every window (dialogs do it
// themselves), the focused control shows its mark from the first show of a window, and the window
// that was active when a dialog opened gets the focus back when the dialog closes.
void UstanovitPovedenieOkon();
