// Translation unit for the clickable label (moc).
#include "shell/ClickLabel.h"
