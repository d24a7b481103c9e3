// A bare Qt window of the lab's size, to weigh the lab's start-up against: a main window with a
// menu and a label of 1026 x 740, shown offscreen and grabbed to a PNG file, as `elektr --theme
// CODE --variant 1 --png FILE` does with the lab.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: elektr_goloe_okno FILE.png\n", stderr);
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QMainWindow w;
  w.menuBar()->addMenu(QStringLiteral("Программа"))->addAction(QStringLiteral("Выход"));
  w.setCentralWidget(new QLabel(QStringLiteral("Лабораторные работы")));
  w.setFixedSize(1026, 740);
  w.show();
  QFile f(QString::fromLocal8Bit(argv[1]));
  if (!f.open(QIODevice::WriteOnly) || !w.grab().save(&f, "PNG")) {
    std::fputs("elektr_goloe_okno: cannot write the picture\n", stderr);
    return 1;
  }
  return 0;
}
