// The report's record inside its PDF: an XMP packet (the document's metadata) carrying the record as
// JSON, and the record found again in a file's bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <string>

#include "report/Otchet.h"
#include "report/ZapisOtcheta.h"

// The namespace of the record's property in the packet.
inline constexpr char kXmpProstranstvo[] = "https://elektrlab.org/ns/otchet/1/";

// The packet of a report: the title, the student as its author, the moment and the program in
// their usual properties, and the record. Written uncompressed by the PDF writer, so that it is
// found by its markers alone.
QByteArray XmpOtcheta(const elektr::ZapisOtcheta& z, const elektr::Otchet& o);

// The record as JSON text, and read back: fields of the wrong type or missing are refused with the
// reason (the record's sense is OcenitZapis's to check).
QByteArray ZapisJson(const elektr::ZapisOtcheta& z);
bool ZapisIzJson(QByteArrayView json, elektr::ZapisOtcheta& z, std::string& prichina);

// The bounds of what the reader looks at.
inline constexpr qsizetype kMaxPaketa = 16 << 20;  // bytes of one packet
inline constexpr int kMaxZapisei = 16;             // packets with a record in one file

// The record of a report found in the bytes of a file; or why there is none: not a PDF, a PDF cut
// short, no record (not a report of this program), a packet or record that cannot be read, two
// records that differ.
struct NaidennayaZapis {
  std::optional<elektr::ZapisOtcheta> zapis;
  std::string prichina;
};
NaidennayaZapis NaitiZapis(QByteArrayView fail);
