// The view state and the lab state as one JSON object (--json).
#pragma once

#include <QByteArray>

struct Lab;

QByteArray LabJson(const Lab& lab);
