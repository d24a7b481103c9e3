// A theory or help page read from its bytes: decoded, and held to bounds that keep Qt's parsing
// and layout of it short.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Files above this size are not shown.
inline constexpr qsizetype kMaxTekstTeorii = 1024 * 1024;
// Tables nested deeper are not shown: Qt lays them out in time growing exponentially with the
// depth (12 levels take 0.1 s, 20 levels 14 s).
inline constexpr int kMaxGlubinaTablic = 8;

// What a page may hold. Qt's HTML reader and its layout take time growing with the square of some
// shapes (the items of one list, lists in lists, the letters of one word, the marks on one letter,
// pictures, style rules against elements) and with the power of the depth of tables; each bound
// keeps a page at it well under half a second (bench/bench_teoriya.cpp), and the course's pages
// stay far below every one.
struct PredelyStranicy {
  int elementov = 12000;         // tags
  int tegovVAbzace = 500;        // tags inside one paragraph
  int znakovVAbzace = 30000;     // characters of one paragraph (lines broken by <br> are one)
  // Characters in all; one inside a table counts 8 times, and as many more as the table has
  // columns over 8 for each 8, inside a table in a table that many times again (Qt lays a cell out
  // several times over to find its column's width, and a narrow column breaks its text into many
  // lines).
  qint64 vesTeksta = 1100000;
  int vlozhennost = 100;         // elements open at once
  int vlozhennostSpiskov = 16;   // lists in lists
  int punktovSpiska = 500;       // items of one list
  // Paragraphs and lines count 1, list items 2, table cells 3 (a cell of a table wider than 8
  // columns as many times more as it has columns over 8 for each 8); each inside n tables 2^n times
  // that.
  int blokov = 12000;
  int dlinaSlova = 300;          // characters with no space between
  int znakovNaBukvu = 30;        // combining marks on one letter
  int znakov = 50000;            // combining marks in all
  int glubinaTablic = kMaxGlubinaTablic;
  int stolbcov = 100;            // columns of a table, and the span of a cell
  int risunkov = 100;            // pictures
  qint64 pravilNaElementy = 200000;  // style rules times elements
};

// What a look over the page's tags found.
struct OcenkaStranicy {
  QString oshibka;          // why the page is not shown (Russian, for the reader's message), or empty
  int elementov = 0;        // tags
  int pravil = 0;           // style rules of its own
  int glubinaTablic = 0;    // the deepest nesting of tables
  int vidimyh = 0;          // letters and pictures the page shows
};
// Looks over the tags and text of an HTML page as Qt's reader takes them (comments, the closing
// that HTML implies, raw style text) and stops at the first bound passed.
OcenkaStranicy OcenitStranicu(QStringView html, const PredelyStranicy& predely = {});

// How deep the tables of an HTML text nest (an unclosed table counts as open to the end).
int GlubinaTablic(QStringView html);

// A page from its file's bytes: UTF-8 (a byte-order mark dropped), or UTF-16 or UTF-32 as its
// byte-order mark (or its first "<") says. `oshibka` says why it is not shown: empty, not text,
// or past a bound of `predely`.
struct Stranica {
  QString html;
  QString oshibka;
  int elementov = 0, pravil = 0;
};
Stranica ProchitatStranicu(QByteArrayView bytes, const PredelyStranicy& predely = {});
