#include "form1.h"

#include <QMessageBox>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <limits>
#include <vector>

#include "fonts.h"
#include "startup.h"
#include "texts.h"
#include "widgets.h"

namespace ui {

namespace {

/// The layout is drawn in twips; 15 of them make a pixel at 96 dpi.
QRect twips(int left, int top, int width, int height) {
    const auto px = [](int t) { return qRound(t / 15.0); };
    return {px(left), px(top), px(width), px(height)};
}

const QColor fieldTextColour(0, 64, 0);
const QColor groupBorderColour(128, 128, 128);
const QColor resultBorderColour(0, 128, 0);

/// Dark green text in fields and the list; disabled ones keep the toolkit's grey.
void setTextColour(QWidget* widget) {
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, fieldTextColour);
    widget->setPalette(palette);
}

struct FieldLook {
    const char* accessibleName;
    const char* unit;
};

/// Accessible name and unit of each field, by index.
const std::array<FieldLook, calc::field::count> fieldLooks = {{
    {"管径", "mm"},
    {"温度", "℃"},
    {"压力", "MPa"},
    {"蒸汽密度", "kg/m3"},
    {"流速", "m/s"},
    {"流量（求差压）", "t/h"},
    {"差压（求差压）", "Pa"},
    {"差压（求流量）", "Pa"},
    {"流量（求流量）", "t/h"},
    {"热量", "GJ/h"},
    {"地区大气压", "MPa"},
}};

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(windowCaption());
    setWindowIcon(programIcon());
    setFont(windowFont());
    // A fixed single border: title bar, minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(777, 571);
    createControls();
    arrangeTabOrder();
    wireEvents();
    load();
    centreOnScreen();
}

