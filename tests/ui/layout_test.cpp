// Places, sizes, texts, fonts, colours, pictures, names and the tab order of the window.

#include <QAccessible>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

#include "tests/support/contrast.h"
#include "tests/support/qt_test_compat.h"
#include "ui/caption_frame.h"
#include "ui/shape_rect.h"
#include "window_test_case.h"

namespace {

namespace field = calc::field;

QRect twips(int left, int top, int width, int height) {
    return {qRound(left / 15.0), qRound(top / 15.0), width / 15, height / 15};
}

/// Whether a dark (text) pixel lies on the edge of `area`: text reaching an edge is cut there.
/// The options' indicator sits at their left edge, so that edge can be left out.
QStringList inkOnEdges(const QImage& image, const QRect& area, bool left = true) {
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 110; };
    QStringList edges;
    bool top = false, bottom = false, right = false, leftEdge = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        top |= dark(x, area.top());
        bottom |= dark(x, area.bottom());
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        right |= dark(area.right(), y);
        leftEdge |= left && dark(area.left(), y);
    }
    if (top)
        edges << "top";
    if (bottom)
        edges << "bottom";
    if (right)
        edges << "right";
    if (leftEdge)
        edges << "left";
    return edges;
}

/// Ink: an opaque dark pixel, as the window's text is drawn; antialiased fringes are left out.
bool isInk(QRgb pixel) {
    return qAlpha(pixel) == 255 && qGray(pixel) < 110;
}

