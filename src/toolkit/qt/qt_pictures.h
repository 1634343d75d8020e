#pragma once

#include "toolkit/picture.h"

#include <QImage>
#include <QSize>

#include <map>
#include <string>
#include <utility>

namespace ruftaslot::toolkit::qt {

// A picture with its pixels. Its size in screen pixels is the image size divided
// by the image's density (a PNG of 7559 dots a metre is drawn at half its pixels).
class QtPicture : public Picture {
public:
    QtPicture(std::string name, QImage image);

    const QImage& image() const { return m_image; }
    double density() const { return m_density; }
    // The picture at exactly size device pixels, kept for the next call.
    const QImage& scaled(QSize size) const;

private:
    QImage m_image;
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
    std::string m_folder;
    std::map<std::string, PicturePtr> m_files;
    std::map<std::string, PicturePtr> m_builtIn;
};

} // namespace ruftaslot::toolkit::qt
