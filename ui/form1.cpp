#include "ui/form1.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "ui/accessibility.h"
#include "ui/caption_frame.h"
#include "ui/category_list.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/field_edit.h"
#include "ui/fonts.h"
#include "ui/mode_option.h"
#include "ui/picture.h"
#include "ui/picture_box.h"
#include "ui/picture_button.h"
#include "ui/shape_rect.h"
#include "ui/static_label.h"
#include "ui/texts.h"
#include "ui/x11_frame.h"

namespace ui {

/// The fonts and pictures of the control table, each made once.
struct Looks {
    QFont window = windowFont();
    QFont label = labelFont();
    QFont frame = frameFont();
    QFont list = listFont();
    QFont option = optionFont();
    Picture compute{QStringLiteral(":/pictures/compute.png")};
    Picture exit{QStringLiteral(":/pictures/exit.png")};
    Picture banner{QStringLiteral(":/pictures/banner.png")};

    const QFont* font(Font font) const {
        switch (font) {
            case Font::Window:
                return &window;
            case Font::Label:
                return &label;
            case Font::Frame:
                return &frame;
            case Font::List:
                return &list;
            case Font::Option:
                return &option;
            case Font::Inherited:
                break;
        }
        return nullptr;
    }
};

namespace {

/// An option's id in the mode pair's button group.
int buttonId(calc::Mode mode) {
    return static_cast<int>(mode);
}

/// Fields and the list only: the window's other surfaces follow the desktop.
void setFieldColours(QWidget* widget) {
    widget->setPalette(fieldPalette(widget->palette(), widget->style()->standardPalette()));
}

/// A control of type W with the row's name, place and font. Its caller sets the text after the
/// font: Chinese text measured in the toolkit's default font sends it looking through the
/// system's fonts for a fallback.
template <typename W, typename... Arguments>
W* make(const Control& control, QWidget* parent, const Looks& looks, Arguments&&... arguments) {
    auto* widget = new W(std::forward<Arguments>(arguments)..., parent);
    widget->setObjectName(QString::fromLatin1(control.name));
    const Twips& place = control.place;
    widget->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top),
                        twipsToPixels(place.width), twipsToPixels(place.height));
    if (const QFont* font = looks.font(control.font))
        widget->setFont(*font);
    return widget;
}

CaptionFrame* makeFrame(const Control& control, QWidget* parent, const Looks& looks) {
    auto* frame = make<CaptionFrame>(control, parent, looks);
    frame->setTitle(control.text.toString());
    return frame;
}

StaticLabel* makeLabel(const Control& control, QWidget* parent, const Looks& looks) {
    auto* label = make<StaticLabel>(control, parent, looks);
    label->setText(control.text.toString());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    if (control.kind == Kind::WrappedLabel)
        label->setWordWrap(true);
    return label;
}

FieldEdit* makeField(const Control& control, QWidget* parent, const Looks& looks) {
    auto* field = make<FieldEdit>(control, parent, looks);
    field->setText(control.text.toString());
    setFieldColours(field);
    return field;
}

CategoryList* makeList(const Control& control, QWidget* parent, const Looks& looks) {
    auto* list =
        make<CategoryList>(control, parent, looks,
                           QStringList{text::superheated.toString(), text::saturated.toString()});
    setFieldColours(list);
    return list;
}

QRadioButton* makeOption(const Control& control, QWidget* parent, const Looks& looks) {
    auto* option = make<ModeOption>(control, parent, looks);
    option->setText(control.text.toString());
    return option;
}

PictureBox* makeBanner(const Control& control, QWidget* parent, const Looks& looks) {
    auto* banner = make<PictureBox>(control, parent, looks, looks.banner);
    banner->setFocusPolicy(Qt::StrongFocus);
    return banner;
}

}  // namespace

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
    arrangeTabOrder(createControls());
    wireEvents();
    load();
    placeOnScreen();
}

std::vector<QWidget*> Form1::createControls() {
    modeOptions_ = new QButtonGroup(this);
    const Looks looks;
    std::vector<QWidget*> made;
    for (const Control& control : controls) {
        QWidget* widget = createControl(control, looks);
        if (!control.accessibleName.isEmpty())
            widget->setAccessibleName(control.accessibleName.toString());
        if (!control.accessibleDescription.isEmpty())
            widget->setAccessibleDescription(control.accessibleDescription.toString());
        made.push_back(widget);
    }
    // Each layer beneath the controls is lowered in turn beneath those above it.
    for (const Layer layer : {Layer::Labels, Layer::GroupBorders, Layer::ResultBorders}) {
        for (std::size_t row = 0; row < made.size(); ++row) {
            if (controls[row].layer == layer)
                made[row]->lower();
        }
    }
    return made;
}

