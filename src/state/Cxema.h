// The single-phase circuit of the lab: its description, its links read once, its type number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace elektr {

// One link of a description, normalised: what the drawing and the calculation both read. The
// comments give the character of the 13-character record each field comes from.
struct Zweno {
  char vid = 0;      // 1: kind letter (W source, Q/M/H/B hanging element, R/L horizontal, K/T/I cross piece)
  char element = 0;  // 2: element letter, whatever form was written
  char indeks = 0;   // 3: index character
  char marker = 0;   // 4: node marker
  char forma = 0;    // 6: 'W' long form (160 px), 'V' short form (80 px)
  char metka = 0;    // 8: label index, a space for "0"
  char rezhim = 0;   // 11: '0' element, 'W' source, 'K' cross piece, 'V' element with a parallel voltmeter
  char nomer = 0;    // 12: marker number
  char klass = 0;    // 13: 'Z' digit marker, 'S' marker A..F, 'Y' any other
  bool Kratkaya() const { return forma == 'V'; }
  bool Dlinnaya() const { return forma == 'W'; }
};

struct Cxema {
  std::string StrCxem;
  std::vector<Zweno> zvenya;  // the links of StrCxem the interpreter draws, in order
  int32_t NomCxem = 0;
  int32_t ZapX = 0, ZapY = 0;  // the remembered point of the interpreter
};

}  // namespace elektr
