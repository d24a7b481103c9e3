// The link normaliser of the description language.
#include "circuit/Opisanie.h"

#include "state/Lab.h"

namespace elektr {

namespace {

bool Cifra(char ch) { return ch >= '0' && ch <= '9'; }
bool Odin(char ch, std::string_view iz) { return ch != '\0' && iz.find(ch) != std::string_view::npos; }

}  // namespace

// For example '0' gives " Z", '3' gives "3Z", 'A' gives " S" and 'B' gives "1S", up to 'F' with
// "5S".
void KodUzla(char marker, std::string& suffix) {
  if (Cifra(marker)) {
    // The braces make a string of two characters; with parentheses the marker would be taken as a
    // repeat count.
    suffix = marker == '0' ? " Z" : std::string{marker, 'Z'};
  } else if (marker >= 'A' && marker <= 'F') {
    suffix = marker == 'A' ? " S" : std::string{static_cast<char>('1' + (marker - 'B')), 'S'};
  } else if (marker == 'Q') {
    suffix = "QY";
  }
}

// Reorders a link whose second character is a digit, then fills in the label, mode and suffix.
// "QR21" becomes "QR21.W.2B.01Z"; "R1R1" is first turned into "RR11" and ends as "RR11.V.1B.V1Z".
// The result has 13 characters even for a short link, which RazobratZweno relies on for its fixed
// indices.
std::string ChitZweno(std::string_view S, int32_t Pos) {
  // Characters past the end of S are absent: a short link takes the padding in their place.
  std::string T;
  if (Pos >= 1 && static_cast<size_t>(Pos) <= S.size()) T = std::string(S.substr(static_cast<size_t>(Pos) - 1, 4));
  T += ".W.0B.0QY";
  std::string R;
  if (Cifra(T[1])) {
    R = {T[0], T[2], T[1], T[3]};
    R += ".V.0B.0QY";
  } else {
    R = T.substr(0, 13);
  }
  const char c = R[2] == '0' ? ' ' : R[2];
  T = R.substr(0, 7);
  T += c;
  T += "B.0QY";
  const char m = T[3];
  std::string U;
  if (Cifra(m) || (m >= 'A' && m <= 'F') || m == 'Q') KodUzla(m, U);
  else U = {m, 'Y'};
  R = T.substr(0, 11) + U;
  char b = c;
  if (R[0] == 'W') b = 'W';
  if (Odin(R[0], "KTI")) b = 'K';
  // This sets V only where K or W has not been chosen already, so those two take precedence.
  if ((Odin(R[1], "RLC") || Odin(R[2], "RLC")) && (R[12] == 'Z' || R[12] == 'S') && (R[0] == 'R' || R[0] == 'L') &&
      b != 'K' && b != 'W')
    b = 'V';
  if (b == 'V') R = R.substr(0, 4) + ".V." + R.substr(7, 3) + "V" + R.substr(11, 2);
  if (b == 'K' || b == 'W' || b == 'I') R = R.substr(0, 10) + b + R.substr(11, 2);
  return R;
}

Zweno RazobratZweno(std::string_view S, int32_t Pos) {
  const std::string r = ChitZweno(S, Pos);
  Zweno z;
  z.vid = r[0];
  z.element = r[1];
  z.indeks = r[2];
  z.marker = r[3];
  z.forma = r[5];
  z.metka = r[7];
  z.rezhim = r[10];
  z.nomer = r[11];
  z.klass = r[12];
  return z;
}

std::vector<Zweno> RazobratCxemu(std::string_view S) {
  std::vector<Zweno> zvenya;
  if (S.empty() || S[0] == 'N') return zvenya;  // no link to draw
  for (int32_t pos = 1;;) {
    zvenya.push_back(RazobratZweno(S, pos));
    pos += 5;
    // Starts run 1, 6, ... 76, which makes sixteen links at most. N ends the row only where a link
    // would begin.
    if (pos >= 80 || static_cast<size_t>(pos) > S.size() || S[static_cast<size_t>(pos) - 1] == 'N') break;
  }
  return zvenya;
}

void UstanovitOpisanie(Cxema& cx, std::string_view S) {
  cx.StrCxem = std::string(S);
  cx.zvenya = RazobratCxemu(S);
}

void VybratCxemu(Lab& lab) {
  if (!lab.st.Tema) return;
  const auto z = NaitiCxemu(*lab.st.Tema, lab.st.NomWar);
  if (!z) return;
  // An unchanged description keeps its parsed links. The type number is still assigned below,
  // since two variants can share a description and differ in type.
  if (lab.cx.StrCxem != z->StrCxem || lab.cx.zvenya.empty()) UstanovitOpisanie(lab.cx, z->StrCxem);
  lab.cx.NomCxem = z->NomCxem;
}

}  // namespace elektr
