/*
 * Readies texts, pictures and the icon while the program starts. A picture's bytes pass from
 * loadPicture to decodePng, which checks the chunks, inflates the joined data and undoes each
 * row's filter; whatever it turns down goes to Qt's reader instead. Picture holds the 1× pixmap
 * and fills in the 2× one on demand, and programIcon draws on both. prepareApplication ties the
 * steps together and needs the application object, on which pixmaps and the program's folder
 * depend.
 */
#include "ui/startup.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "ui/fonts.h"

namespace ui {

QStringList translationFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, programFolder + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool installChineseTranslation(QTranslator& translator, const QStringList& folders) {
    // A deployment by hand ships Qt's base catalogue; Qt's deployment tool writes the
    // combined one as qt_zh_CN, which loads the base catalogue beside it.
    const QStringList names = {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qt_zh_CN")};
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            // The first catalogue that loads ends the search, even if installing it fails; within
            // a folder qtbase_zh_CN is tried before qt_zh_CN.
            if (translator.load(name, folder))
                return QCoreApplication::installTranslator(&translator);
        }
    }
    return false;
}

namespace {

quint32 bigEndian32(const uchar* bytes) {
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
}

// Picks whichever of left, above and upper left is nearest to a + b - c, with ties going in that
// order. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20.
uchar paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uchar>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

/// Undoes a row's filter in place: `line` of `stride` bytes, `above` the row before (already
/// undone; zeros for the first row), `channels` bytes a pixel. False for an unknown filter.
bool unfilter(uchar filter, uchar* line, const uchar* above, qsizetype stride, int channels) {
    // One loop per filter: the decoding is on the way to the first paint.
    switch (filter) {
        case 0:
            return true;
        case 1:
            // The first pixel's left neighbour counts as zero, so its bytes stand as they are. The
            // others add bytes restored earlier in this loop, so it must run left to right.
            for (qsizetype x = channels; x < stride; ++x)
                line[x] = static_cast<uchar>(line[x] + line[x - channels]);
            return true;
        case 2:
            for (qsizetype x = 0; x < stride; ++x)
                line[x] = static_cast<uchar>(line[x] + above[x]);
            return true;
        case 3:
            for (qsizetype x = 0; x < channels; ++x)
                line[x] = static_cast<uchar>(line[x] + above[x] / 2);
            // The average is taken in int, then the cast wraps the sum to a byte: 250 with
            // neighbours 20 and 10 gives 265, stored as 9.
            for (qsizetype x = channels; x < stride; ++x)
                line[x] = static_cast<uchar>(line[x] + (line[x - channels] + above[x]) / 2);
            return true;
        case 4:
            // With left and upper left at zero, paeth would return the byte above, so that is
            // added directly.
            for (qsizetype x = 0; x < channels; ++x)
                line[x] = static_cast<uchar>(line[x] + above[x]);
            for (qsizetype x = channels; x < stride; ++x)
                line[x] = static_cast<uchar>(
                    line[x] + paeth(line[x - channels], above[x], above[x - channels]));
            return true;
        default:
            return false;
    }
}

/// The PNGs of the program's resources: 8-bit RGB or RGBA, not interlaced. Anything else
/// gives a null image.
QImage decodePng(QByteArrayView data) {
    static constexpr uchar signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* bytes = reinterpret_cast<const uchar*>(data.data());
    if (data.size() < 8 || !std::equal(std::begin(signature), std::end(signature), bytes))
        return {};
    quint32 width = 0, height = 0;
    int channels = 0;
    // qUncompress wants the inflated size in front of the zlib stream.
    QByteArray stream(4, '\0');
    // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte checksum, hence the 12; the
    // loop condition keeps the subtraction in the length check from going negative.
    for (qsizetype at = 8; at + 12 <= data.size();) {
        const quint32 length = bigEndian32(bytes + at);
        if (length > quint32(data.size() - at - 12))
            return {};
        const QByteArrayView type(data.data() + at + 4, 4);
        const uchar* body = bytes + at + 8;
        if (type == "IHDR") {
            if (length < 13 || body[8] != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return {};
            width = bigEndian32(body);
            height = bigEndian32(body + 4);
            channels = body[9] == 2 ? 3 : body[9] == 6 ? 4 : 0;
            if (channels == 0 || width == 0 || height == 0 || width > 4096 || height > 4096)
                return {};
        } else if (type == "IDAT") {
            stream.append(reinterpret_cast<const char*>(body), length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (channels == 0)
        return {};
    // Each row has one filter byte before its pixels: 125 x 32 in RGB gives (375 + 1) * 32 = 12032
    // bytes, written big-endian as 0, 0, 47, 0. The 4096 limit keeps the size well inside 32 bits.
    const qsizetype stride = qsizetype(width) * channels;
    const qsizetype size = (stride + 1) * height;
    for (int i = 0; i < 4; ++i)
        stream[i] = static_cast<char>(size >> (24 - 8 * i));
    QByteArray rows = qUncompress(stream);
    // Damaged data comes back empty or with another size; the exact match keeps the row loop
    // inside the buffer.
    if (rows.size() != size)
        return {};

    QImage image(int(width), int(height),
                 channels == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QByteArray zeros(stride, '\0');
    const auto* above = reinterpret_cast<const uchar*>(zeros.data());
    auto* row = reinterpret_cast<uchar*>(rows.data());
    for (quint32 y = 0; y < height; ++y, row += stride + 1) {
        uchar* line = row + 1;
        if (!unfilter(row[0], line, above, stride, channels))
            return {};
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        if (channels == 4) {
            for (quint32 x = 0; x < width; ++x, line += 4)
                pixels[x] = qRgba(line[0], line[1], line[2], line[3]);
        } else {
            for (quint32 x = 0; x < width; ++x, line += 3)
                pixels[x] = qRgb(line[0], line[1], line[2]);
        }
        // The pixel loops have moved line past the row, so its start is taken from row again.
        above = row + 1;
    }
    return image;
}

}  // namespace

QPixmap loadPicture(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QImage image = decodePng(file.readAll());
        if (!image.isNull())
            return QPixmap::fromImage(image);
    }
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QString doubledPath(const QString& path) {
    QString doubled = path;
    return doubled.insert(doubled.lastIndexOf(u'.'), QStringLiteral("@2x"));
}

Picture::Picture(const QString& path) : path_(path), normal_(loadPicture(path)) {}

const QPixmap& Picture::at(qreal devicePixelRatio) const {
    if (devicePixelRatio <= 1)
        return normal_;
    // A null pixmap doubles as the mark for not yet read, so a failed load is tried again at the
    // next call.
    if (doubled_.isNull()) {
        doubled_ = loadPicture(doubledPath(path_));
        doubled_.setDevicePixelRatio(2);
    }
    return doubled_;
}

QIcon programIcon() {
    QIcon icon;
    for (const QString& path :
         {QStringLiteral(":/pictures/icon-16.png"), QStringLiteral(":/pictures/icon-32.png")}) {
        const Picture picture(path);
        icon.addPixmap(picture.at(1));
        // The icon picks among the pixmaps of the ratio it is asked for.
        if (qApp->devicePixelRatio() > 1)
            icon.addPixmap(picture.at(qApp->devicePixelRatio()));
    }
    return icon;
}

// Installing takes no ownership, so translator must live as long as its texts are needed. The
// result is dropped because the program can run without a catalogue.
void prepareApplication(QApplication& app, QTranslator& translator) {
    installFontSubstitutes();
    installChineseTranslation(translator, translationFolders());
    app.setWindowIcon(programIcon());
}

}  // namespace ui
