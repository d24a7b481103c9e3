// The JSON outputs of the headless options (--json, --answers), as bytes to write.
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

namespace elektr {
struct Lab;
}  // namespace elektr
using elektr::Lab;

QByteArray LabJson(const Lab& lab);
QByteArray OtvetyJson(const Lab& lab, const std::vector<std::string>& otvety);
