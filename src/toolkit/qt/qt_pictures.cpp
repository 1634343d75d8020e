// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace ruftaslot::toolkit::qt {

namespace {

// About 3779.5 dots per metre, which is 96 dots per inch.
constexpr double kDotsPerMetreAt96Dpi = 96.0 / 0.0254;

// Only the horizontal resolution is used. Example: an image saved at 192 DPI has about 7559 dots
// per metre, a ratio of 2.0, and so density 2. Images with no or low resolution get 1.
double densityOf(const QImage& image) {
    const double ratio = image.dotsPerMeterX() / kDotsPerMetreAt96Dpi;
    return std::max(1.0, std::round(ratio));
}

// An image without an alpha channel is opaque without being scanned. Otherwise it is converted so
// each pixel is a QRgb, and the scan stops at the first row with any alpha below 255.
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

// Most pictures are opaque even when saved with an alpha channel: held without it,
// they are copied to the screen rather than blended, and cover what lies behind them.
QImage readImage(const QString& path) {
    // The content, not the file's extension, decides the format, and the pixels are kept in their
    // stored orientation. A failed read is passed on as a null image.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    return image.convertToFormat(everyPixelOpaque(image) ? QImage::Format_RGB32
                                                         : QImage::Format_ARGB32_Premultiplied);
}

// The bytes of a row that hold pixels, without the padding at its end.
qsizetype rowBytes(const QImage& image) { return image.width() * image.depth() / 8; }

// The view points into the image's own buffer, so it, and any RowIndex key made from it, is only
// usable while that image lives unchanged.
std::string_view rowOf(const QImage& image, int y) {
    return {reinterpret_cast<const char*>(image.constScanLine(y)),
            static_cast<std::size_t>(rowBytes(image))};
}

// Where each distinct row of some images lies: image and row.
using RowIndex = std::unordered_map<std::string_view, std::pair<int, int>>;

// emplace keeps the first place a row is seen, so a row found in several images maps to the one
// indexed first.
void indexRows(RowIndex& index, const QImage& image, int imageIndex) {
    for (int y = 0; y < image.height(); ++y) {
        index.emplace(rowOf(image, y), std::make_pair(imageIndex, y));
    }
}

// Qt's name for the picture at `path` drawn at density 5: "rfta@5x.dat".
QString denseVariant(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1) {
        dot = path.size();
    }
    return path.left(dot) + QStringLiteral("@5x") + path.mid(dot);
}

// The picture at `path`, from its dense variant first when asked and there is one.
QImage readImage(const QString& path, bool dense) {
    // A missing or unreadable dense variant falls back to the picture at `path`.
    if (dense) {
        const QString variant = denseVariant(path);
        // A file only, as for the picture itself: a pipe would be waited on.
        if (QFileInfo(variant).isFile()) {
            QImage image = readImage(variant);
            if (!image.isNull()) {
                return image;
            }
        }
    }
    return readImage(path);
}

// Drawn at twice the size, as the generated pictures are.
QImage standIn(const std::string& name, int widthPx, int heightPx) {
    // The pixels are twice the size at twice 96 DPI, so densityOf gives 2 and the picture's size
    // is widthPx by heightPx. It is filled, framed and labelled with the name.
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

// The resource is looked up in kBuiltInPictures one entry at a time. A name not listed gets 32 by
// 32.
Size builtInSize(const std::string& name) {
    for (const auto& entry : kBuiltInPictures) {
        if (name == entry.resource) {
            return {entry.widthPx, entry.heightPx};
        }
    }
    return {32, 32};
}

} // namespace

// The picture's size is the pixel size divided by the density, rounded. Example: 200×100 pixels at
// density 2 give 100×50. m_size keeps the pixel size.
QtPicture::QtPicture(std::string name, QImage image)
    : Picture(std::move(name), static_cast<int>(std::lround(image.width() / densityOf(image))),
              static_cast<int>(std::lround(image.height() / densityOf(image)))),
      m_size(image.size()), m_density(densityOf(image)) {
    holdRows(image, nullptr);
}

