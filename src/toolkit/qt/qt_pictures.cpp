#include "toolkit/qt/qt_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ruftaslot::toolkit::qt {

namespace {

constexpr double kDotsPerMetreAt96Dpi = 96.0 / 0.0254;

double densityOf(const QImage& image) {
    const double ratio = image.dotsPerMeterX() / kDotsPerMetreAt96Dpi;
    return std::max(1.0, std::round(ratio));
}

QImage readImage(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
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

const QImage& QtPicture::scaled(QSize size) const {
    if (size == m_image.size()) {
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
                .emplace(key, m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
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
    auto picture = std::make_shared<const QtPicture>(file, std::move(image));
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
    auto picture = std::make_shared<const QtPicture>(resource, std::move(image));
    m_builtIn.emplace(resource, picture);
    return picture;
}

} // namespace ruftaslot::toolkit::qt