int inkCount(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += isInk(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

/// A frame drawn without its controls: its border and its caption.
QImage frameAlone(QWidget* frame) {
    QImage alone(frame->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(frame->palette().color(QPalette::Window));
    frame->render(&alone, {}, {}, QWidget::DrawWindowBackground);
    return alone;
}

/// A dark desktop theme's palette: light text on dark surfaces, fields included.
QPalette darkPalette() {
    QPalette palette(QColor(53, 53, 53), QColor(53, 53, 53));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, QColor(53, 53, 53));
        palette.setColor(group, QPalette::WindowText, Qt::white);
        palette.setColor(group, QPalette::Base, QColor(35, 35, 35));
        palette.setColor(group, QPalette::AlternateBase, QColor(53, 53, 53));
        palette.setColor(group, QPalette::Text, Qt::white);
        palette.setColor(group, QPalette::Button, QColor(53, 53, 53));
        palette.setColor(group, QPalette::ButtonText, Qt::white);
        palette.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(53, 53, 53));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return palette;
}

/// WCAG 2 contrast ratio of two drawn pixels.
double contrast(QRgb a, QRgb b) {
    return support::contrastRatio(QColor(a), QColor(b));
}

/// The application's style with the hint the Linux platform themes give: the standard buttons
/// of dialogs carry icons.
class ButtonsWithIcons : public QProxyStyle {
  public:
    explicit ButtonsWithIcons(const QString& base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

/// A font as the layout names it, and the Linux substitutes the decisions give it where the
/// system lacks the family: Noto Sans Mono CJK SC alone for 宋体, WenQuanYi Micro Hei or Noto
/// Sans CJK SC for the other three.
struct FontSpec {
    const char* family;
    int pixels;
    bool boldItalic;
    bool monoSubstitute = false;  // 宋体's: Noto Sans Mono CJK SC
};
constexpr FontSpec song{"宋体", 24, false, true};      // the window's font: fields, unit labels
constexpr FontSpec yaoti{"方正姚体", 24, false};       // field captions
constexpr FontSpec caiyun{"华文彩云", 29, true};       // frame captions
constexpr FontSpec xihei{"华文细黑", 24, true};        // the list
constexpr FontSpec xiheiOption{"华文细黑", 19, true};  // the mode options

bool isFamilyOrSubstitute(const QString& used, const FontSpec& spec) {
    const QStringList substitutes = spec.monoSubstitute
                                        ? QStringList{"Noto Sans Mono CJK SC"}
                                        : QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"};
    return used == QString::fromUtf8(spec.family) ||
           substitutes.contains(used, Qt::CaseInsensitive);
}

/// One control as the layout gives it. A null caption or font: the control shows no caption
/// of its own (a field's text, the list's items and the pictures are tested elsewhere); a
/// null accessible name: it is not in the accessible tree.
struct ControlRow {
    const char* name;
    const char* parent;
    QRect place;  // in twips, in its frame or the window
    const char* caption;
    const FontSpec* font;
    const char* accessibleName;
    const char* description = "";
};

/// Every control of the window, in the order of the layout's tables: the window's, then
/// Frame1's, then Frame2's.
const ControlRow layout[] = {
    {"Frame1", "Form1", twips(240, 1560, 4935, 5415), "输入", &caiyun, "输入"},
    {"Frame2", "Form1", twips(5640, 1560, 5775, 6615), "输出", &caiyun, "输出"},
    {"Command3", "Form1", twips(1830, 7320, 2010, 585), "", nullptr, "退出"},
    {"Picture1", "Form1", twips(2670, 180, 6720, 1245), nullptr, nullptr, "STEAM计算"},

    {"Label1", "Frame1", twips(480, 705, 1095, 615), "管径：", &yaoti, "管径："},
    {"Text2_0", "Frame1", twips(1560, 720, 2055, 495), nullptr, &song, "管径", "mm"},
    {"Label11", "Frame1", twips(3855, 750, 495, 495), "mm", &song, "mm"},
    {"Label2", "Frame1", twips(480, 1620, 1095, 495), "温度：", &yaoti, "温度："},
    {"Text2_1", "Frame1", twips(1560, 1612, 2055, 495), nullptr, &song, "温度", "℃"},
    {"Label12", "Frame1", twips(3840, 1695, 615, 495), "℃", &song, "℃"},
    {"Label3", "Frame1", twips(480, 2505, 1095, 615), "压力：", &yaoti, "压力："},
    {"Text2_2", "Frame1", twips(1560, 2504, 2055, 495), nullptr, &song, "压力", "MPa"},
    {"Label13", "Frame1", twips(3855, 2565, 855, 495), "MPa", &song, "MPa"},
    {"Label23", "Frame1", twips(120, 3270, 1455, 855), "地    区 大气压：", &yaoti,
     "地    区 大气压："},
    {"Text2_10", "Frame1", twips(1560, 3396, 2055, 495), nullptr, &song, "地区大气压", "MPa"},
    {"Label22", "Frame1", twips(3855, 3450, 855, 495), "MPa", &song, "MPa"},
    {"Label8", "Frame1", twips(480, 4335, 1095, 615), "类别：", &yaoti, "类别："},
    {"List1", "Frame1", twips(1560, 4290, 2055, 495), nullptr, &xihei, "类别"},

    {"Label4", "Frame2", twips(255, 480, 1815, 495), "蒸汽密度：", &yaoti, "蒸汽密度："},
    {"Text2_3", "Frame2", twips(2040, 420, 2055, 495), nullptr, &song, "蒸汽密度", "kg/m3"},
    {"Label16", "Frame2", twips(4500, 480, 975, 495), "kg/m3", &song, "kg/m3"},
    {"Label5", "Frame2", twips(330, 1050, 1815, 495), "流       速：", &yaoti, "流       速："},
    {"Text2_4", "Frame2", twips(2040, 1005, 2055, 495), nullptr, &song, "流速", "m/s"},
    {"Label17", "Frame2", twips(4515, 1050, 735, 495), "m/s", &song, "m/s"},
    {"Label20", "Frame2", twips(345, 1620, 1815, 390), "热       量：", &yaoti, "热       量："},
    {"Text2_9", "Frame2", twips(2040, 1590, 2055, 495), nullptr, &song, "热量", "GJ/h"},
    {"Label21", "Frame2", twips(4500, 1650, 735, 375), "GJ/h", &song, "GJ/h"},
    {"Shape1_0", "Frame2", twips(120, 2280, 5535, 2055), nullptr, nullptr, nullptr},
    {"Option1_0", "Frame2", twips(240, 2340, 1335, 375), "求差压", &xiheiOption, "求差压"},
    {"Command2", "Frame2", twips(2370, 2385, 1335, 405), "", nullptr, "计算（求差压）"},
    {"Label6", "Frame2", twips(645, 2910, 1095, 495), "流量：", &yaoti, "流量："},
    {"Text2_5", "Frame2", twips(2040, 2880, 2055, 495), nullptr, &song, "流量（求差压）", "t/h"},
    {"Label18", "Frame2", twips(4500, 2925, 855, 375), "t/h", &song, "t/h"},
    {"Shape2_0", "Frame2", twips(240, 3480, 5295, 735), nullptr, nullptr, nullptr},
    {"Label9", "Frame2", twips(630, 3630, 1095, 495), "差压：", &yaoti, "差压："},
    {"Text2_6", "Frame2", twips(2040, 3600, 2055, 495), nullptr, &song, "差压（求差压）", "Pa"},
    {"Label14", "Frame2", twips(4530, 3645, 735, 375), "Pa", &song, "Pa"},
    {"Shape1_1", "Frame2", twips(120, 4440, 5535, 2055), nullptr, nullptr, nullptr},
    {"Option1_1", "Frame2", twips(255, 4500, 1335, 375), "求流量", &xiheiOption, "求流量"},
    {"Command1", "Frame2", twips(2400, 4560, 1335, 405), "", nullptr, "计算（求流量）"},
    {"Label7", "Frame2", twips(615, 5055, 1095, 495), "差压：", &yaoti, "差压："},
    {"Text2_7", "Frame2", twips(2040, 5040, 2055, 495), nullptr, &song, "差压（求流量）", "Pa"},
    {"Label15", "Frame2", twips(4515, 5085, 735, 375), "Pa", &song, "Pa"},
    {"Shape2_1", "Frame2", twips(240, 5640, 5295, 735), nullptr, nullptr, nullptr},
    {"Label10", "Frame2", twips(630, 5805, 1095, 495), "流量：", &yaoti, "流量："},
    {"Text2_8", "Frame2", twips(2040, 5760, 2055, 495), nullptr, &song, "流量（求流量）", "t/h"},
    {"Label19", "Frame2", twips(4500, 5850, 855, 375), "t/h", &song, "t/h"},
};

/// A data row per control of the layout for which `applies` holds, by the control's name; the
/// test reads its row with controlRow().
template <typename Applies>
void addControlRows(Applies applies) {
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(layout)); ++row) {
        if (applies(layout[row]))
            QTest::newRow(layout[row].name) << row;
    }
}

const ControlRow& controlRow() {
    QFETCH(int, row);
    return layout[row];
}

}  // namespace

