// The circuit catalogue: description and type number of every single-phase theme and variant.
#include <iterator>

#include "circuit/Opisanie.h"

namespace elektr {

namespace {

// Indexed by variant - 1.
constexpr ZapisKataloga kPost[10] = {
    {"WE00.R1RT.QR21.R3RQ.IV0M.QR42.L2AZ.L1AI.N", 1},  // 1
    {"KV0T.QR11.R2RT.QR32.R4RQ.W0E0.L2AT.L1AQ.N", 2},  // 2
    {"WE00.R1AM.KV0I.QR21.R2AI.HR42.L3RT.R1RZ.N", 3},  // 3
    {"MR11.R1AQ.TV0I.QR32.R2AQ.W0E0.L4RT.R2RZ.N", 4},  // 4
    {"WE90.R1RA.QR21.R3RQ.HR42.L2AT.L1AQ.N", 5},  // 5
    {"MR11.R2RQ.QR32.R4RA.W9E0.R1AZ.R2AI.N", 6},  // 6
    {"WE00.R1AT.QR21.R2AQ.HR42.L3R0.L1RQ.N", 7},  // 7
    {"QR11.R1AT.QR32.R2AQ.W0E0.L4R0.L2RQ.N", 8},  // 8
    {"WE00.R1AT.QR21.R3RQ.IV0M.QR42.L2AZ.L1RI.N", 9},  // 9
    {"KV0T.QR11.R1AT.QR32.R4RQ.W0E0.L2AT.L2RQ.N", 10},  // 10
};

// Indexed by variant - 1, with the type number equal to the variant. A description is a row of
// four-character links, each followed by a dot, and a closing N. RazobratCxemu steps five
// characters at a time, so a link of another length would shift everything after it.
constexpr ZapisKataloga kPosl[10] = {
    {"WU90.R1R1.R1CQ.R1LC.HC2Q.L2LQ.L0AQ.L2RQ.N", 1},  // 1
    {"QC2M.R1RB.R1CQ.R1L2.W9U0.R2RZ.R0AQ.R2LQ.N", 2},  // 2
    {"WU00.R1RQ.R1C1.R1LQ.HC2Q.L2R2.L0AQ.L2LQ.N", 3},  // 3
    {"QC2Q.R1RQ.R1C1.R1LQ.W0U0.L2RQ.L0AQ.L2L2.N", 4},  // 4
    {"WU90.R1R1.R1CQ.R2RQ.QV2M.KC2I.L2LZ.L0AQ.L1LQ.N", 5},  // 5
    {"QV1Q.KC1T.R1RM.R2CQ.R2R2.W9U0.R1LZ.R0AQ.R2LQ.N", 6},  // 6
    {"WU90.R1L1.R1CQ.R2LQ.QV2M.KC2I.L2RZ.L0AQ.L1RQ.N", 7},  // 7
    {"QV1Q.KC1T.R1LM.R2CQ.R2L2.W9U0.R1RZ.R0AQ.R2RQ.N", 8},  // 8
    {"WU90.R1C1.R1RQ.R2CQ.QV2M.KL1I.L2LZ.L0AQ.L2RQ.N", 9},  // 9
    {"QV1Q.KL1T.R1CM.R1RQ.R2C2.W9U0.R2RZ.R0AQ.R2LQ.N", 10},  // 10
};

// Variants 5 to 8 repeat the descriptions of 1 to 4 under type numbers of their own, so the type
// number cannot be derived from the description.
constexpr ZapisKataloga kPara[10] = {
    {"WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QL25.KC26.N", 1},  // 1
    {"WU00.TA1Q.QL11.TC12.T2AQ.QR13.TL24.TA3Q.QC25.KR26.N", 2},  // 2
    {"WU00.TA1Q.QC11.TR12.T2AQ.QL13.TC24.TA3Q.QR25.KL26.N", 3},  // 3
    {"WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QC25.KL26.N", 4},  // 4
    {"WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QL25.KC26.N", 5},  // 5
    {"WU00.TA1Q.QL11.TC12.T2AQ.QR13.TL24.TA3Q.QC25.KR26.N", 6},  // 6
    {"WU00.TA1Q.QC11.TR12.T2AQ.QL13.TC24.TA3Q.QR25.KL26.N", 7},  // 7
    {"WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QC25.KL26.N", 8},  // 8
    {"WU00.T1AQ.QR11.TL12.TA2Q.QC13.TR24.T3AQ.QL25.KC26.N", 9},  // 9
    {"WU00.T1AQ.QL11.TC12.TA2Q.QR13.TL24.T3AQ.QC25.KR26.N", 10},  // 10
};

// The type number differs from the variant here: variants 1 to 4 have types 13 to 16, and variants
// 5 to 10 have types 1 to 6. Variant 1 has the same description as variant 9 of kPara, yet its
// type is 13 and not 9.
constexpr ZapisKataloga kRezi[10] = {
    {"WU00.T1AQ.QR11.TL12.TA2Q.QC13.TR24.T3AQ.QL25.KC26.N", 13},  // 1
    {"WU00.T1AQ.QL11.TC12.TA2Q.QR13.TL24.T3AQ.QC25.KR26.N", 14},  // 2
    {"WU00.T1AQ.QC11.TR12.TA2Q.QL13.TC24.T3AQ.QR25.KL26.N", 15},  // 3
    {"WU00.T1AQ.QR11.TL12.TA2Q.QC13.TR24.T3AQ.QC25.KL26.N", 16},  // 4
    {"WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QL25.KC26.N", 1},  // 5
    {"WU00.TA1Q.QL11.TC12.T2AQ.QR13.TL24.TA3Q.QC25.KR26.N", 2},  // 6
    {"WU00.TA1Q.QC11.TR12.T2AQ.QL13.TC24.TA3Q.QR25.KL26.N", 3},  // 7
    {"WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QC25.KL26.N", 4},  // 8
    {"WU00.TA1Q.QR11.TL12.T2AQ.QC13.TR24.TA3Q.QL25.KC26.N", 5},  // 9
    {"WU00.TA1Q.QL11.TC12.T2AQ.QR13.TL24.TA3Q.QC25.KR26.N", 6},  // 10
};

// A table of ten variants per single-phase theme; none for the three-phase themes.
constexpr const ZapisKataloga* kKatalog[] = {kPost, kPosl, kPara, kRezi, nullptr, nullptr};
// Every theme needs an entry, even a null one, because NaitiCxemu indexes by Nomer(tema) without a
// range check. The count cannot reveal a wrong order: the entries have to follow the numbering of
// Nomer.
static_assert(std::size(kKatalog) == kChisloTem);

}  // namespace

// The returned description is a view of a string literal, so it stays valid for the whole run.
// Variants count from 1, and the range is checked before 1 is subtracted.
std::optional<ZapisKataloga> NaitiCxemu(KodTemy tema, int32_t nomWar) {
  const ZapisKataloga* t = kKatalog[Nomer(tema)];
  if (!t || nomWar < 1 || nomWar > 10) return std::nullopt;
  return t[nomWar - 1];
}

}  // namespace elektr
