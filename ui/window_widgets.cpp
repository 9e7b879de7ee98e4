/*
 * Turns the rows of the control table into widgets on a window and returns pointers to those the
 * window works with. Builder goes through the table once in row order, making each widget with the
 * helper for its kind, all of them built on make(). Stacking and tab order follow in separate
 * passes, as they need the finished widgets. Qt's parents own the widgets, so WindowWidgets is a
 * set of plain pointers that can be copied. Afterwards enableMode() and shownMode() share the
 * enabled state of the compute buttons as the sign of the current mode.
 */
#include "ui/window_widgets.h"

#include <QButtonGroup>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <utility>
#include <vector>

#include "calc/calculation.h"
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

namespace ui {

namespace {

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

    // Null for Font::Inherited, so that make() sets no font and the widget goes on following its
    // parent's. The other pointers lead into this object and are good only while it lives.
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

/// An option's id in the mode pair's button group.
int buttonId(calc::Mode mode) {
    // The values must not be -1, which QButtonGroup takes as a request to choose an id itself;
    // modeOption() could then not find the button.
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
    // The extra arguments come before the parent, so W needs a constructor that takes the parent
    // last. From here on the parent owns the widget.
    auto* widget = new W(std::forward<Arguments>(arguments)..., parent);
    widget->setObjectName(QString::fromLatin1(control.name));
    const Twips& place = control.place;
    // Qt counts the position from the parent's corner, so a row on a frame gives its place within
    // that frame.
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
    // Labels lie above the border shapes, so a filled background hides the part of a border line
    // that runs behind the text.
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

// The entries are fixed here, superheated first and saturated second; the row's own text is not
// used.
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
    // Lets the banner take the focus by Tab and by click.
    banner->setFocusPolicy(Qt::StrongFocus);
    return banner;
}

/// Makes the rows one by one, each on the frame made before it.
class Builder {
  public:
    // The group must exist before the first option row, which adds its button to it.
    explicit Builder(QWidget& window) : window_(window) {
        widgets_.modeOptions = new QButtonGroup(&window);
    }

    // `made` keeps the order of `controls`, so one index serves both, in the layer pass and
    // through rowOf() in the tab pass.
    WindowWidgets build() {
        std::vector<QWidget*> made;
        for (const Control& control : controls) {
            QWidget* widget = createControl(control);
            if (!control.accessibleName.isEmpty())
                widget->setAccessibleName(control.accessibleName.toString());
            if (!control.accessibleDescription.isEmpty())
                widget->setAccessibleDescription(control.accessibleDescription.toString());
            made.push_back(widget);
        }
        // Each layer beneath the controls is lowered in turn beneath those above it.
        for (const Layer layer : {Layer::Labels, Layer::GroupBorders, Layer::ResultBorders}) {
            // lower() puts a widget beneath all its siblings, so the layer treated last ends
            // lowest: from the bottom up, result borders, group borders, labels, controls. Within
            // a layer, a later row ends beneath an earlier one.
            for (std::size_t row = 0; row < made.size(); ++row) {
                if (controls[row].layer == layer)
                    made[row]->lower();
            }
        }
        // Links neighbours from first to last: entries a, b, c give the calls (a, b) and (b, c).
        // The calls must run in this direction, since each one moves its second widget to just
        // after its first.
        for (std::size_t i = 1; i < std::size(tabOrder); ++i)
            QWidget::setTabOrder(made.at(rowOf(tabOrder[i - 1])), made.at(rowOf(tabOrder[i])));
        return widgets_;
    }

  private:
    QWidget* createControl(const Control& control) {
        QWidget* parent = parentOf(control);
        // A row without a mode compares unequal and gives false; only the compute buttons use the
        // result.
        const bool solveFlow = control.mode == calc::Mode::SolveFlow;
        switch (control.kind) {
            case Kind::Frame:
                // `frame` says which frame this row makes, while `parent` says what it stands on.
                // Storing it here lets later rows find it through parentOf().
                return (control.frame == Parent::Inputs ? inputsFrame_ : resultsFrame_) =
                           makeFrame(control, parent, looks_);
            case Kind::Label:
            case Kind::WrappedLabel:
                return makeLabel(control, parent, looks_);
            case Kind::Field:
                return widgets_.fields.at(control.field) = makeField(control, parent, looks_);
            case Kind::List:
                return widgets_.categoryList = makeList(control, parent, looks_);
            case Kind::Option: {
                QRadioButton* option = makeOption(control, parent, looks_);
                // value() throws for an option row that has no mode.
                widgets_.modeOptions->addButton(option, buttonId(control.mode.value()));
                return option;
            }
            case Kind::ComputeButton:
                return (solveFlow ? widgets_.solveFlowButton
                                  : widgets_.solveDifferentialPressureButton) =
                           make<PictureButton>(control, parent, looks_, looks_.compute);
            case Kind::ExitButton:
                return widgets_.exitButton =
                           make<PictureButton>(control, parent, looks_, looks_.exit);
            case Kind::Banner:
                return makeBanner(control, parent, looks_);
            case Kind::GroupBorder:
                return make<ShapeRect>(control, parent, looks_, groupBorderColour, 2);
            case Kind::ResultBorder:
                return make<ShapeRect>(control, parent, looks_, resultBorderColour, 1);
        }
        return nullptr;
    }

    // The frame's row must come before the rows on it: until then its pointer is null, and a
    // widget made with a null parent becomes a window of its own.
    QWidget* parentOf(const Control& control) {
        switch (control.parent) {
            case Parent::Inputs:
                return inputsFrame_;
            case Parent::Results:
                return resultsFrame_;
            case Parent::Window:
                break;
        }
        return &window_;
    }

    QWidget& window_;
    const Looks looks_;
    WindowWidgets widgets_;
    CaptionFrame* inputsFrame_ = nullptr;
    CaptionFrame* resultsFrame_ = nullptr;
};

}  // namespace

// The downcast holds because createControl() adds nothing but radio buttons to the group. An id
// with no button gives null.
QRadioButton* WindowWidgets::modeOption(calc::Mode mode) const {
    return static_cast<QRadioButton*>(modeOptions->button(buttonId(mode)));
}

// Qt passes the focus on when the widget holding it is disabled, so the order of these calls
// affects where it lands. On a change of mode, this mode's fields are still disabled while the
// other's are switched off, and are passed over.
void WindowWidgets::enableMode(calc::Mode mode) const {
    using calc::Mode;
    const Mode other = mode == Mode::SolveFlow ? Mode::SolveDifferentialPressure : Mode::SolveFlow;
    fields.at(calc::inputField(other))->setEnabled(false);
    fields.at(calc::resultField(other))->setEnabled(false);
    // From this call on shownMode() gives the new mode, as it looks at this button alone.
    solveFlowButton->setEnabled(mode == Mode::SolveFlow);
    solveDifferentialPressureButton->setEnabled(mode == Mode::SolveDifferentialPressure);
    fields.at(calc::inputField(mode))->setEnabled(true);
    fields.at(calc::resultField(mode))->setEnabled(true);
}

// isEnabled() is also false while a parent is disabled, so the answer holds only with the button's
// parents enabled.
calc::Mode WindowWidgets::shownMode() const {
    return solveFlowButton->isEnabled() ? calc::Mode::SolveFlow
                                        : calc::Mode::SolveDifferentialPressure;
}

// The Builder ends with this statement, but the widgets stay with `window`. A second call on the
// same window would add a second set.
WindowWidgets buildWidgets(QWidget& window) {
    return Builder(window).build();
}

}  // namespace ui