class Layout : public WindowTestCase {
    Q_OBJECT
  private slots:
    void fixedClientArea() {
        QCOMPARE(f->window.size(), QSize(777, 571));
        QCOMPARE(f->window.minimumSize(), QSize(777, 571));
        QCOMPARE(f->window.maximumSize(), QSize(777, 571));
        QVERIFY(!(f->window.windowFlags() & Qt::WindowMaximizeButtonHint));
        const QRect list = f->list()->geometry();
        f->window.resize(1000, 700);
        QCOMPARE(f->window.size(), QSize(777, 571));
        QCOMPARE(f->list()->geometry(), list);
    }

    void centredOnTheScreen() {
        const QRect screen = f->window.screen()->availableGeometry();
        const QPoint offset = f->window.frameGeometry().center() - screen.center();
        // Within a window frame's width.
        QVERIFY2(offset.manhattanLength() <= 6,
                 qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
    }

    void geometry_data() {
        addControlRows([](const ControlRow&) { return true; });
    }
    void geometry() {
        const ControlRow& row = controlRow();
        QWidget* control = f->child(QLatin1String(row.name));
        QVERIFY(control);
        QCOMPARE(control->geometry(), row.place);
    }

    void parents_data() {
        addControlRows([](const ControlRow&) { return true; });
    }
    void parents() {
        const ControlRow& row = controlRow();
        QCOMPARE(f->child(QLatin1String(row.name))->parentWidget()->objectName(),
                 QLatin1String(row.parent));
    }

    // Labels, frames and options by their captions; the picture buttons show none.
    void captions_data() {
        addControlRows([](const ControlRow& row) { return row.caption != nullptr; });
    }
    void captions() {
        const ControlRow& row = controlRow();
        QWidget* control = f->child(QLatin1String(row.name));
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            caption = label->text();
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        } else if (auto* frame = qobject_cast<ui::CaptionFrame*>(control)) {
            caption = frame->title();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            caption = button->text();
        } else {
            QFAIL("no caption to read");
        }
        QCOMPARE(caption, QString::fromUtf8(row.caption));
    }

    void fonts_data() {
        addControlRows([](const ControlRow& row) { return row.font != nullptr; });
    }
    void fonts() {
        const ControlRow& row = controlRow();
        const QFont font = f->child(QLatin1String(row.name))->font();
        QVERIFY2(isFamilyOrSubstitute(font.family(), *row.font), qPrintable(font.family()));
        QCOMPARE(font.pixelSize(), row.font->pixels);
        QCOMPARE(font.bold(), row.font->boldItalic);
        QCOMPARE(font.italic(), row.font->boldItalic);
        // Whatever face stands in, it has the window's characters: no text drawn in boxes.
        const QFontMetrics metrics(font);
        for (QChar c : QStringLiteral("管径温度压力地区大气类别蒸汽密流速热量差求输入出过饱和℃："))
            QVERIFY2(metrics.inFont(c), qPrintable(QFontInfo(font).family() + u' ' + c));
    }

