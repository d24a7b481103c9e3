// REZI: the reactances rescaled to the frequency of the third arrow control.
#include <string>

#include "state/Lab.h"
#include "state/Okrugl.h"
#include "model/UParam.h"
#include "state/Utf8.h"

namespace elektr {

namespace {
// The name part of a changeable row, the spacer and the position.
std::string NovayaStroka(const Label& l, int32_t position) {
  return Utf8Prefix(l.caption, 11) + (position < 100 ? "  " : "") + std::to_string(position);
}
}  // namespace

void PeresXF(Lab& lab) {
  LabState& st = lab.st;
  ViewState& v = lab.view;
  // The frequency divided by 50 Hz; every reactance is rescaled from its 50 Hz value.
  const double k = v.UpD3.position / 500.0;
  v.UpD2.SetPosition(Okrugl(st.IzmenZn[2] / k));
  st.SoprXC[2] = v.UpD2.position;
  v.UpD1.SetPosition(Okrugl(st.IzmenZn[1] * k));
  st.SoprXL[2] = v.UpD1.position;
  st.SoprXC[1] = Okrugl(st.PostZn[5] / k);
  st.SoprXL[1] = Okrugl(st.PostZn[4] * k);

  const std::string om = "  \u041e\u043c";  // "  Ом"
  v.PostLab4.caption = "X     = " + std::to_string(st.SoprXL[1]) + om;
  v.PostLab41.caption = "L1";
  v.IzmenLab1.caption = NovayaStroka(v.IzmenLab1, v.UpD1.position);
  v.PostLab5.caption = "X     = " + std::to_string(st.SoprXC[1]) + om;
  v.PostLab51.caption = "C1";
  v.IzmenLab2.caption = NovayaStroka(v.IzmenLab2, v.UpD2.position);
}

}  // namespace elektr
