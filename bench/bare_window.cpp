// A bare Qt window of the machine window's size that stays open: what the program's
// memory is measured against (scripts/measure_sound.py).
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