    // Rendered with the fonts at hand, no caption reaches an edge of what shows of it.
    void textIsNotCut() {
        QStringList cut;
        const auto check = [&](QWidget* w, QRect area, bool left = true) {
            const QStringList edges = inkOnEdges(w->grab().toImage(), area, left);
            if (!edges.isEmpty())
                cut << w->objectName() + u':' + edges.join(u',');
        };
        for (QLabel* label : f->window.findChildren<QLabel*>()) {
            if (!label->objectName().startsWith(u"Label"))
                continue;
            check(label, label->visibleRegion().boundingRect());
        }
        for (int i = 0; i < 2; ++i)
            check(f->option(i), f->option(i)->rect(), false);
        f->pickCategory(0);
        f->list()->clearSelection();
        f->list()->clearFocus();  // the focus row's dotted frame is on the edges
        check(f->list()->viewport(), f->list()->viewport()->rect());
        // A one-line caption given room to its right shows no more ink than in its box: a cut
        // can fall between two strokes and leave the edge clean.
        for (QWidget* w : f->window.findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(w);
            if (!(label && !label->wordWrap()) && !qobject_cast<QRadioButton*>(w))
                continue;
            const QSize size = w->size();
            const int inBox = inkCount(w->grab().toImage(), w->rect());
            w->resize(size.width() + 200, size.height());
            const int withRoom = inkCount(w->grab().toImage(), w->rect());
            w->resize(size);
            if (withRoom != inBox)
                cut << w->objectName() + QStringLiteral(":%1 pixels beyond").arg(withRoom - inBox);
        }
        // A frame's caption: its box clear of the frame's controls, its ink inside the box and
        // all of it shown in the frame as it is drawn with its controls.
        for (const char* name : {"Frame1", "Frame2"}) {
            auto* frame = f->child<ui::CaptionFrame>(QLatin1String(name));
            const QRect box = frame->captionRect();
            for (const QWidget* control :
                 frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (control->geometry().intersects(box))
                    cut << QLatin1String(name) + QStringLiteral(":under ") + control->objectName();
            const QImage alone = frameAlone(frame);
            const QStringList edges = inkOnEdges(alone, box);
            if (!edges.isEmpty())
                cut << QLatin1String(name) + u':' + edges.join(u',');
            const QImage shown = frame->grab().toImage();
            int covered = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x)
                    covered += isInk(alone.pixel(x, y)) && alone.pixel(x, y) != shown.pixel(x, y);
            }
            if (covered > 0)
                cut << QStringLiteral("%1:%2 pixels covered").arg(QLatin1String(name)).arg(covered);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u' ')));
    }

    // A control drawn alone. Qt 5's raster engine blends a glyph whose bitmap reaches the
    // image's left edge another way, a few grey levels off the same glyph drawn clear of the
    // edge as in the frame, and a label's first glyph starts at its left edge: there the
    // control is drawn where it lies in its frame.
    static QImage alone(QWidget* control) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        return control->grab().toImage();
