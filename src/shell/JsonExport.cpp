// JSON of the labels, the arrow controls and the state variables by their names.
#include "shell/JsonExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "state/Lab.h"

using namespace elektr;

namespace {

QString S(const std::string& s) { return QString::fromStdString(s); }
QString Ch(char c) { return QString(QChar(static_cast<unsigned char>(c))); }

// Elements [first..] of an array, as the list of their values.
template <class A>
QJsonArray Spisok(const A& a, size_t first) {
  QJsonArray out;
  for (size_t i = first; i < a.size(); ++i) out.append(static_cast<double>(a[i]));
  return out;
}

QJsonObject UpDownJson(const UpDown& u) {
  return {{"position", u.position}, {"min", u.min}, {"max", u.max}, {"increment", u.increment}, {"visible", u.visible}};
}

}  // namespace

QByteArray LabJson(const Lab& lab) {
  QJsonObject labels;
  for (const auto& nl : AllLabels()) {
    const Label& l = lab.view.*(nl.member);
    labels.insert(QString::fromUtf8(nl.name.data(), static_cast<qsizetype>(nl.name.size())),
                  QJsonObject{{"caption", S(l.caption)}, {"visible", l.visible}});
  }
  const ViewState& v = lab.view;
  const QJsonObject updown{{"UpD1", UpDownJson(v.UpD1)}, {"UpD2", UpDownJson(v.UpD2)}, {"UpD3", UpDownJson(v.UpD3)}};

  const LabState& st = lab.st;
  const Kadr& k = lab.kadr;
  const QJsonObject state{
      {"NomWar", st.NomWar},     {"NomZad", st.NomZad},     {"Tema", S(std::string(ImyaTemy(st.Tema)))},
      {"NulProv", S(st.NulProv)}, {"Regim", S(st.Regim)},    {"FazaIzm", Ch(st.FazaIzm)},
      {"TipNagr", Ch(st.TipNagr)}, {"TipReak", Ch(st.TipReak)}, {"PovTok", Ch(st.PovTok)},
      {"PostZn", Spisok(st.PostZn, 1)}, {"IzmenZn", Spisok(st.IzmenZn, 1)}, {"SoprR", Spisok(st.SoprR, 0)},
      {"SoprXL", Spisok(st.SoprXL, 0)}, {"SoprXC", Spisok(st.SoprXC, 0)}, {"PolnZ", st.PolnZ},
      {"UIst", st.UIst},         {"UReak", st.UReak},       {"TokR", Spisok(st.TokR, 0)},
      {"TokL", Spisok(st.TokL, 0)}, {"TokC", Spisok(st.TokC, 0)}, {"TokI", Spisok(st.TokI, 0)},
      {"NaprR", Spisok(st.NaprR, 0)}, {"NaprL", Spisok(st.NaprL, 1)}, {"NaprC", Spisok(st.NaprC, 1)},
      {"MoschP", st.MoschP},     {"StrCxem", S(lab.cx.StrCxem)}, {"NomCxem", lab.cx.NomCxem},
      {"ZapX", lab.cx.ZapX},     {"ZapY", lab.cx.ZapY},     {"Masht", k.Masht},
      {"XPerem", k.XPerem},      {"YPerem", k.YPerem},      {"FazUWid", k.FazUWid},
      {"FazIWid", k.FazIWid},    {"XN", k.XN},              {"YN", k.YN},
      {"Xn", k.Xn},              {"Yn", k.Yn},              {"Xa", k.Xa},
      {"Ya", k.Ya},              {"Xb", k.Xb},              {"Yb", k.Yb},
      {"Xc", k.Xc},              {"Yc", k.Yc},              {"Zastavka", lab.Zastavka},
      {"PeremRej", lab.mysh.PeremRej}, {"RazmRej", lab.mysh.RazmRej}, {"Bev", QJsonArray{v.Bev.left, v.Bev.top}},
  };
  const QJsonObject root{{"labels", labels}, {"updown", updown}, {"state", state}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
