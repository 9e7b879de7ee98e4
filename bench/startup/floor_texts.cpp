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
    const struct {
        QStringView shown;
        QFont font;
        int height;
    } others[] = {
        {text::inputsFrame, ui::frameFont(), 40},
        {text::resultsFrame, ui::frameFont(), 40},
        {text::categoryCaption, ui::labelFont(), 36},
        {text::superheated, ui::listFont(), 36},
        {text::saturated, ui::listFont(), 36},
        {text::solveFlowOption, ui::optionFont(), 30},
        {text::solveDifferentialPressureOption, ui::optionFont(), 30},
    };
    y = 90;
    for (const auto& other : others) {
        place(other.shown, other.font, 520);
        y += other.height;
    }
    window.show();
    return QApplication::exec();
}