// `like` is only used when it is alike in size, format and density; otherwise the picture holds
// all its rows itself.
QtPicture::QtPicture(std::string name, QImage image, const QtPicture& like)
    : Picture(std::move(name), static_cast<int>(std::lround(image.width() / densityOf(image))),
              static_cast<int>(std::lround(image.height() / densityOf(image)))),
      m_size(image.size()), m_density(densityOf(image)) {
    holdRows(image, like.alike(image) ? &like : nullptr);
}

// m_rows[0] always holds this picture's own distinct rows. The rows of `like` are appended after
// it, so like->m_rows[i] becomes m_rows[1 + i], which is why they are indexed from 1. source[y]
// records the image and row that row y is taken from.
void QtPicture::holdRows(const QImage& image, const QtPicture* like) {
    // Where each row comes from: another picture's rows first, then its own.
    RowIndex theirs;
    const int firstTheirs = 1;
    if (like != nullptr) {
        for (std::size_t i = 0; i < like->m_rows.size(); ++i) {
            indexRows(theirs, like->m_rows[i], firstTheirs + static_cast<int>(i));
        }
    }
    RowIndex own;
    std::vector<int> ownRows;
    std::vector<std::pair<int, int>> source(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const std::string_view row = rowOf(image, y);
        if (auto found = theirs.find(row); found != theirs.end()) {
            source[static_cast<std::size_t>(y)] = found->second;
            continue;
        }
        auto [found, added] = own.emplace(row, std::make_pair(0, static_cast<int>(ownRows.size())));
        if (added) {
            ownRows.push_back(y);
        }
        source[static_cast<std::size_t>(y)] = found->second;
    }
    // When every row is new and distinct, the image is kept whole without a copy. Otherwise only
    // the distinct rows are copied. The copy is at least one row tall, since m_rows.front() is
    // read for its format and density even when every row comes from `like`.
    if (static_cast<int>(ownRows.size()) == image.height()) {
        m_rows.push_back(image);
    } else {
        QImage kept(image.width(), std::max<int>(1, static_cast<int>(ownRows.size())),
                    image.format());
        kept.setDotsPerMeterX(image.dotsPerMeterX());
        kept.setDotsPerMeterY(image.dotsPerMeterY());
        for (std::size_t i = 0; i < ownRows.size(); ++i) {
            std::memcpy(kept.scanLine(static_cast<int>(i)), image.constScanLine(ownRows[i]),
                        static_cast<std::size_t>(rowBytes(image)));
        }
        m_rows.push_back(std::move(kept));
    }
    // QImage copies share their pixel data, so appending the rows of `like` does not duplicate its
    // pixels.
    if (like != nullptr) {
        m_rows.insert(m_rows.end(), like->m_rows.begin(), like->m_rows.end());
    }
    // The rows as runs: one row repeated, or rows that follow each other where they come from.
    for (int y = 0; y < image.height();) {
        const auto [from, row] = source[static_cast<std::size_t>(y)];
        int end = y + 1;
        const auto at = [&source](int i) { return source[static_cast<std::size_t>(i)]; };
        const bool repeated = end < image.height() && at(end) == at(y);
        if (repeated) {
            while (end < image.height() && at(end) == at(y)) {
                ++end;
            }
        } else {
            while (end < image.height() && at(end) == std::make_pair(from, row + (end - y)) &&
                   !(end + 1 < image.height() && at(end + 1) == at(end))) {
                ++end;
            }
        }
        m_runs.push_back({y, end - y, from, row, repeated});
        y = end;
    }
}