QWidget* Form1::createControl(const Control& control, const Looks& looks) {
    QWidget* parent = parentOf(control);
    const bool solveFlow = control.mode == calc::Mode::SolveFlow;
    switch (control.kind) {
        case Kind::Frame:
            return (control.frame == Parent::Inputs ? inputsFrame_ : resultsFrame_) =
                       makeFrame(control, parent, looks);
        case Kind::Label:
        case Kind::WrappedLabel:
            return makeLabel(control, parent, looks);
        case Kind::Field:
            return fields_.at(control.field) = makeField(control, parent, looks);
        case Kind::List:
            return categoryList_ = makeList(control, parent, looks);
        case Kind::Option: {
            QRadioButton* option = makeOption(control, parent, looks);
            modeOptions_->addButton(option, buttonId(control.mode.value()));
            return option;
        }
        case Kind::ComputeButton:
            return (solveFlow ? solveFlowButton_ : solveDifferentialPressureButton_) =
                       make<PictureButton>(control, parent, looks, looks.compute);
        case Kind::ExitButton:
            return exitButton_ = make<PictureButton>(control, parent, looks, looks.exit);
        case Kind::Banner:
            return banner_ = makeBanner(control, parent, looks);
        case Kind::GroupBorder:
            return make<ShapeRect>(control, parent, looks, groupBorderColour, 2);
        case Kind::ResultBorder:
            return make<ShapeRect>(control, parent, looks, resultBorderColour, 1);
    }
    return nullptr;
}

QWidget* Form1::parentOf(const Control& control) {
    switch (control.parent) {
        case Parent::Inputs:
            return inputsFrame_;
        case Parent::Results:
            return resultsFrame_;
        case Parent::Window:
            break;
    }
    return this;
}

QRadioButton* Form1::modeOption(calc::Mode mode) const {
    return static_cast<QRadioButton*>(modeOptions_->button(buttonId(mode)));
}

void Form1::arrangeTabOrder(const std::vector<QWidget*>& made) {
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(made.at(rowOf(tabOrder[i - 1])), made.at(rowOf(tabOrder[i])));
}

void Form1::wireEvents() {
    // Becoming selected is the option's click, whoever selected it; being cleared is not.
    connect(modeOptions_, &QButtonGroup::idToggled, this, [this](int id, bool selected) {
        if (selected)
            modeSelected(static_cast<calc::Mode>(id));
    });
    connect(solveFlowButton_, &QPushButton::clicked, this,
            [this] { compute(calc::Mode::SolveFlow); });
    connect(solveDifferentialPressureButton_, &QPushButton::clicked, this,
            [this] { compute(calc::Mode::SolveDifferentialPressure); });
    connect(exitButton_, &QPushButton::clicked, this, &Form1::exit);
    for (int i = 0; i < calc::field::count; ++i) {
        connect(fields_.at(i), &QLineEdit::textChanged, this, [this, i] { checkFieldEntry(i); });
        connect(fields_.at(i), &FieldEdit::focusEntered, this, [this, i] { selectFieldText(i); });
    }
}

void Form1::load() {
    // Fields 0 to 9 in ascending order; the atmospheric pressure, the last, keeps its text.
    for (int i = 0; i < calc::field::count; ++i) {
        if (i != calc::field::atmosphericPressure)
            writeField(i, text::zero.toString());
    }
    modeOption(calc::Mode::SolveFlow)->setChecked(true);
    enableModeControls(calc::Mode::SolveFlow);
}

// While a box is open only the accessibility bus reaches the window's buttons (the box holds
// back the mouse and the keys). A press from there does nothing: each used to open one more box
// on top of the last, without limit.
void Form1::compute(calc::Mode mode) {
    if (openBoxes_ == 0)
        calc::runCalculation(mode, *this);
}

void Form1::exit() {
    if (openBoxes_ == 0)
        close();
}

void Form1::modeSelected(calc::Mode mode) {
    if (openBoxes_ == 0) {
        applyMode();
        return;
    }
    // The shown mode is the enabled compute button's; its option is checked again.
    const calc::Mode shown = solveFlowButton_->isEnabled() ? calc::Mode::SolveFlow
                                                           : calc::Mode::SolveDifferentialPressure;
    if (mode != shown)
        modeOption(shown)->setChecked(true);
}

void Form1::applyMode() {
    // The options are exclusive; neither is selected only before the load.
    const int selected = modeOptions_->checkedId();
    if (selected != -1)
        enableModeControls(static_cast<calc::Mode>(selected));
}

