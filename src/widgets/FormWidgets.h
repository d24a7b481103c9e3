// Fonts, colours, labels and spin edits of the forms ("MS Sans Serif" with a Cyrillic fallback).
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QSpinBox>

// "MS Sans Serif" at a pixel size, falling back to the narrow Cyrillic fonts of the canvas.
QFont PanelFont(int pixelSize, bool bold, bool italic = false);
QColor Maroon();
// A plain label at (x, y) sized to its text.
QLabel* MakeLabel(QWidget* parent, const char* text, int x, int y, int pixelSize, bool bold, bool maroon = false,
                  bool italic = false);
// Shrinks the font of w a pixel at a time, down to three quarters of the size it was made with,
// until `text` takes at most `width` pixels (the design font needs none of it). Returns the width
// the text takes.
int VmestitShrift(QWidget* w, const QString& text, int width);
// A spin edit that cannot be typed into: only its arrows change the value.
QSpinBox* MakeSpinEdit(QWidget* parent, int x, int y, int w, int h, int min, int max, int value, int pixelSize);

// Places a top-level window so that its frame covers `outer`: the frame's top-left at the corner
// and the frame's size, once the window manager has framed the window (one correction after the
// first show). Without a window manager (and offscreen) the inside is the whole rectangle.
void PomestitOkno(QWidget* w, const QRect& outer);
// The rectangle the window's frame covers (its inside where there is no frame).
QRect RamkaOkna(const QWidget* w);
// Makes w a tool window: on top, a title and a close button, no minimise or maximise. A window
// manager that offers to minimise it anyway takes the main window along; then the tool window
// goes away alone (a modal dialog stays up) and the main window stays where it was.
void SdelatInstrumentom(QWidget* w);
