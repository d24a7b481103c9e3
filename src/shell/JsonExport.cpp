// The core's JSON texts as the bytes the headless options write.
#include "shell/JsonExport.h"

#include "json/JsonLaby.h"

QByteArray LabJson(const Lab& lab) { return QByteArray::fromStdString(elektr::JsonLaby(lab)); }

QByteArray OtvetyJson(const Lab& lab, const std::vector<std::string>& otvety) {
  return QByteArray::fromStdString(elektr::JsonOtvetov(lab, otvety));
}