QImage QtPicture::image() const {
    // One non-repeated run from image 0 means the whole image was kept as it was, so it is
    // returned shared. Otherwise the full image is rebuilt row by row from the runs.
    if (m_runs.size() == 1 && !m_runs.front().repeated && m_runs.front().from == 0) {
        return m_rows.front();
    }
    QImage whole(m_size, m_rows.front().format());
    whole.setDotsPerMeterX(m_rows.front().dotsPerMeterX());
    whole.setDotsPerMeterY(m_rows.front().dotsPerMeterY());
    for (const Run& run : m_runs) {
        const QImage& from = m_rows[static_cast<std::size_t>(run.from)];
        for (int i = 0; i < run.count; ++i) {
            std::memcpy(whole.scanLine(run.top + i),
                        from.constScanLine(run.repeated ? run.row : run.row + i),
                        static_cast<std::size_t>(rowBytes(whole)));
        }
    }
    return whole;
}

// Whether a picture can take rows from another: alike in size, pixel format and density.
bool QtPicture::alike(const QImage& image) const {
    // The front image holds the picture's own rows in its format and density, so it stands for the
    // whole picture.
    const QImage& rows = m_rows.front();
    return image.size() == m_size && image.format() == rows.format() &&
           image.dotsPerMeterX() == rows.dotsPerMeterX() &&
           image.dotsPerMeterY() == rows.dotsPerMeterY();
}

// Only the bytes of the own rows are counted, not those of rows shared from another picture.
qsizetype QtPicture::ownBytes() const { return m_rows.front().sizeInBytes(); }

// This counts the rows of `image` whose bytes match any row held, shared ones included. Repeated
// rows count each time. It gives 0 for an image that is not alike.
int QtPicture::rowsInCommon(const QImage& image) const {
    if (!alike(image)) {
        return 0;
    }
    RowIndex index;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        indexRows(index, m_rows[i], static_cast<int>(i));
    }
    int common = 0;
    for (int y = 0; y < image.height(); ++y) {
        common += index.count(rowOf(image, y)) != 0 ? 1 : 0;
    }
    return common;
}

void QtPicture::draw(QPainter& painter, const QRectF& target, QSize size,
                     const QRectF& source) const {
    // Drawn at any other pixel size, the picture comes from the cached full image scaled to
    // `size`.
    if (size != m_size) {
        painter.drawImage(target, scaled(size), source);
        return;
    }
    // Each run is cut to the source rows and placed at sy target pixels per source row. Example: a
    // repeated run at top 10, count 20, with source rows 0 to 100 into a target 100 high, draws
    // its one row stretched over target rows 10 to 30.
    const double sy = target.height() / source.height();
    // Rows meet device pixels one to one, and a repeated row is copied down its run:
    // nothing to smooth, and smoothing would reach into the rows around it.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Run& run : m_runs) {
        const double top = std::max<double>(run.top, source.top());
        const double bottom = std::min<double>(run.top + run.count, source.bottom());
        if (bottom <= top) {
            continue;
        }
        const QRectF into(target.left(), target.top() + (top - source.top()) * sy, target.width(),
                          (bottom - top) * sy);
        const QRectF from = run.repeated ? QRectF(source.left(), run.row, source.width(), 1)
                                         : QRectF(source.left(), run.row + (top - run.top),
                                                  source.width(), bottom - top);
        painter.drawImage(into, m_rows[static_cast<std::size_t>(run.from)], from);
    }
    painter.restore();
}

// The cache lives in a const method, keyed by pixel size. It is emptied once more than 8 sizes are
// held, and the returned reference stays valid until then.
const QImage& QtPicture::scaled(QSize size) const {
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

// A file is found under m_folder unless that is empty. Empty names and paths that are not regular
// files give nullptr. Failures are not cached, so a later load tries the file again.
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
    QImage image = readImage(path, m_dense);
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
    QImage image = readImage(
        QStringLiteral(":/pictures/%1.png").arg(QString::fromStdString(resource)), m_dense);
    if (image.isNull()) {
        const Size size = builtInSize(resource);
        image = standIn(resource, size.width, size.height);
    }
    auto picture = make(resource, std::move(image));
    m_builtIn.emplace(resource, picture);
    return picture;
}

// The loaded picture sharing the most rows is chosen, but it must share more than half of the new
// image's rows. Example: a 100-row image needs 51 or more. Files are searched before built-ins,
// and on a tie the one found first stays.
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
