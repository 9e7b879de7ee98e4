#include "ui/form1.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QList>
#include <QListWidgetItem>
#include <QRadioButton>

#include "ui/accessibility.h"
#include "ui/category_list.h"
#include "ui/field_edit.h"
#include "ui/fonts.h"
#include "ui/message_box.h"
#include "ui/picture_button.h"
#include "ui/texts.h"
#include "ui/window_placement.h"

namespace ui {

Form1::Form1(QWidget* parent) : QWidget(parent) {
    // Before the first control is made: the accessible tree leaves the rectangles out.
    QAccessible::installFactory(frameAccessibility);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(windowCaption());
    // The icon is the application's (prepareApplication), decoded once for both.
    setFont(windowFont());
    // A fixed single border: title bar, minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(777, 571);
    widgets_ = buildWidgets(*this);
    wireEvents();
    load();
    create();
    placeOnScreen(*this);
}

void Form1::wireEvents() {
    // Becoming selected is the option's click, whoever selected it; being cleared is not.
    connect(widgets_.modeOptions, &QButtonGroup::idToggled, this, [this](int id, bool selected) {
        if (selected)
            modeSelected(static_cast<calc::Mode>(id));
    });
    connect(widgets_.solveFlowButton, &QPushButton::clicked, this,
            [this] { compute(calc::Mode::SolveFlow); });
    connect(widgets_.solveDifferentialPressureButton, &QPushButton::clicked, this,
            [this] { compute(calc::Mode::SolveDifferentialPressure); });
    connect(widgets_.exitButton, &QPushButton::clicked, this, &Form1::exit);
    for (int i = 0; i < calc::field::count; ++i) {
        connect(widgets_.fields.at(i), &QLineEdit::textChanged, this,
                [this, i] { checks_.fieldChanged(i); });
        connect(widgets_.fields.at(i), &FieldEdit::focusEntered, this,
                [this, i] { selectFieldText(i); });
    }
}

void Form1::load() {
    // Fields 0 to 9 in ascending order; the atmospheric pressure, the last, keeps its text.
    for (int i = 0; i < calc::field::count; ++i) {
        if (i != calc::field::atmosphericPressure)
            writeField(i, text::zero.toString());
    }
    widgets_.modeOption(calc::Mode::SolveFlow)->setChecked(true);
    widgets_.enableMode(calc::Mode::SolveFlow);
}

// While a box is open only the accessibility bus reaches the window's buttons (the box holds
// back the mouse and the keys). A press from there does nothing: each used to open one more box
// on top of the last, without limit.
void Form1::compute(calc::Mode mode) {
    if (!checks_.boxOpen())
        calc::runCalculation(mode, *this);
}

void Form1::exit() {
    if (!checks_.boxOpen())
        close();
}

void Form1::modeSelected(calc::Mode mode) {
    if (!checks_.boxOpen()) {
        applyMode();
        return;
    }
    // The shown mode's option is checked again.
    const calc::Mode shown = widgets_.shownMode();
    if (mode != shown)
        widgets_.modeOption(shown)->setChecked(true);
}

void Form1::applyMode() {
    // The options are exclusive; neither is selected only before the load.
    const int selected = widgets_.modeOptions->checkedId();
    if (selected != -1)
        widgets_.enableMode(static_cast<calc::Mode>(selected));
}

void Form1::warnIfNoNumber(int index) {
    FieldEdit* field = widgets_.fields.at(index);
    if (calc::textIsNumber(field->text().toStdString()))
        return;
    const bool held = focusWidget() == field;
    showBoxLeavingQueuedChecks(wrongEntryMessage());
    // The field that raised the warning gets the focus back with its caret where it was, so
    // typing goes on; a field that did not hold the focus is entered, so its text is selected.
    field->setFocus(Qt::OtherFocusReason);
    if (!held)
        selectFieldText(index);
}

void Form1::selectFieldText(int index) {
    FieldEdit* field = widgets_.fields.at(index);
    field->setSelection(0, static_cast<int>(field->text().size()));
}

std::string Form1::fieldText(int index) const {
    return widgets_.fields.at(index)->text().toStdString();
}

void Form1::setFieldText(int index, std::string_view text) {
    writeField(index, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void Form1::writeField(int index, const QString& text) {
    FieldEdit* field = widgets_.fields.at(index);
    field->setText(text);  // checked before it returns
    // The toolkit leaves the caret after the last character, so a text longer than the field
    // would show its last digits and hide a minus sign or a leading digit. Shown from its
    // first character instead, unless the check has just selected it.
    if (!field->hasSelectedText())
        field->setCursorPosition(0);
}

std::string Form1::selectedCategory() const {
    // The selected item, not the current one that only carries the focus mark.
    const QList<QListWidgetItem*> selected = widgets_.categoryList->selectedItems();
    return selected.isEmpty() ? std::string() : selected.first()->text().toStdString();
}

void Form1::showMessage(const std::string& text) {
    showBoxThenQueuedChecks(QString::fromStdString(text));
}

void Form1::showBoxThenQueuedChecks(const QString& text) {
    showBoxLeavingQueuedChecks(text);
    checks_.runQueued();
}

void Form1::showBoxLeavingQueuedChecks(const QString& text) {
    {
        const DeferredChecks::OpenBox open(checks_);
        runMessageBox(*this, text);
    }
    // Not every platform hands the activation back from a closed box (offscreen, X without a
    // window manager); without it the window would take no keys after any message.
    activateWindow();
}

}  // namespace ui
