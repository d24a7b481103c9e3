// The application font: on a bare system whose default family is a monospaced face, every widget
// that sets no font of its own takes the design family.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <cstdlib>
#include <functional>
#include <memory>

#include "widgets/ShriftPrilozheniya.h"

namespace {

constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation";
constexpr const char* kRebenok = "ELEKTR_TOLKO_LIBERATION";

}  // namespace

// With the fonts of this machine, and run again by the test below with the Liberation fonts alone,
// where fontconfig's default family is Liberation Mono, as on a system that has only them.
TEST(ShriftPrilozheniya, WidgetsTakeTheDesignFamily) {
  if (!QFile::exists(QString::fromLatin1(kLiberation) + "/LiberationSans-Regular.ttf"))
    GTEST_SKIP() << "the Liberation fonts are not installed";
  if (std::getenv(kRebenok)) {
    ASSERT_TRUE(QFontInfo(QApplication::font()).fixedPitch())
        << "the default family here is " << QFontInfo(QApplication::font()).family().toStdString()
        << ", not the monospaced face this test is about";
  }
  UstanovitShriftPrilozheniya();
  struct Case {
    const char* name;
    std::function<QWidget*()> make;
  } const cases[] = {
      {"menu", [] { return new QMenu; }},
      {"menu bar", [] { return new QMenuBar; }},
      {"button", [] { return new QPushButton(QStringLiteral("Отмена")); }},
      {"label", [] { return new QLabel(QStringLiteral("Имя файла")); }},
      {"line edit", [] { return new QLineEdit; }},
      {"message box", [] { return new QMessageBox; }},
      {"text browser", [] { return new QTextBrowser; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QWidget> w(c.make());
    const QFontInfo fi(w->font());
    EXPECT_EQ(fi.family().toStdString(), "Liberation Sans");
    EXPECT_FALSE(fi.fixedPitch());
  }
}

TEST(ShriftPrilozheniya, TheDesignFamilyOnASystemWithOnlyIt) {
  if (std::getenv(kRebenok)) GTEST_SKIP() << "this is the process it started";
  if (!QFile::exists(QString::fromLatin1(kLiberation) + "/LiberationSans-Regular.ttf"))
    GTEST_SKIP() << "the Liberation fonts are not installed";
  // The system's own rules (aliases, preferred families) over the Liberation fonts alone.
  QTemporaryDir tmp;
  const QString conf = tmp.filePath("fonts.conf");
  QFile f(conf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                         "  <dir>%1</dir>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                         "  <cachedir>%2</cachedir>\n</fontconfig>\n")
              .arg(QString::fromLatin1(kLiberation), tmp.filePath("cache"))
              .toUtf8());
  f.close();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FONTCONFIG_FILE", conf);
  env.insert(kRebenok, "1");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ShriftPrilozheniya.WidgetsTakeTheDesignFamily"});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAll());
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}
