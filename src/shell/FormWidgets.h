// Fonts, colours, labels and spin edits of the forms ("MS Sans Serif" with a Cyrillic fallback).
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QSpinBox>

// "MS Sans Serif" at a pixel size, falling back to the narrow Cyrillic fonts of the canvas.
QFont PanelFont(int pixelSize, bool bold, bool italic = false);
inline QColor Maroon() { return QColor(128, 0, 0); }
// A plain label at (x, y) sized to its text.
QLabel* MakeLabel(QWidget* parent, const char* text, int x, int y, int pixelSize, bool bold, bool maroon = false,
                  bool italic = false);
// A spin edit that cannot be typed into: only its arrows change the value.
QSpinBox* MakeSpinEdit(QWidget* parent, int x, int y, int w, int h, int min, int max, int value, int pixelSize);
