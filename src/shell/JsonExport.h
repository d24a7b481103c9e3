// The view state and the lab state as one JSON object (--json).
#pragma once

#include <QByteArray>

namespace elektr {
struct Lab;
}  // namespace elektr
using elektr::Lab;

QByteArray LabJson(const Lab& lab);