void Form1::createControls() {
    std::vector<QWidget*> beneath;  // labels, then rectangles: lowered under the rest
    std::vector<QWidget*> lowest;

    const auto label = [&](QWidget* parent, const char* name, QRect place, const char* text,
                           const QFont& font) {
        auto* l = new StaticLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(place);
        l->setFont(font);
        l->setText(QString::fromUtf8(text));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setAutoFillBackground(true);
        beneath.push_back(l);
        return l;
    };
    const auto field = [&](QWidget* parent, int index, QRect place, const char* text = "") {
        auto* f = new FieldEdit(parent);
        f->setObjectName(QStringLiteral("Text2_%1").arg(index));
        f->setGeometry(place);
        f->setFont(windowFont());
        f->setText(QString::fromLatin1(text));
        setTextColour(f);
        // The toolkit would cut a text to 32767 characters; a pasted megabyte stays whole and
        // is checked like any other text.
        f->setMaxLength(std::numeric_limits<int>::max());
        f->setAccessibleName(QString::fromUtf8(fieldLooks.at(index).accessibleName));
        f->setAccessibleDescription(QString::fromUtf8(fieldLooks.at(index).unit));
        fields_.at(index) = f;
    };
    const auto shape = [&](QWidget* parent, const char* name, QRect place, const QColor& colour,
                           int width) {
        auto* s = new ShapeRect(colour, width, parent);
        s->setObjectName(QString::fromLatin1(name));
        s->setGeometry(place);
        lowest.push_back(s);
    };
    const auto option = [&](int index, QRect place, const char* text) {
        auto* o = new QRadioButton(frame2_);
        o->setObjectName(QStringLiteral("Option1_%1").arg(index));
        o->setGeometry(place);
        o->setFont(optionFont());
        o->setText(QString::fromUtf8(text));
        options_.at(index) = o;
    };
    const auto button = [&](QWidget* parent, const char* name, QRect place, const QPixmap& picture,
                            const char* accessibleName) {
        auto* b = new PictureButton(picture, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        b->setAccessibleName(QString::fromUtf8(accessibleName));
        return b;
    };

    const QPixmap computePicture = loadPicture(QStringLiteral(":/pictures/compute.png"));
    const QFont units = windowFont();
    const QFont captions = labelFont();

    // Every control gets its font before its text: Chinese text measured in the toolkit's
    // default font would send it looking through the system's fonts for a fallback.
    frame1_ = new CaptionFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(twips(240, 1560, 4935, 5415));
    frame1_->setFont(frameFont());
    frame1_->setTitle(QStringLiteral("输入"));

    frame2_ = new CaptionFrame(this);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    frame2_->setGeometry(twips(5640, 1560, 5775, 6615));
    frame2_->setFont(frameFont());
    frame2_->setTitle(QStringLiteral("输出"));

    // The options come first in the focus chain, so the first in the tab order is the
    // toolkit's first focus when the window opens; focusing an option does not select it.
    option(0, twips(240, 2340, 1335, 375), "求差压");
    option(1, twips(255, 4500, 1335, 375), "求流量");

    command3_ = button(this, "Command3", twips(1830, 7320, 2010, 585),
                       loadPicture(QStringLiteral(":/pictures/exit.png")), "退出");

    picture1_ = new PictureBox(loadPicture(QStringLiteral(":/pictures/banner.png")), this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(twips(2670, 180, 6720, 1245));
    picture1_->setFocusPolicy(Qt::StrongFocus);
    picture1_->setAccessibleName(programTitle());

    // Frame1, the inputs.
    label(frame1_, "Label1", twips(480, 705, 1095, 615), "管径：", captions);
    field(frame1_, 0, twips(1560, 720, 2055, 495), "0");
    label(frame1_, "Label11", twips(3855, 750, 495, 495), "mm", units);
    label(frame1_, "Label2", twips(480, 1620, 1095, 495), "温度：", captions);
    field(frame1_, 1, twips(1560, 1612, 2055, 495), "0");
    label(frame1_, "Label12", twips(3840, 1695, 615, 495), "℃", units);
    label(frame1_, "Label3", twips(480, 2505, 1095, 615), "压力：", captions);
    field(frame1_, 2, twips(1560, 2504, 2055, 495), "0");
    label(frame1_, "Label13", twips(3855, 2565, 855, 495), "MPa", units);
    label(frame1_, "Label23", twips(120, 3270, 1455, 855), "地    区 大气压：", captions)
        ->setWordWrap(true);
    field(frame1_, 10, twips(1560, 3396, 2055, 495), "0.101325");
    label(frame1_, "Label22", twips(3855, 3450, 855, 495), "MPa", units);
    label(frame1_, "Label8", twips(480, 4335, 1095, 615), "类别：", captions);
    list1_ = new CategoryList(frame1_);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(twips(1560, 4290, 2055, 495));
    list1_->setFont(listFont());
    list1_->setSelectionMode(QAbstractItemView::SingleSelection);
    list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list1_->addItems({QStringLiteral("过热"), QStringLiteral("饱和")});
    // One row fills the inner height, so the list shows one whole item and scrolls to the other.
    const int rowHeight = list1_->height() - 2 * list1_->frameWidth();
    for (int row = 0; row < list1_->count(); ++row)
        list1_->item(row)->setSizeHint(QSize(1, rowHeight));
    list1_->setAccessibleName(QStringLiteral("类别"));
    setTextColour(list1_);

    // Frame2, the results and the two mode groups.
    label(frame2_, "Label4", twips(255, 480, 1815, 495), "蒸汽密度：", captions);
    field(frame2_, 3, twips(2040, 420, 2055, 495));
    label(frame2_, "Label16", twips(4500, 480, 975, 495), "kg/m3", units);
    label(frame2_, "Label5", twips(330, 1050, 1815, 495), "流       速：", captions);
    field(frame2_, 4, twips(2040, 1005, 2055, 495));
    label(frame2_, "Label17", twips(4515, 1050, 735, 495), "m/s", units);
    label(frame2_, "Label20", twips(345, 1620, 1815, 390), "热       量：", captions);
    field(frame2_, 9, twips(2040, 1590, 2055, 495));
    label(frame2_, "Label21", twips(4500, 1650, 735, 375), "GJ/h", units);

    shape(frame2_, "Shape1_0", twips(120, 2280, 5535, 2055), groupBorderColour, 2);
    command2_ =
        button(frame2_, "Command2", twips(2370, 2385, 1335, 405), computePicture, "计算（求差压）");
    label(frame2_, "Label6", twips(645, 2910, 1095, 495), "流量：", captions);
    field(frame2_, 5, twips(2040, 2880, 2055, 495), "0");
    label(frame2_, "Label18", twips(4500, 2925, 855, 375), "t/h", units);
    shape(frame2_, "Shape2_0", twips(240, 3480, 5295, 735), resultBorderColour, 1);
    label(frame2_, "Label9", twips(630, 3630, 1095, 495), "差压：", captions);
    field(frame2_, 6, twips(2040, 3600, 2055, 495));
    label(frame2_, "Label14", twips(4530, 3645, 735, 375), "Pa", units);

    shape(frame2_, "Shape1_1", twips(120, 4440, 5535, 2055), groupBorderColour, 2);
    command1_ =
        button(frame2_, "Command1", twips(2400, 4560, 1335, 405), computePicture, "计算（求流量）");
    label(frame2_, "Label7", twips(615, 5055, 1095, 495), "差压：", captions);
    field(frame2_, 7, twips(2040, 5040, 2055, 495), "0");
    label(frame2_, "Label15", twips(4515, 5085, 735, 375), "Pa", units);
    shape(frame2_, "Shape2_1", twips(240, 5640, 5295, 735), resultBorderColour, 1);
    label(frame2_, "Label10", twips(630, 5805, 1095, 495), "流量：", captions);
    field(frame2_, 8, twips(2040, 5760, 2055, 495));
    label(frame2_, "Label19", twips(4500, 5850, 855, 375), "t/h", units);

    // Where a label box reaches under the field beside it, the field covers it; the
    // rectangles lie beneath everything.
    for (QWidget* w : beneath)
        w->lower();
    for (QWidget* w : lowest)
        w->lower();
}

void Form1::arrangeTabOrder() {
    const std::vector<QWidget*> order = {
        options_[0], options_[1], command2_,  command1_,  fields_[0], fields_[1],
        fields_[2],  fields_[3],  fields_[4], fields_[5], fields_[6], command3_,
        fields_[7],  fields_[8],  fields_[9], picture1_,  list1_,     fields_[10],
    };
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form1::wireEvents() {
    for (QRadioButton* option : options_) {
        // Becoming selected is the option's click, whoever selected it; being cleared is not.
        connect(option, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                applyMode();
        });
    }
    connect(command1_, &QPushButton::clicked, this,
            [this] { calc::runCalculation(calc::Mode::SolveFlow, *this); });
    connect(command2_, &QPushButton::clicked, this,
            [this] { calc::runCalculation(calc::Mode::SolveDifferentialPressure, *this); });
    connect(command3_, &QPushButton::clicked, this, &QWidget::close);
    for (int i = 0; i < calc::field::count; ++i) {
        connect(fields_.at(i), &QLineEdit::textChanged, this, [this, i] { checkFieldEntry(i); });
        connect(fields_.at(i), &FieldEdit::focusEntered, this, [this, i] { selectFieldText(i); });
    }
}

void Form1::load() {
    for (int i = 0; i <= 9; ++i)
        setFieldText(i, "0");
    options_[1]->setChecked(true);
    enableModeControls(calc::Mode::SolveFlow);
}

void Form1::applyMode() {
    if (options_[0]->isChecked())
        enableModeControls(calc::Mode::SolveDifferentialPressure);
    else if (options_[1]->isChecked())
        enableModeControls(calc::Mode::SolveFlow);
}

void Form1::enableModeControls(calc::Mode mode) {
    using calc::Mode;
    const Mode other = mode == Mode::SolveFlow ? Mode::SolveDifferentialPressure : Mode::SolveFlow;
    fields_.at(calc::inputField(other))->setEnabled(false);
    fields_.at(calc::resultField(other))->setEnabled(false);
    command1_->setEnabled(mode == Mode::SolveFlow);
    command2_->setEnabled(mode == Mode::SolveDifferentialPressure);
    fields_.at(calc::inputField(mode))->setEnabled(true);
    fields_.at(calc::resultField(mode))->setEnabled(true);
}

void Form1::checkFieldEntry(int index) {
    FieldEdit* field = fields_.at(index);
    if (calc::textIsNumber(field->text().toStdString()))
        return;
    const bool held = focusWidget() == field;
    showMessage(wrongEntryMessage().toStdString());
    // The field that raised the warning gets the focus back with its caret where it was, so
    // typing goes on; a field that did not hold the focus is entered, so its text is selected.
    field->setFocus(Qt::OtherFocusReason);
    if (!held)
        selectFieldText(index);
}

void Form1::selectFieldText(int index) {
    FieldEdit* field = fields_.at(index);
    field->setSelection(0, static_cast<int>(field->text().size()));
}

void Form1::centreOnScreen() {
    const QRect available = screen()->availableGeometry();
    move(available.center() - rect().center());
}

std::string Form1::fieldText(int index) const {
    return fields_.at(index)->text().toStdString();
}

void Form1::setFieldText(int index, const std::string& text) {
    fields_.at(index)->setText(QString::fromStdString(text));
}

std::string Form1::selectedCategory() const {
    const QList<QListWidgetItem*> selected = list1_->selectedItems();
    return selected.isEmpty() ? std::string() : selected.first()->text().toStdString();
}

void Form1::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, programTitle(), QString::fromStdString(text),
                    QMessageBox::Ok, this);
    box.exec();
    // Not every platform hands the activation back from a closed box (offscreen, X without a
    // window manager); without it the window would take no keys after any message.
    activateWindow();
}

}  // namespace ui
