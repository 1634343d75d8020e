#include "toolkit/qt/qt_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ruftaslot::toolkit::qt {

namespace {

constexpr double kDotsPerMetreAt96Dpi = 96.0 / 0.0254;

double densityOf(const QImage& image) {
    const double ratio = image.dotsPerMeterX() / kDotsPerMetreAt96Dpi;
    return std::max(1.0, std::round(ratio));
}

bool everyPixelOpaque(const QImage& image) {
    if (!image.hasAlphaChannel()) {
        return true;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (!std::all_of(row, row + argb.width(), [](QRgb p) { return qAlpha(p) == 255; })) {
            return false;
        }
    }
    return true;
}

// An opaque picture, as most are even when saved with an alpha channel, needs only
// three bytes a pixel, which Qt draws as fast as four.
QImage readImage(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    return image.convertToFormat(everyPixelOpaque(image) ? QImage::Format_RGB888
                                                         : QImage::Format_ARGB32_Premultiplied);
}

// The bytes of a row that hold pixels, without the padding at its end.
qsizetype rowBytes(const QImage& image) { return image.width() * image.depth() / 8; }

bool sameRow(const QImage& a, const QImage& b, int y) {
    return std::memcmp(a.constScanLine(y), b.constScanLine(y),
                       static_cast<std::size_t>(rowBytes(a))) == 0;
}

// Whether two pictures can share rows: both opaque, as a band drawn over shared rows
// must hide them, and alike in size, pixel format and density.
bool canShare(const QImage& a, const QImage& b) {
    return !a.hasAlphaChannel() && a.size() == b.size() && a.format() == b.format() &&
           a.dotsPerMeterX() == b.dotsPerMeterX() && a.dotsPerMeterY() == b.dotsPerMeterY();
}

int sameRows(const QImage& a, const QImage& b) {
    if (!canShare(a, b)) {
        return 0;
    }
    int same = 0;
    for (int y = 0; y < a.height(); ++y) {
        same += sameRow(a, b, y) ? 1 : 0;
    }
    return same;
}

// Drawn at twice the size, as the generated pictures are.
QImage standIn(const std::string& name, int widthPx, int heightPx) {
    QImage image(widthPx * 2, heightPx * 2, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(kDotsPerMetreAt96Dpi * 2)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(QColor(0xE8, 0xE4, 0xD8));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    painter.drawRect(image.rect().adjusted(1, 1, -1, -1));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromStdString(name));
    return image;
}

struct Size {
    int width;
    int height;
};

Size builtInSize(const std::string& name) {
    for (const auto& entry : kBuiltInPictures) {
        if (name == entry.resource) {
            return {entry.widthPx, entry.heightPx};
        }
    }
    return {32, 32};
}

} // namespace

QtPicture::QtPicture(std::string name, QImage image)
    : Picture(std::move(name), static_cast<int>(std::lround(image.width() / densityOf(image))),
              static_cast<int>(std::lround(image.height() / densityOf(image)))),
      m_image(std::move(image)), m_density(densityOf(m_image)) {}

QtPicture::QtPicture(std::string name, QImage image, const QtPicture& like)
    : QtPicture(std::move(name), std::move(image)) {
    if (!canShare(m_image, like.m_image)) {
        return;
    }
    const QImage& shared = like.m_image;
    std::vector<Band> bands;
    for (int y = 0; y < m_image.height(); ++y) {
        if (sameRow(m_image, shared, y)) {
            continue;
        }
        int end = y + 1;
        while (end < m_image.height() && !sameRow(m_image, shared, end)) {
            ++end;
        }
        bands.push_back({y, m_image.copy(0, y, m_image.width(), end - y)});
        y = end;
    }
    m_bands = std::move(bands);
    m_image = shared;
    m_shared = true;
}

QImage QtPicture::image() const {
    if (m_bands.empty()) {
        return m_image;
    }
    QImage whole = m_image.copy();
    for (const Band& band : m_bands) {
        for (int y = 0; y < band.rows.height(); ++y) {
            std::memcpy(whole.scanLine(band.top + y), band.rows.constScanLine(y),
                        static_cast<std::size_t>(rowBytes(whole)));
        }
    }
    return whole;
}

int QtPicture::rowsInCommon(const QImage& image) const { return sameRows(image, m_image); }

int QtPicture::sharedRows() const {
    int own = 0;
    for (const Band& band : m_bands) {
        own += band.rows.height();
    }
    return m_shared ? m_image.height() - own : 0;
}

void QtPicture::draw(QPainter& painter, const QRectF& target, QSize size,
                     const QRectF& source) const {
    if (m_bands.empty() || size != m_image.size()) {
        painter.drawImage(target, scaled(size), source);
        return;
    }
    // The shared rows, then this picture's own over them.
    painter.drawImage(target, m_image, source);
    const double sx = target.width() / source.width();
    const double sy = target.height() / source.height();
    for (const Band& band : m_bands) {
        const QRectF part =
            source & QRectF(source.left(), band.top, source.width(), band.rows.height());
        if (part.isEmpty()) {
            continue;
        }
        const QRectF into(target.left() + (part.left() - source.left()) * sx,
                          target.top() + (part.top() - source.top()) * sy, part.width() * sx,
                          part.height() * sy);
        painter.drawImage(into, band.rows, part.translated(0, -band.top));
    }
}

const QImage& QtPicture::scaled(QSize size) const {
    if (size == m_image.size() && m_bands.empty()) {
        return m_image;
    }
    const std::pair<int, int> key{size.width(), size.height()};
    auto found = m_scaled.find(key);
    if (found == m_scaled.end()) {
        // A few sizes at most are ever asked for; forget them all if that changes.
        if (m_scaled.size() > 8) {
            m_scaled.clear();
        }
        found =
            m_scaled
                .emplace(key, image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                .first;
    }
    return found->second;
}

PicturePtr QtPictures::load(const std::string& file) {
    if (auto found = m_files.find(file); found != m_files.end()) {
        return found->second;
    }
    const QString path =
        m_folder.empty()
            ? QString::fromStdString(file)
            : QDir(QString::fromStdString(m_folder)).filePath(QString::fromStdString(file));
    if (file.empty() || !QFileInfo(path).isFile()) {
        return nullptr;
    }
    QImage image = readImage(path);
    if (image.isNull()) {
        return nullptr;
    }
    auto picture = make(file, std::move(image));
    m_files.emplace(file, picture);
    return picture;
}

PicturePtr QtPictures::builtIn(const std::string& resource) {
    if (auto found = m_builtIn.find(resource); found != m_builtIn.end()) {
        return found->second;
    }
    QImage image =
        readImage(QStringLiteral(":/pictures/%1.png").arg(QString::fromStdString(resource)));
    if (image.isNull()) {
        const Size size = builtInSize(resource);
        image = standIn(resource, size.width, size.height);
    }
    auto picture = make(resource, std::move(image));
    m_builtIn.emplace(resource, picture);
    return picture;
}

std::shared_ptr<const QtPicture> QtPictures::make(const std::string& name, QImage image) const {
    const QtPicture* like = nullptr;
    int most = image.height() / 2;
    for (const auto* loaded : {&m_files, &m_builtIn}) {
        for (const auto& [other, picture] : *loaded) {
            const auto& candidate = static_cast<const QtPicture&>(*picture);
            const int same = candidate.rowsInCommon(image);
            if (same > most) {
                most = same;
                like = &candidate;
            }
        }
    }
    return like != nullptr ? std::make_shared<const QtPicture>(name, std::move(image), *like)
                           : std::make_shared<const QtPicture>(name, std::move(image));
}

} // namespace ruftaslot::toolkit::qt
