// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/picture.h"

#include <QImage>
#include <QSize>

#include <map>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QRectF;

namespace ruftaslot::toolkit::qt {

// A picture with its pixels. Its size in screen pixels is the image size divided
// by the image's density (a PNG of 7559 dots a metre is drawn at half its pixels).
// A picture holds each distinct row of pixels once: a reel strip repeats most of its
// rows, symbols and background alike. A picture made like another takes from it the
// rows the two have in common.
class QtPicture : public Picture {
public:
    QtPicture(std::string name, QImage image);
    // The picture `image` shows, taking from `like` the rows the two have in common
    // when they are of one size, pixel format and density.
    QtPicture(std::string name, QImage image, const QtPicture& like);

    // Its pixels, whole.
    QImage image() const;
    bool opaque() const { return !m_rows.front().hasAlphaChannel(); }
    double density() const { return m_density; }
    // The bytes of the rows it holds itself.
    qsizetype ownBytes() const;
    // How many rows of `image` a picture made like this one would take from it.
    int rowsInCommon(const QImage& image) const;

    // Draws the part `source` (in device pixels) of the picture at `size` device
    // pixels into `target`; one pixel to one device pixel when the sizes agree.
    void draw(QPainter& painter, const QRectF& target, QSize size, const QRectF& source) const;

private:
    bool alike(const QImage& image) const;
    void holdRows(const QImage& image, const QtPicture* like);
    // The picture at exactly size device pixels, kept for the next call.
    const QImage& scaled(QSize size) const;

    // Where its rows come from: its own distinct rows first, then those of the
    // picture it was made like.
    std::vector<QImage> m_rows;
    // Its rows from the top, a stretch at a time: rows that follow each other in one
    // of m_rows, or one of them repeated.
    struct Run {
        int top;
        int count;
        int from; // index into m_rows
        int row;
        bool repeated;
    };
    std::vector<Run> m_runs;
    QSize m_size;
    double m_density;
    mutable std::map<std::pair<int, int>, QImage> m_scaled;
};

// Picture files by bare name from `folder`, or from the current directory when it is
// empty (PNG content under any name), each read once; built-in pictures from the
// resources ":/pictures/NAME.png", or a plain stand-in of the right size while the
// resources are not linked in. For windows that run at a device pixel ratio above 2,
// each is read from its variant drawn at density 5 ("rfta@5x.dat",
// ":/pictures/strip-a@5x.png") where there is one; at 2 or below the variants are never
// read. Either way a picture has the same size in screen pixels.
class QtPictures : public Pictures {
public:
    explicit QtPictures(std::string folder = {}, double deviceRatio = 1)
        : m_folder(std::move(folder)), m_dense(deviceRatio > kPlainDensity) {}

    PicturePtr load(const std::string& file) override;
    PicturePtr builtIn(const std::string& resource) override;

private:
    // The density the pictures are drawn at without a suffix.
    static constexpr double kPlainDensity = 2;

    // The picture, sharing rows with one already loaded that it mostly repeats.
    std::shared_ptr<const QtPicture> make(const std::string& name, QImage image) const;

    std::string m_folder;
    bool m_dense;
    std::map<std::string, PicturePtr> m_files;
    std::map<std::string, PicturePtr> m_builtIn;
};

} // namespace ruftaslot::toolkit::qt
