// A second floor for the start-up benchmark: the bare window of floor_window.cpp with every
// text the program's window shows, each in the font the program gives it. It pays for the
// Chinese faces as the program must; what the program needs beyond it is its own.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "ui/fonts.h"
#include "ui/texts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    QWidget window;
    window.setFixedSize(777, 571);
    QLineEdit edit(&window);
    edit.setGeometry(104, 48, 137, 33);

    namespace text = ui::text;
    const text::FieldTexts fields[] = {text::bore,
                                       text::temperature,
                                       text::gaugePressure,
                                       text::atmosphericPressure,
                                       text::density,
                                       text::velocity,
                                       text::heatFlow,
                                       text::massFlowInput,
                                       text::differentialPressureResult,
                                       text::differentialPressureInput,
                                       text::massFlowResult};
    int y = 90;
    const auto place = [&window, &y](QStringView shown, const QFont& font, int x) {
        auto* label = new QLabel(shown.toString(), &window);
        label->setFont(font);
        label->move(x, y);
    };
    for (const text::FieldTexts& field : fields) {
        place(field.caption, ui::labelFont(), 10);
        place(text::standardAtmosphere, ui::windowFont(), 250);
        place(field.unit, ui::windowFont(), 400);
        y += 36;
    }
    y = 90;
    place(text::inputsFrame, ui::frameFont(), 520);
    y += 40;
    place(text::resultsFrame, ui::frameFont(), 520);
    y += 40;
    place(text::categoryCaption, ui::labelFont(), 520);
    y += 36;
    place(text::superheated, ui::listFont(), 520);
    y += 36;
    place(text::saturated, ui::listFont(), 520);
    y += 36;
    place(text::solveFlowOption, ui::optionFont(), 520);
    y += 30;
    place(text::solveDifferentialPressureOption, ui::optionFont(), 520);
    window.show();
    return QApplication::exec();
}
