// The three-phase star-star calculation: load voltages, neutral shift, currents, power.
#include <cmath>

#include "state/Lab.h"
#include "state/Okrugl.h"
#include "model/UParam.h"

namespace elektr {

// Phase 1 carries the adjustable load Z1, while phases 2 and 3 carry Rf. The balanced case is
// filled in first, then the branches for the neutral wire and the fault overwrite it, so their
// order matters.
void RaschZwez(Lab& lab) {
  LabState& st = lab.st;
  const double Ul = lab.view.UpD1.position;
  const double Z1 = lab.view.UpD2.position;
  const double Rf = st.PostZn[1];
  const bool bezNul = st.NulProv == "No";
  const bool norm = st.Regim == "OR";
  const bool obryw = st.Regim == "OA" || st.Regim == "OB" || st.Regim == "OC";
  const bool zamyk = st.Regim == "KA" || st.Regim == "KB" || st.Regim == "KC";
  auto& U = st.NaprR;
  auto& I = st.TokR;

  // Balanced voltages and the shift of the load neutral without neutral wire.
  U[0] = Ul / Koren3;
  // The line voltages form a triangle of side Ul, and h is its height.
  U[5] = Ul * Koren3;
  const double h = U[5] / 2;
  const double t = Ul / (Z1 + Rf);
  U[1] = U[2] = U[3] = U[0];
  U[4] = 0;
  // Z1 is in series with the parallel pair of Rf across h. With Z1 = Rf this gives U[5] / 3 =
  // U[0], so the shift is zero.
  if (bezNul && norm) U[1] = Z1 * U[5] / (2 * Z1 + Rf);
  U[4] = std::fabs(U[1] - U[0]);
  U[2] = U[3] = std::sqrt((h - U[1]) * (h - U[1]) + (Ul / 2) * (Ul / 2));

  // Faults without neutral wire.
  if (bezNul && obryw) {
    // Phases 1 and 3 are left in series across Ul. U[2] and U[4] are distances from the dividing
    // point to the third corner and to the centre; with Z1 = Rf, dx is 0 and U[2] = h.
    U[1] = t * Z1;
    U[3] = t * Rf;
    const double dx = U[1] - Ul / 2;
    U[2] = std::sqrt(dx * dx + h * h);
    U[4] = std::sqrt(dx * dx + (h - U[0]) * (h - U[0]));
  }
  if (bezNul && zamyk) {
    U[1] = Ul;
    U[2] = Ul;
    U[3] = 0;
    U[4] = U[0];
  }

  // Currents.
  I[1] = U[1] / Z1;
  if (Rf != 0) I[2] = U[2] / Rf;
  I[3] = I[2];
  if (bezNul && obryw) {
    I[1] = t;
    I[3] = t;
  }
  if (zamyk) I[3] = std::sqrt((I[1] / 2 + I[2]) * (I[1] / 2 + I[2]) + (I[1] * Koren3 / 2) * (I[1] * Koren3 / 2));
  I[4] = I[2] - I[1];
  if (obryw) {
    I[4] = std::sqrt((I[1] - I[3] / 2) * (I[1] - I[3] / 2) + (I[3] * Koren3 / 2) * (I[3] * Koren3 / 2));
    I[2] = 0;
  }
  // Has to come last, because both assignments of I[4] above ignore whether the wire exists.
  if (bezNul) I[4] = 0;

  st.MoschP = st.TipNagr == '2' ? 0 : U[1] * I[1];
}

}  // namespace elektr
