#pragma once

#include "toolkit/picture.h"

#include <QImage>
#include <QSize>

class QPainter;
class QRectF;

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ruftaslot::toolkit::qt {

// A picture with its pixels. Its size in screen pixels is the image size divided
// by the image's density (a PNG of 7559 dots a metre is drawn at half its pixels).
// An opaque picture holds three bytes a pixel. A picture made like another holds
// only the rows in which the two differ, and shares the other's for the rest.
class QtPicture : public Picture {
public:
    QtPicture(std::string name, QImage image);
    // The picture `image` shows, sharing with `like` the rows the two have in common;
    // it keeps all its own rows when they do not have the same size and pixel format.
    QtPicture(std::string name, QImage image, const QtPicture& like);

    // Its pixels, whole.
    QImage image() const;
    bool opaque() const { return !m_image.hasAlphaChannel(); }
    double density() const { return m_density; }
    // How many rows it shares with another picture.
    int sharedRows() const;
    // How many rows of `image` it could share with a picture made like it.
    int rowsInCommon(const QImage& image) const;

    // Draws the part `source` (in device pixels) of the picture at `size` device
    // pixels into `target`; one pixel to one device pixel when the sizes agree.
    void draw(QPainter& painter, const QRectF& target, QSize size, const QRectF& source) const;

private:
    // The picture at exactly size device pixels, kept for the next call.
    const QImage& scaled(QSize size) const;

    // Its own pixels, or the other picture's where the rows are shared.
    QImage m_image;
    // Where it differs from the picture whose pixels it shares: its own rows.
    struct Band {
        int top;
        QImage rows;
    };
    std::vector<Band> m_bands;
    bool m_shared = false;
    double m_density;
    mutable std::map<std::pair<int, int>, QImage> m_scaled;
};

// Picture files by bare name from `folder`, or from the current directory when it is
// empty (PNG content under any name), each read once; built-in pictures from the
// resources ":/pictures/NAME.png", or a plain stand-in of the right size while the
// resources are not linked in.
class QtPictures : public Pictures {
public:
    explicit QtPictures(std::string folder = {}) : m_folder(std::move(folder)) {}

    PicturePtr load(const std::string& file) override;
    PicturePtr builtIn(const std::string& resource) override;

private:
    // The picture, sharing rows with one already loaded that it mostly repeats.
    std::shared_ptr<const QtPicture> make(const std::string& name, QImage image) const;

    std::string m_folder;
    std::map<std::string, PicturePtr> m_files;
    std::map<std::string, PicturePtr> m_builtIn;
};

} // namespace ruftaslot::toolkit::qt
