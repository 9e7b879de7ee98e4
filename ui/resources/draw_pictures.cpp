// Draws the window's pictures into the folder given as the only argument:
//   banner.png 444 x 84, compute.png 125 x 32, exit.png 133 x 36 (24-bit colour),
//   icon-16.png, icon-32.png and steamcalc.ico (16 colours with a transparency mask),
//   the same drawn at twice the size for high-density screens, banner@2x.png, compute@2x.png,
//   exit@2x.png, icon-16@2x.png and icon-32@2x.png (Qt's names for them),
//   and the icon for desktop menus and software centres, icon-48.png, icon-64.png,
//   icon-128.png and icon-256.png (antialiased, with alpha).
// Its output is committed; run it again (target `pictures`) only to change a picture.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QColor darkGreen(1, 102, 1);
const QColor lightGrey(204, 204, 204);

/// Green at both ends, light grey in the middle; every row alike.
void fillGradient(QImage& image, const QRect& area) {
    const double middle = area.left() + (area.width() - 1) / 2.0;
    for (int x = area.left(); x <= area.right(); ++x) {
        const double t = std::abs(x - middle) / (middle - area.left());
        const QColor c(qRound(lightGrey.red() + t * (darkGreen.red() - lightGrey.red())),
                       qRound(lightGrey.green() + t * (darkGreen.green() - lightGrey.green())),
                       qRound(lightGrey.blue() + t * (darkGreen.blue() - lightGrey.blue())));
        for (int y = area.top(); y <= area.bottom(); ++y)
            image.setPixelColor(x, y, c);
    }
}

QFont letters(int pixels, bool bold) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

/// Text in black, centred on `centre`, measured by its ink.
void drawCentred(QImage& image, const QString& text, const QFont& font, QPointF centre) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    painter.drawText(centre - ink.center(), text);
}

/// The banner, drawn `scale` times the size.
QImage banner(int scale) {
    QImage image(QSize(444, 84) * scale, QImage::Format_RGB32);
    fillGradient(image, image.rect());
    // The text sits a little above the middle: the window shows the top 79 rows.
    drawCentred(image, QStringLiteral("STEAM 计算"), letters(50 * scale, false),
                QPointF(222, 38) * scale);
    return image;
}

/// A button face, drawn `scale` times the size: white margin, gradient, two characters apart.
QImage buttonPicture(QSize size, const QString& text, int pixels, int scale) {
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    fillGradient(image, image.rect().adjusted(scale, scale, -scale, -scale));
    drawCentred(image, text, letters(pixels * scale, true), QRectF(image.rect()).center());
    return image;
}

// The 16 colours of the classic palette, in their usual order.
const std::array<QRgb, 16> palette16 = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
constexpr int maroon = 1, red = 9, lime = 10, white = 15;

/// The icon at `n` pixels in palette colours on transparency: a green stroke from the upper
/// left to the lower right, a red curved band in front of it from the lower left to the upper
/// right, lit by a white line on its upper edge.
QImage drawIcon(int n, bool antialiased) {
    QImage image(n, n, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    const double s = n / 32.0;
    const auto pen = [&](int colour, double width) {
        return QPen(QColor(palette16[colour]), width * s, Qt::SolidLine, Qt::RoundCap);
    };

    painter.setPen(pen(lime, 5));
    painter.drawLine(QPointF(4 * s, 4 * s), QPointF(27.5 * s, 27.5 * s));

    QPainterPath band;
    band.moveTo(3 * s, 27 * s);
    band.cubicTo(9 * s, 12 * s, 17 * s, 6 * s, 28 * s, 4 * s);
    painter.setPen(pen(maroon, 9));
    painter.drawPath(band.translated(0.8 * s, 0.8 * s));
    painter.setPen(pen(red, 8));
    painter.drawPath(band);

    QPainterPath light;
    light.moveTo(8 * s, 15 * s);
    light.cubicTo(11 * s, 10 * s, 15 * s, 6.5 * s, 20 * s, 4.5 * s);
    painter.setPen(pen(white, 1.2));
    painter.drawPath(light.translated(-1.5 * s, -1.5 * s));
    painter.end();
    return image;
}

/// The window's icon: drawn without antialiasing and every pixel snapped to the palette,
/// fully opaque or fully transparent, as the 16-colour icon file holds it.
QImage icon(int n) {
    QImage image = drawIcon(n, false);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            int best = 0;
            int bestDistance = INT_MAX;
            for (int i = 0; i < 16; ++i) {
                const QRgb c = palette16[i];
                const int d = (qRed(c) - qRed(p)) * (qRed(c) - qRed(p)) +
                              (qGreen(c) - qGreen(p)) * (qGreen(c) - qGreen(p)) +
                              (qBlue(c) - qBlue(p)) * (qBlue(c) - qBlue(p));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            image.setPixel(x, y, palette16[best]);
        }
    }
    return image;
}

