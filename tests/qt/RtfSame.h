// Temporary: compares the task text reader before and after its move into the core, document by document.
#pragma once

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <random>
#include <string>
#include <vector>

#include "RtfReaderBefore.inc"
#include "tasks/RtfReader.h"

namespace same {

// Runs the two readers on the same bytes and limits, each into a fresh document, and compares what
// they leave. Differ calls Run once per reader; Run takes the document's Fingerprint, which spells
// out block, character and fragment formats through Dump, and adds the flags and error the reader
// returned. No state passes from one run to the next.
inline QString Dump(const QTextFormat& f) {
  QString s;
  const auto props = f.properties();
  for (auto it = props.begin(); it != props.end(); ++it) {
    s += QString::number(it.key()) + "=" + QString(it.value().typeName()) + ":";
    // A brush or a tab list has no string form in QVariant, so toString would hide a difference in
    // its value. Of a brush, the colour with its alpha is what gets compared.
    if (it.value().canConvert<QBrush>()) s += it.value().value<QBrush>().color().name(QColor::HexArgb);
    else if (it.value().canConvert<QList<QTextOption::Tab>>()) {
      for (const auto& t : it.value().value<QList<QTextOption::Tab>>())
        s += QString("tab(%1,%2)").arg(t.position).arg(int(t.type));
    } else s += it.value().toString();
    s += ";";
  }
  return s;
}

// Everything the text box shows of a document, and the formats toHtml leaves out.
inline QString Fingerprint(const QTextDocument& doc) {
  QString s = doc.toHtml();
  s += "\n#blocks " + QString::number(doc.blockCount()) + " chars " + QString::number(doc.characterCount());
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    s += "\nB[" + Dump(b.blockFormat()) + "] C[" + Dump(b.charFormat()) + "]";
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      QString hex;
      // Code units in hex tell look-alike characters apart: a space gives 20, a no-break space a0.
      for (QChar c : f.text()) hex += QString::number(c.unicode(), 16) + ' ';
      s += "\n  F{" + hex + "}[" + Dump(f.charFormat()) + "]";
    }
  }
  return s;
}

struct Outcome {
  QString print;
  bool ok, cut;
  QString error;
  bool operator==(const Outcome&) const = default;
};

template <class Read>
Outcome Run(Read read, const QByteArray& data, const TextLimits& limits) {
  QTextDocument doc;
  // Text put in beforehand shows whether a reader that refuses its input clears the document or
  // leaves it, so the two must agree on that too.
  doc.setPlainText("before");
  const TextReadResult r = read(data, doc, limits);
  return {Fingerprint(doc), r.ok, r.cut, r.error};
}

// The difference, empty when both readers give the same document.
inline std::string Differ(const QByteArray& data, const TextLimits& limits) {
  // The number after "read" in the report is this index: 0 for ReadTaskText, 1 for ReadRtf, 2 for
  // ReadPlainText. The first pair that differs ends the search.
  for (int how = 0; how < 3; ++how) {
    Outcome a, b;
    if (how == 0) a = Run(before::ReadTaskText, data, limits), b = Run(ReadTaskText, data, limits);
    if (how == 1) a = Run(before::ReadRtf, data, limits), b = Run(ReadRtf, data, limits);
    if (how == 2) a = Run(before::ReadPlainText, data, limits), b = Run(ReadPlainText, data, limits);
    if (!(a == b)) {
      return "read " + std::to_string(how) + " ok " + std::to_string(a.ok) + "/" + std::to_string(b.ok) + " cut " +
             std::to_string(a.cut) + "/" + std::to_string(b.cut) + "\n--- before\n" + a.print.toStdString() +
             "\n--- after\n" + b.print.toStdString();
    }
  }
  return {};
}

}  // namespace same