#else
        const qreal ratio = control->devicePixelRatioF();
        const QRect place = control->geometry();
        QImage image(control->parentWidget()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        control->render(&image, place.topLeft(), {},
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return image.copy(QRect(place.topLeft() * ratio, place.size() * ratio));
#endif
    }

    // Whatever stand-in fonts are in use (ctest runs this under each set, see CMakeLists.txt):
    // the ink of every control drawn alone, and of each frame's caption, shows in its frame as
    // the frame is drawn, and no two controls' ink meet on one pixel.
    void inkOfControlsStaysApart() {
        QStringList faults;
        for (const char* name : {"Frame1", "Frame2"}) {
            auto* frame = f->child<ui::CaptionFrame>(QLatin1String(name));
            const QImage shown = frame->grab().toImage();
            // Ordered by (x, y): Qt 5 cannot hash a QPoint.
            QMap<std::pair<int, int>, QString> owners;
            const auto claim = [&](const QString& who, const QImage& alone, QPoint offset,
                                   const QRect& area) {
                int covered = 0;
                QSet<QString> met;
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    for (int x = area.left(); x <= area.right(); ++x) {
                        const QRgb ink = alone.pixel(x, y);
                        if (!isInk(ink))
                            continue;
                        const QPoint at = offset + QPoint(x, y);
                        covered += shown.pixel(at) != ink;
                        const auto owner = owners.constFind({at.x(), at.y()});
                        if (owner != owners.constEnd())
                            met << *owner;
                        else
                            owners.insert({at.x(), at.y()}, who);
                    }
                }
                if (covered > 0)
                    faults << QStringLiteral("%1: %2 pixels covered").arg(who).arg(covered);
                for (const QString& other : met)
                    faults << QStringLiteral("%1 over %2").arg(who, other);
            };
            claim(frame->objectName() + QStringLiteral(" caption"), frameAlone(frame), {},
                  frame->captionRect());
            for (QWidget* control :
                 frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                claim(control->objectName(), alone(control), control->pos(), control->rect());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void resultsFitTheirFields() {
        for (const QString& text : {QStringLiteral("10000.0674"), QStringLiteral("-73.9613")}) {
            QLineEdit* field = f->field(field::differentialPressureResult);
            const int room = field->width() - 8;  // frame and the field's own margins
            QVERIFY(QFontMetrics(field->font()).horizontalAdvance(text) <= room);
        }
    }

    void twoLineLabelFits() {
        auto* label = f->child<QLabel>("Label23");
        QVERIFY(label->wordWrap());
        // "地    区" over "大气压：": two lines, and no more, in its width.
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000),
                                                  Qt::TextWordWrap, label->text());
        QCOMPARE(qRound(needed.height() / double(metrics.lineSpacing())), 2);
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("地    区")) <= label->width());
    }

    void textColour() {
        for (int i = 0; i < field::count; ++i)
            QCOMPARE(f->field(i)->palette().color(QPalette::Active, QPalette::Text),
                     QColor(0, 64, 0));
        QCOMPARE(f->list()->palette().color(QPalette::Active, QPalette::Text), QColor(0, 64, 0));
        // Disabled fields keep the toolkit's disabled look.
        QVERIFY(
            f->field(field::massFlowInput)->palette().color(QPalette::Disabled, QPalette::Text) !=
            QColor(0, 64, 0));
    }

    // Disabled fields: their text at 3:1 at least against their background, as on Windows,
    // measured on what is drawn, under the toolkit's palette and a dark one (the X11 grey on
    // grey is e2e.screenshot's).
    void disabledTextReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("the desktop's palette") << false;
        QTest::newRow("a dark palette") << true;
    }
    void disabledTextReadable() {
        QFETCH(bool, dark);
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        if (dark) {
            QApplication::setPalette(darkPalette());
            f.reset();
            f = std::make_unique<WindowFixture>();
            f->messages.expectedButton = translated ? QStringLiteral("确定") : QString();
        }
        for (const int index : {field::massFlowInput, field::differentialPressureResult}) {
            QLineEdit* disabled = f->field(index);
            QVERIFY(!disabled->isEnabled());
            f->window.setFieldText(index, "8888");
            const QImage shown = disabled->grab().toImage();
            const QRgb background = shown.pixel(shown.width() - 8, shown.height() / 2);
            QRgb text = background;
            for (int y = 3; y < shown.height() - 3; ++y) {
                for (int x = 3; x < shown.width() / 2; ++x) {
                    if (contrast(shown.pixel(x, y), background) > contrast(text, background))
                        text = shown.pixel(x, y);
                }
            }
            QVERIFY2(contrast(text, background) >= 3,
                     qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                    .arg(disabled->objectName(), QColor(text).name(),
                                         QColor(background).name())
                                    .arg(contrast(text, background))));
        }
    }

    // A bold caption in a face with a real Bold keeps the counters of 量 open: the share of
    // ink in the glyph's ink box at the options' 19 pixels and 96 dpi is 0.44 in Noto Sans CJK
    // SC Bold, 0.72 in WenQuanYi Micro Hei's synthetic bold, a blot.
    void boldGlyphsKeepTheirCounters() {
        const QFont font = f->option(1)->font();
        if (!QFontInfo(font).family().startsWith(u"Noto Sans CJK"))
            QSKIP("no face with a real Bold among the fonts offered");
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("量"));
        }
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (isInk(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!box.isEmpty());
        const double share = inkCount(image, box) / double(box.width() * box.height());
        QVERIFY2(share < 0.55, qPrintable(QString::number(share)));
    }

    // The sunken border, the two-tone edge: at the top and left the palette's dark
    // outside its shadow, at the bottom and right its light outside its midlight.
    // From the drawn pixels: on each of the four sides `width` pixels of the colour, then none.
    void rectangleBorders_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("width");
        for (const char* name : {"Shape1_0", "Shape1_1"})
            QTest::newRow(name) << name << QColor(128, 128, 128) << 2;
        for (const char* name : {"Shape2_0", "Shape2_1"})
            QTest::newRow(name) << name << QColor(0, 128, 0) << 1;
    }
    void rectangleBorders() {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QFETCH(int, width);
        QWidget* shape = f->child(name);
        QImage image(shape->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        shape->render(&image, {}, {}, {});
        const int cx = image.width() / 2, cy = image.height() / 2;
        const QList<std::pair<const char*, std::function<QPoint(int)>>> sides = {
            {"left", [&](int i) { return QPoint(i, cy); }},
            {"right", [&](int i) { return QPoint(image.width() - 1 - i, cy); }},
            {"top", [&](int i) { return QPoint(cx, i); }},
            {"bottom", [&](int i) { return QPoint(cx, image.height() - 1 - i); }},
        };
        for (const auto& [side, at] : sides) {
            for (int i = 0; i <= width; ++i) {
                const QColor expected = i < width ? colour : QColor(Qt::white);
                QVERIFY2(image.pixelColor(at(i)) == expected,
                         qPrintable(QStringLiteral("%1 edge, pixel %2: %3")
                                        .arg(QLatin1String(side))
                                        .arg(i)
                                        .arg(image.pixelColor(at(i)).name())));
            }
        }
    }

    void fieldsHaveASunkenBorder() {
        for (int i = 0; i < field::count; ++i) {
            QLineEdit* field = f->field(i);
            const QImage shown = field->grab().toImage();
            const QPalette palette = field->palette();
            const int w = field->width(), h = field->height();
            const auto at = [&](int x, int y) { return QColor(shown.pixel(x, y)).rgb(); };
            const QString where = field->objectName();
            for (const auto& [outer, inner, top, left] :
                 {std::tuple{QPalette::Dark, QPalette::Shadow, 0, 0},
                  std::tuple{QPalette::Light, QPalette::Midlight, h - 1, w - 1}}) {
                const int step = top == 0 ? 1 : -1;
                QVERIFY2(at(w / 2, top) == palette.color(outer).rgb(), qPrintable(where));
                QVERIFY2(at(w / 2, top + step) == palette.color(inner).rgb(), qPrintable(where));
                QVERIFY2(at(left, h / 2) == palette.color(outer).rgb(), qPrintable(where));
                QVERIFY2(at(left + step, h / 2) == palette.color(inner).rgb(), qPrintable(where));
            }
            QVERIFY(palette.color(QPalette::Dark) != palette.color(QPalette::Light));
        }
    }

    // Under a dark desktop palette the fields and the list stay light behind the dark green:
    // WCAG contrast of at least 7:1, measured on what is drawn.
    void fieldTextReadableUnderADarkPalette() {
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QApplication::setPalette(darkPalette());
        f.reset();
        f = std::make_unique<WindowFixture>();
        f->messages.expectedButton = translated ? QStringLiteral("确定") : QString();
        QList<QWidget*> surfaces;
        for (int i = 0; i < field::count; ++i) {
            if (f->field(i)->isEnabled())
                surfaces << f->field(i);
        }
        surfaces << f->list()->viewport();
        for (QWidget* surface : surfaces) {
            const QImage shown = surface->grab().toImage();
            // The background where no text is, at the right; the text: its darkest pixel.
            const QRgb background = shown.pixel(shown.width() - 8, shown.height() / 2);
            QRgb text = background;
            for (int y = 3; y < shown.height() - 3; ++y) {
                for (int x = 3; x < shown.width() / 2; ++x) {
                    if (contrast(shown.pixel(x, y), background) > contrast(text, background))
                        text = shown.pixel(x, y);
                }
            }
            const QString what =
                surface->objectName() +
                (surface == f->list()->viewport() ? QStringLiteral(" of List1") : QString());
            QVERIFY2(
                contrast(text, background) >= 7,
                qPrintable(QStringLiteral("%1: %2:1").arg(what).arg(contrast(text, background))));
        }
    }

    void bannerFromTheTopLeftClipped() {
        const QImage banner(QStringLiteral(":/pictures/banner.png"));
        QCOMPARE(banner.size(), QSize(444, 84));
        auto* box = f->child("Picture1");
        const QImage shown = box->grab().toImage();
        const QRect inner = box->contentsRect();
        QCOMPARE(inner.size(), QSize(444, 79));
        for (const QPoint p : {QPoint(0, 0), QPoint(0, 40), QPoint(221, 20), QPoint(443, 78)})
            QCOMPARE(shown.pixel(inner.topLeft() + p), banner.pixel(p));
        // The cut rows do not paint over the border beneath them.
        const int bottom = box->height() - 1;
        QCOMPARE(shown.pixel(3, bottom), shown.pixel(222, bottom));
    }

    // Centred, unscaled, clipped; the disabled button shows the disabled look.
    void buttonPictures_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("picture");
        QTest::newRow("Command1") << 1 << ":/pictures/compute.png";
        QTest::newRow("Command3") << 3 << ":/pictures/exit.png";
    }
    void buttonPictures() {
        QFETCH(int, number);
        QFETCH(QString, picture);
        const QImage image(picture);
        QVERIFY(!image.isNull());
        QPushButton* button = f->command(number);
        const QImage shown = button->grab().toImage();
        const QPoint offset((button->width() - image.width()) / 2,
                            (button->height() - image.height()) / 2);
        for (const QPoint p : {QPoint(button->width() / 2, button->height() / 2),
                               QPoint(10, button->height() / 2), QPoint(button->width() - 10, 6)})
            QCOMPARE(shown.pixel(p), image.pixel(p - offset));
    }
    // On a screen of twice the density (ctest runs this at QT_SCALE_FACTOR=2) the banner, the
    // button pictures and the icon are the pictures drawn at twice the size, device pixel for
    // device pixel, not the 1× ones scaled up; at 1× the 1× pictures.
    void picturesFollowTheDevicePixelRatio() {
        const qreal ratio = f->window.devicePixelRatioF();
        QVERIFY2(ratio == 1 || ratio == 2, qPrintable(QString::number(ratio)));
        const int scale = qRound(ratio);
        const auto picture = [&](const QString& name) {
            const QString suffix = scale == 2 ? QStringLiteral("@2x") : QString();
            QImage image(QStringLiteral(":/pictures/%1%2.png").arg(name, suffix));
            image.setDevicePixelRatio(1);  // taken as the pixels it holds
            return image;
        };
        // Pixel for pixel, `area` of what is shown against the picture from `origin` on.
        const auto samePixels = [](const QImage& shown, const QRect& area, const QImage& image,
                                   QPoint origin) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QPoint at = origin + QPoint(x, y) - area.topLeft();
                    if (qRgb(qRed(shown.pixel(x, y)), qGreen(shown.pixel(x, y)),
                             qBlue(shown.pixel(x, y))) != (image.pixel(at) | 0xff000000))
                        return false;
                }
            }
            return true;
        };

        // Every device pixel of the banner box's inner area.
        auto* box = f->child<QFrame>(QStringLiteral("Picture1"));
        const QImage banner = picture(QStringLiteral("banner"));
        QCOMPARE(banner.size(), QSize(444, 84) * scale);
        const QRect inner(box->contentsRect().topLeft() * scale,
                          box->contentsRect().size() * scale);
        QVERIFY(samePixels(box->grab().toImage(), inner, banner, {0, 0}));

        // The middle of each picture button's face.
        for (const auto& [number, name] : {std::pair{1, "compute"}, std::pair{3, "exit"}}) {
            QPushButton* button = f->command(number);
            const QImage image = picture(QLatin1String(name));
            const QSize size = image.size() / scale;
            const QPoint offset = QPoint((button->width() - size.width()) / 2,
                                         (button->height() - size.height()) / 2);
            const QRect middle(button->width() / 2 - 20, button->height() / 2 - 5, 40, 10);
            const QRect shown(middle.topLeft() * scale, middle.size() * scale);
            QVERIFY2(samePixels(button->grab().toImage(), shown, image,
                                (middle.topLeft() - offset) * scale),
                     name);
        }

        // The window's icon as a title bar (16) and a task bar (32) ask for it.
        for (const int size : {16, 32}) {
            QImage icon =
                support::qt::iconPixmap(f->window.windowIcon(), f->window, QSize(size, size))
                    .toImage();
            QCOMPARE(icon.size(), QSize(size, size) * scale);
            icon.setDevicePixelRatio(1);
            QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32),
                     picture(QStringLiteral("icon-%1").arg(size))
                         .convertToFormat(QImage::Format_ARGB32));
        }
    }

    void disabledButtonLooksDisabled() {
        const QPoint p(10, 13);
        const QImage enabled = f->command(1)->grab().toImage();
        const QImage disabled = f->command(2)->grab().toImage();
        QVERIFY(QColor(enabled.pixel(p)).saturation() > 60);
        QVERIFY(QColor(disabled.pixel(p)).saturation() < 20);
    }

    void icon() {
        const QIcon icon = f->window.windowIcon();
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        for (int n : {16, 32}) {
            const QImage image = icon.pixmap(n).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(n, n));
            QSet<QRgb> colours;
            bool red = false, green = false;
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x) {
                    const QRgb p = image.pixel(x, y);
                    QVERIFY(qAlpha(p) == 0 || qAlpha(p) == 255);
                    if (qAlpha(p) == 255)
                        colours << p;
                    red |= p == qRgb(255, 0, 0);
                    green |= p == qRgb(0, 255, 0);
                }
            }
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QVERIFY(red && green);
            QVERIFY(colours.size() <= 16);
        }
    }

    // The program file's icon holds the same two pictures.
    void icoMatchesThePictures() {
        QImageReader reader(QStringLiteral(STEAMCALC_ICO));
        QCOMPARE(reader.imageCount(), 2);
        QSet<int> sizes;
        for (int i = 0; i < 2; ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            sizes << image.width();
            const QImage png = QImage(QStringLiteral(":/pictures/icon-%1.png").arg(image.width()))
                                   .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image, png);
        }
        QCOMPARE(sizes, QSet<int>({16, 32}));
    }

    void accessibleNames_data() {
        addControlRows([](const ControlRow& row) { return row.accessibleName != nullptr; });
    }
    void accessibleNames() {
        const ControlRow& row = controlRow();
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(f->child(QLatin1String(row.name)));
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(row.accessibleName));
        QCOMPARE(a->text(QAccessible::Description), QString::fromUtf8(row.description));
    }

    // The rectangles carry nothing a person needs: they are not in the accessible tree; every
    // other control is, under its frame.
    void rectanglesAreNotInTheAccessibleTree() {
        QStringList seen;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                QVERIFY(child);
                if (!child->object())
                    continue;  // a row of the list
                QCOMPARE(node->indexOfChild(child), i);
                QCOMPARE(child->parent()->object(), node->object());
                seen << child->object()->objectName();
                walk(child);
            }
        };
        walk(QAccessible::queryAccessibleInterface(&f->window));
        for (const char* name : {"Shape1_0", "Shape1_1", "Shape2_0", "Shape2_1"})
            QVERIFY2(!seen.contains(QLatin1String(name)), name);
        for (const QWidget* control : f->window.findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (control->parent() == &f->window ||
                control->parent()->objectName().startsWith(u"Frame")) {
                if (!qobject_cast<const ui::ShapeRect*>(control))
                    QVERIFY2(seen.contains(name), qPrintable(name));
            }
        }
    }

    // From the first control, one full round of Tab, and back by Shift+Tab; disabled controls
    // are skipped, and both options are stops, whichever is checked.
    void tabOrder_data() {
        QTest::addColumn<bool>("solveFlow");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("求流量") << true
                                << QStringList{"Option1_0", "Option1_1", "Command1", "Text2_0",
                                               "Text2_1",   "Text2_2",   "Text2_3",  "Text2_4",
                                               "Command3",  "Text2_7",   "Text2_8",  "Text2_9",
                                               "Picture1",  "List1",     "Text2_10", "Option1_0"};
        QTest::newRow("求差压") << false
                                << QStringList{"Option1_0", "Option1_1", "Command2", "Text2_0",
                                               "Text2_1",   "Text2_2",   "Text2_3",  "Text2_4",
                                               "Text2_5",   "Text2_6",   "Command3", "Text2_9",
                                               "Picture1",  "List1",     "Text2_10", "Option1_0"};
    }
    void tabOrder() {
        QFETCH(bool, solveFlow);
        QFETCH(QStringList, order);
        QTRY_COMPARE(QApplication::focusWidget(), f->option(0));  // the first focus
        if (!solveFlow)
            f->select(f->option(0));
        const auto round = [&](Qt::KeyboardModifiers modifiers) {
            QStringList seen{QApplication::focusWidget()->objectName()};
            for (int i = 1; i < order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                seen << QApplication::focusWidget()->objectName();
            }
            return seen;
        };
        QCOMPARE(round(Qt::NoModifier), order);
        QStringList backwards = order;
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(round(Qt::ShiftModifier), backwards);
        // Focus alone never changes the mode.
        QCOMPARE(f->option(1)->isChecked(), solveFlow);
        QCOMPARE(f->command(1)->isEnabled(), solveFlow);
    }

    // The arrow keys move between the options and switch the mode; Tab afterwards still
    // reaches the other option.
    void arrowKeysSwitchTheMode() {
        QTRY_COMPARE(QApplication::focusWidget(), f->option(0));
        QVERIFY(f->option(1)->isChecked());
        QTest::keyClick(f->option(0), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f->option(1));
        QVERIFY(f->option(1)->isChecked());
        QTest::keyClick(f->option(1), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f->option(0));
        QVERIFY(f->option(0)->isChecked());
        QVERIFY(f->command(2)->isEnabled() && !f->command(1)->isEnabled());
        QTest::keyClick(f->option(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->option(1));
        QVERIFY(f->option(0)->isChecked());
        QTest::keyClick(f->option(1), Qt::Key_Space);
        QVERIFY(f->option(1)->isChecked() && f->command(1)->isEnabled());
    }

    // The whole focus order, the disabled controls and both options included, as the focus
    // chain holds it from the window on, in either mode.
    void focusChain_data() {
        QTest::addColumn<bool>("solveFlow");
        QTest::newRow("求流量") << true;
        QTest::newRow("求差压") << false;
    }
    void focusChain() {
        QFETCH(bool, solveFlow);
        if (!solveFlow)
            f->select(f->option(0));
        const QStringList order = {"Option1_0", "Option1_1", "Command2", "Command1", "Text2_0",
                                   "Text2_1",   "Text2_2",   "Text2_3",  "Text2_4",  "Text2_5",
                                   "Text2_6",   "Command3",  "Text2_7",  "Text2_8",  "Text2_9",
                                   "Picture1",  "List1",     "Text2_10"};
        QStringList chain;
        for (QWidget* w = f->window.nextInFocusChain(); w != &f->window;
             w = w->nextInFocusChain()) {
            if (w->focusPolicy() != Qt::NoFocus && !w->objectName().startsWith(u"qt_"))
                chain << w->objectName();
        }
        QCOMPARE(chain.join(u' '), order.join(u' '));
    }

    // No icon in a message box, on its button either, also where the platform theme gives the
    // standard buttons icons, as the Linux ones do.
    void messageBoxesShowNoIcon() {
        const QString style = support::qt::styleName(*QApplication::style());
        QApplication::setStyle(new ButtonsWithIcons(style));
        const auto restore = qScopeGuard([&] { QApplication::setStyle(style); });
        f->window.setFieldText(field::bore, "x");
        QCOMPARE(f->messages.take().size(), 1);
        QVERIFY2(f->messages.faults().isEmpty(), qPrintable(f->messages.faults().join(" | ")));
    }

    void toolkitTextsAreChinese() {
        QVERIFY2(translated, "Qt's qtbase_zh_CN translation was not found");
        std::unique_ptr<QMenu> menu(f->field(field::bore)->createStandardContextMenu());
        QVERIFY(menu->actions().first()->text().contains(QStringLiteral("撤消")));
        f->window.setFieldText(field::bore, "x");
        QCOMPARE(f->messages.take().size(), 1);  // the recorder checks its button says 确定
    }
};

QTEST_MAIN(Layout)
#include "layout_test.moc"