int paletteIndex(QRgb p) {
    for (int i = 0; i < 16; ++i) {
        if ((palette16[i] & 0xffffff) == (p & 0xffffff))
            return i;
    }
    return 0;
}

void put16(std::vector<char>& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::vector<char>& out, unsigned v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

/// One 4-bit icon image: header, palette, colour bits, then the mask (1 = transparent),
/// rows bottom-up and padded to 32 bits.
std::vector<char> iconBitmap(const QImage& image) {
    const int n = image.width();
    const int colourRow = (n * 4 + 31) / 32 * 4;
    const int maskRow = (n + 31) / 32 * 4;
    std::vector<char> out;
    put32(out, 40);
    put32(out, static_cast<unsigned>(n));
    put32(out, static_cast<unsigned>(2 * n));
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, static_cast<unsigned>((colourRow + maskRow) * n));
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (QRgb c : palette16) {
        out.push_back(static_cast<char>(qBlue(c)));
        out.push_back(static_cast<char>(qGreen(c)));
        out.push_back(static_cast<char>(qRed(c)));
        out.push_back(0);
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<char> row(static_cast<std::size_t>(colourRow), 0);
        for (int x = 0; x < n; ++x) {
            const QRgb p = image.pixel(x, y);
            const int index = qAlpha(p) == 0 ? 0 : paletteIndex(p);
            row[static_cast<std::size_t>(x / 2)] |= static_cast<char>(x % 2 ? index : index << 4);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<char> row(static_cast<std::size_t>(maskRow), 0);
        for (int x = 0; x < n; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool writeIco(const QString& path, const std::vector<QImage>& images) {
    std::vector<char> out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));
    std::vector<std::vector<char>> bitmaps;
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (const QImage& image : images) {
        bitmaps.push_back(iconBitmap(image));
        out.push_back(static_cast<char>(image.width()));
        out.push_back(static_cast<char>(image.height()));
        out.push_back(16);
        out.push_back(0);
        put16(out, 1);
        put16(out, 4);
        put32(out, static_cast<unsigned>(bitmaps.back().size()));
        put32(out, offset);
        offset += static_cast<unsigned>(bitmaps.back().size());
    }
    for (const auto& b : bitmaps)
        out.insert(out.end(), b.begin(), b.end());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(out.data(), static_cast<qint64>(out.size())) ==
               static_cast<qint64>(out.size());
}

// Menus and software centres scale the nearest size down; from 48 pixels on the 16-colour
// look would only show its steps.
constexpr std::array<int, 4> desktopIconSizes = {48, 64, 128, 256};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage icon16 = icon(16);
    const QImage icon32 = icon(32);
    // Each picture of the window at 1× and, for screens of twice the density, drawn at twice
    // the size under Qt's name for it ("@2x"); the 16-pixel icon's double is the 32-pixel one.
    bool ok = true;
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        const auto save = [&](const QImage& image, const QString& name) {
            return image.save(out.filePath(name + suffix + QStringLiteral(".png")));
        };
        ok = ok && save(banner(scale), QStringLiteral("banner")) &&
             save(buttonPicture({125, 32}, QStringLiteral("计 算"), 19, scale),
                  QStringLiteral("compute")) &&
             save(buttonPicture({133, 36}, QStringLiteral("退 出"), 24, scale),
                  QStringLiteral("exit")) &&
             save(icon(16 * scale), QStringLiteral("icon-16")) &&
             save(icon(32 * scale), QStringLiteral("icon-32"));
    }
    ok = ok && writeIco(out.filePath(QStringLiteral("steamcalc.ico")), {icon32, icon16}) &&
         std::all_of(desktopIconSizes.begin(), desktopIconSizes.end(), [&](int n) {
             const QString name = QStringLiteral("icon-%1.png").arg(n);
             return drawIcon(n, true).save(out.filePath(name));
         });
    if (!ok)
        std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return ok ? 0 : 1;
}
