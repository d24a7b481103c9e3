// Fonts, colours, labels and spin edits of the forms ("MS Sans Serif" with a Cyrillic fallback).
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QMargins>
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

// The program's main window: the top of the chain of parents of w (w itself when it has none).
QWidget* GlavnoeOkno(const QWidget* w);
// The free area of the screen the main window of w stands on; empty where windows have no frames
// and may stand anywhere (offscreen).
QRect SvobodnayaOblast(const QWidget* w);
// `r` moved inside `oblast`, made smaller first where it does not fit; r itself when oblast is empty.
QRect VOblasti(const QRect& r, const QRect& oblast);
// A rectangle given for the main window at its place (0, 0), moved with the main window of w to
// where the student put it, and kept on the free area of its screen.
QRect OtGlavnogo(const QWidget* w, const QRect& r);

// How a window is placed: when it is opened, a window the student maximised or minimised is first
// brought back to normal; on an activation (placed again), a maximised one is left alone.
enum class Pomeshchenie { Otkrytie, Aktivaciya };
// Places a top-level window so that its frame covers `outer`: the frame's top-left at the corner
// and the frame's size, once the window manager has framed the window (corrections in the first
// moments after each show only, so a window the student moves or resizes stays where it is put).
// Without a window manager (and offscreen) the inside is the whole rectangle.
void PomestitOkno(QWidget* w, const QRect& outer, Pomeshchenie kak = Pomeshchenie::Otkrytie);
// The rectangle the window's frame covers (its inside where there is no frame).
QRect RamkaOkna(const QWidget* w);
// The frame's extents around the inside; none where windows have no frames, while they are not
// known, or while the two rectangles are caught between two states of the window.
QMargins OtstupyRamki(const QWidget* w);
// The frame of the window as a normal window: where a maximised one comes back to.
QRect NormalnayaRamka(const QWidget* w);
// Makes w a tool window: on top, a title and a close button, no minimise or maximise. A window
// manager that minimises it anyway together with the main window (openbox takes the whole group)
// brings it back with the main window (VernutSvernutye); minimised alone it goes away (a modal
// dialog comes back at once). Restored from maximised, it returns to its size and place.
void SdelatInstrumentom(QWidget* w);
// The main window `glavnoe` came back from minimised: its tool windows and dialogs that went
// with it come back too, where they were.
void VernutSvernutye(QWidget* glavnoe);
