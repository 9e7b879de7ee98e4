// The toolkit's floor for the start-up benchmark: a bare Qt Widgets window with one line edit,
// as large as the program's window, so both pay the same for the window's pixels.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(777, 571);
    QLineEdit edit(&window);
    edit.setGeometry(104, 48, 137, 33);
    window.show();
    return QApplication::exec();
}
