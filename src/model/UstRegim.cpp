// The three-phase load mode derived from the variant and the task.
#include "state/LabState.h"
#include "model/UParam.h"

namespace elektr {

void UstRegim(LabState& st) {
  enum class Rod { Net, Obryw, Zamyk };
  Rod rod = Rod::Net;
  const int32_t z = st.NomZad;
  if (z == 1 || z == 2) st.Regim = "OR";
  if (z == 3 || z == 4) rod = Rod::Obryw;
  if (z == 5 || z == 6) rod = Rod::Zamyk;

  if (z == 2 || z == 6) st.TipReak = 'L';
  if (z == 4) st.TipReak = 'C';

  if (z == 1 || z == 3 || z == 5) st.TipNagr = '1';
  if (z == 2 || z == 4 || z == 6) st.TipNagr = '2';

  if (st.TipNagr != '2') st.PovTok = 'P';
  else if (st.TipReak == 'L') st.PovTok = 'R';
  else if (st.TipReak == 'C') st.PovTok = 'L';

  // Variants outside 1..10 do not occur; they leave the phase as it was.
  if (st.NomWar >= 1 && st.NomWar <= 10) {
    const int32_t r = st.NomWar % 3;
    st.FazaIzm = r == 1 ? 'A' : (r == 2 ? 'B' : 'C');
  }

  // The open load is that of phase 2, the short-circuited one that of phase 3.
  if (rod == Rod::Obryw) {
    if (st.FazaIzm == 'A') st.Regim = "OB";
    if (st.FazaIzm == 'B') st.Regim = "OC";
    if (st.FazaIzm == 'C') st.Regim = "OA";
  }
  if (rod == Rod::Zamyk) {
    if (st.FazaIzm == 'A') st.Regim = "KC";
    if (st.FazaIzm == 'B') st.Regim = "KA";
    if (st.FazaIzm == 'C') st.Regim = "KB";
  }
}

}  // namespace elektr
