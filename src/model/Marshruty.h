// The way a careful student works out each quantity to determine, and what its rounding widens.
#pragma once

#include <string>
#include <vector>

namespace elektr {

struct Lab;
struct Velichina;

// A quantity worked out by its way: from the values of the panels (exact) and the readings of the
// meters (as shown, each known to half a unit of the last digit FormChisla keeps), the student
// keeping intermediate results to three significant digits. One table per theme (Marshruty.cpp):
// reactive quantities from the panel's values (Q = I²·X with I read in "POSL"; b = Σ1/X, Q = U²·b
// in "PARA" and "REZI"), the others from the readings where a meter shows them.
struct PoMarshrutu {
  double znachenie = 0;    // at the shown readings, every digit kept
  double rasshirenie = 0;  // the widening of the tolerance by the rounding (Formuly)
};
// One result per quantity of the list, in its order. A quantity without a way, or a table that
// does not fit the lab, gives NaN and a message in *oshibka.
std::vector<PoMarshrutu> PoMarshrutam(const Lab& lab, const std::vector<Velichina>& velichiny,
                                      std::string* oshibka = nullptr);

}  // namespace elektr
