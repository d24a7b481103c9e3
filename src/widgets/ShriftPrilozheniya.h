// The application font: the design family for every widget that sets no font of its own.
#pragma once

// Sets the application font to the canvas's families (the design font first) at the size the
// platform chose, so menus, dialogs and the reader never take the system's default family, which
// on a bare system can be a monospaced face. Call once, after the QApplication is made and before
// any window.
void UstanovitShriftPrilozheniya();