void Form1::enableModeControls(calc::Mode mode) {
    using calc::Mode;
    const Mode other = mode == Mode::SolveFlow ? Mode::SolveDifferentialPressure : Mode::SolveFlow;
    fields_.at(calc::inputField(other))->setEnabled(false);
    fields_.at(calc::resultField(other))->setEnabled(false);
    solveFlowButton_->setEnabled(mode == Mode::SolveFlow);
    solveDifferentialPressureButton_->setEnabled(mode == Mode::SolveDifferentialPressure);
    fields_.at(calc::inputField(mode))->setEnabled(true);
    fields_.at(calc::resultField(mode))->setEnabled(true);
}

void Form1::checkFieldEntry(int index) {
    // While a box is open only the accessibility bus can change a field (the box holds back
    // the mouse, the keys and drops). Such a change is checked when the box closes, once, so
    // that boxes do not nest: each write of a screen reader or test robot opened one more
    // warning inside the last, and 20,000 of them overflowed the stack.
    if (openBoxes_ > 0) {
        if (std::find(changedMeanwhile_.begin(), changedMeanwhile_.end(), index) ==
            changedMeanwhile_.end())
            changedMeanwhile_.push_back(index);
        return;
    }
    warnIfNoNumber(index);
    checkChangesMadeMeanwhile();
}

void Form1::warnIfNoNumber(int index) {
    FieldEdit* field = fields_.at(index);
    if (calc::textIsNumber(field->text().toStdString()))
        return;
    const bool held = focusWidget() == field;
    showBox(wrongEntryMessage());
    // The field that raised the warning gets the focus back with its caret where it was, so
    // typing goes on; a field that did not hold the focus is entered, so its text is selected.
    field->setFocus(Qt::OtherFocusReason);
    if (!held)
        selectFieldText(index);
}

void Form1::checkChangesMadeMeanwhile() {
    // A loop, not a recursion: a box shown here can collect more changes for it.
    while (openBoxes_ == 0 && !changedMeanwhile_.empty()) {
        const int index = changedMeanwhile_.front();
        changedMeanwhile_.erase(changedMeanwhile_.begin());
        warnIfNoNumber(index);
    }
}

void Form1::selectFieldText(int index) {
    FieldEdit* field = fields_.at(index);
    field->setSelection(0, static_cast<int>(field->text().size()));
}

QPoint firstPosition(const QRect& available, const QSize& frame) {
    const auto start = [](int areaStart, int areaLength, int length) {
        return length <= areaLength ? areaStart + (areaLength - length) / 2 : areaStart;
    };
    return {start(available.left(), available.width(), frame.width()),
            start(available.top(), available.height(), frame.height())};
}

void Form1::placeOnScreen() {
    // The native window knows its frame once it exists on Windows, from its border style; an
    // X window manager adds its frame when the window is mapped, and tells it before if asked.
    create();
    forbidResizing(*this);
    const QMargins known = windowHandle()->frameMargins();
    const QMargins frame = frameExtents(*this).value_or(known);
    const QPoint at = firstPosition(screen()->availableGeometry(), size().grownBy(frame));
    // move() places the frame by the margins the toolkit knows, none yet on X11.
    move(at + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

std::string Form1::fieldText(int index) const {
    return fields_.at(index)->text().toStdString();
}

void Form1::setFieldText(int index, std::string_view text) {
    writeField(index, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void Form1::writeField(int index, const QString& text) {
    FieldEdit* field = fields_.at(index);
    field->setText(text);  // runs checkFieldEntry before it returns
    // The toolkit leaves the caret after the last character, so a text longer than the field
    // would show its last digits and hide a minus sign or a leading digit. Shown from its
    // first character instead, unless the check has just selected it.
    if (!field->hasSelectedText())
        field->setCursorPosition(0);
}

std::string Form1::selectedCategory() const {
    // The selected item, not the current one that only carries the focus mark.
    const QList<QListWidgetItem*> selected = categoryList_->selectedItems();
    return selected.isEmpty() ? std::string() : selected.first()->text().toStdString();
}

void Form1::showMessage(const std::string& text) {
    showBox(QString::fromStdString(text));
    checkChangesMadeMeanwhile();
}

void Form1::showBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Ok, this);
    // No icon on the button either: the Linux platform themes give the standard buttons one.
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    // Qt widens a box only to its caption in one title-bar font of its own plus 50 px, and
    // ignores a minimum width; a desktop's title font can be wider, and the caption would end
    // in "…". A spacer as wide as the caption in the system's title font keeps it whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int captionWidth = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont))
                                     .horizontalAdvance(box.windowTitle()) +
                                 titleBarAllowance;
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    ++openBoxes_;
    box.exec();
    --openBoxes_;
    // Not every platform hands the activation back from a closed box (offscreen, X without a
    // window manager); without it the window would take no keys after any message.
    activateWindow();
}

}  // namespace ui
