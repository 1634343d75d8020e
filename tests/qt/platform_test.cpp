// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/qt/qt_timers.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace ruftaslot::toolkit::qt {
namespace {

using wagering::Answer;
using wagering::Buttons;

// Pictures are read by their contents, whatever the extension: the PNGs here carry the name .dat,
// and a text file under that name is refused.
TEST(QtPictures, ReadsPngUnderAnyNameAtItsDensityAndCachesIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    // 7559 dots per metre is twice 96 dots per inch (96 / 0.0254 is about 3779.5 per metre), so
    // this file is at density 2 and its 60 x 40 pixels stand for 30 x 20 screen pixels.
    image.setDotsPerMeterX(7559);
    image.setDotsPerMeterY(7559);
    ASSERT_TRUE(image.save(folder.filePath("arrow1.dat"), "PNG"));
    // 3780 dots per metre is about 96 dots per inch, density 1, so the same pixels give a picture
    // of 60 x 40.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    ASSERT_TRUE(image.save(folder.filePath("flat.dat"), "PNG"));
    QFile text(folder.filePath("payout.dat"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // The default QtPictures reads names relative to the current directory, so the test moves into
    // the folder first.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    QtPictures pictures;
    const PicturePtr arrow = pictures.load("arrow1.dat");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->widthPx(), 30);
    EXPECT_EQ(arrow->heightPx(), 20);
    // A second load of the same name returns the same pointer, not a new picture.
    EXPECT_EQ(pictures.load("arrow1.dat"), arrow);
    const PicturePtr flat = pictures.load("flat.dat");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->widthPx(), 60);
    EXPECT_EQ(pictures.load("payout.dat"), nullptr);
    EXPECT_EQ(pictures.load("missing.dat"), nullptr);
    // A missing file and an empty name both give null rather than failing.
    EXPECT_EQ(pictures.load(""), nullptr);
}

TEST(QtPictures, AFolderGivenIsReadInsteadOfTheCurrentDirectory) {
    QTemporaryDir assets;
    QTemporaryDir current;
    ASSERT_TRUE(assets.isValid() && current.isValid());
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(assets.filePath("rfta.dat"), "PNG"));
    // A file of the second name exists only in the current directory, and at 4 x 4 it would be
    // told apart even if it were found.
    ASSERT_TRUE(image.scaled(4, 4).save(current.filePath("rftb.dat"), "PNG"));
    ASSERT_TRUE(QDir::setCurrent(current.path()));

    QtPictures pictures(assets.path().toStdString());
    const PicturePtr cabinet = pictures.load("rfta.dat");
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(cabinet->widthPx(), 8);
    // Given a folder, the current directory is not searched: the file only found there gives null.
    EXPECT_EQ(pictures.load("rftb.dat"), nullptr);
}

// A picture with a gradient in every row, at double density.
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    // Red rises by 4 along a row, so 64 columns stay within 0 to 252; green is 3y mod 256, which
    // differs for every y below 256, so all 200 rows of the gradient are distinct.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgba(x * 4, (y * 3) % 256, (x + y) % 256, 255));
        }
    }
    image.setDotsPerMeterX(7559);
    image.setDotsPerMeterY(7559);
    return image;
}

// Opaque pictures saved with an alpha channel are held without it; a picture holds each
// of its distinct rows once, and one that repeats most rows of a picture loaded before
// holds only the rows where it differs. Each draws every pixel as the picture it was
// read from.
TEST(QtPictures, PicturesHoldEachRowOnceAndKeepEveryPixel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Its last 50 rows repeat the 50 before them.
    QImage a = gradient(64, 200);
    // Rows 150 to 199 are copied from rows 100 to 149, leaving 150 distinct rows of 64 four-byte
    // pixels: the 38400 bytes a is expected to hold.
    for (int y = 150; y < 200; ++y) {
        std::memcpy(a.scanLine(y), a.constScanLine(y - 50), 64 * 4);
    }
    QImage b = a;
    // Each listed row gets one white pixel at column y mod 64 (row 120 at column 56), so b differs
    // from a in exactly 12 rows.
    for (int y : {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 120, 121}) {
        b.setPixel(y % 64, y, qRgba(255, 255, 255, 255));
    }
    // Rows repeated one after another and further down, with transparency.
    QImage c = gradient(64, 200);
    for (int y = 0; y < 200; ++y) {
        // Rows 0 to 39 all copy row 7 of a, rows 40 to 119 copy their own row, and rows 120 to 199
        // copy rows 40 to 119 again; row 150, for example, is row 70 of a.
        const int from = y < 40 ? 7 : y < 120 ? y : y - 80;
        std::memcpy(c.scanLine(y), a.constScanLine(from), 64 * 4);
    }
    // The half-transparent pixel takes c's opaque mark away and makes row 70 differ from row 150,
    // which copied it.
    c.setPixel(3, 70, qRgba(10, 20, 30, 128));
    ASSERT_TRUE(a.save(folder.filePath("a.dat"), "PNG"));
    ASSERT_TRUE(b.save(folder.filePath("b.dat"), "PNG"));
    ASSERT_TRUE(c.save(folder.filePath("c.dat"), "PNG"));

    QtPictures pictures(folder.path().toStdString());
    // The static casts to QtPicture give access to opaque(), ownBytes() and image().
    const auto& pa = static_cast<const QtPicture&>(*pictures.load("a.dat"));
    const auto& pb = static_cast<const QtPicture&>(*pictures.load("b.dat"));
    const auto& pc = static_cast<const QtPicture&>(*pictures.load("c.dat"));
    EXPECT_TRUE(pa.opaque());
    EXPECT_FALSE(pc.opaque());
    // Both sides are converted to premultiplied ARGB32 before comparing, so a picture held without
    // its alpha channel still matches the saved image pixel for pixel.
    const auto argb = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    EXPECT_EQ(argb(pa.image()), argb(a));
    EXPECT_EQ(argb(pb.image()), argb(b));
    EXPECT_EQ(argb(pc.image()), argb(c));
    EXPECT_EQ(pa.ownBytes(), 150 * 64 * 4);
    EXPECT_EQ(pb.ownBytes(), 12 * 64 * 4) << "the rows where it differs from a";
    EXPECT_EQ(pc.ownBytes(), 82 * 64 * 4) << "row 7, rows 40 to 119, and row 70 as it was";
    // Loaded again, b comes from the cache as the same object.
    EXPECT_EQ(pictures.load("b.dat").get(), &pb);

    // Drawn on a double-density device, at its size and scaled, through the edges of its
    // runs of rows, each shows what the image it was read from shows.
    const struct {
        // The size the picture is drawn at: 64 x 200 is its own size, 32 x 100 half of it.
        QSize size;
        // The source in device pixels: one case stays inside a run, {8,52,20,4} is a patch among
        // b's changed rows, {0,56,64,70} reaches b's rows 120 and 121, and {0,119,64,81} crosses
        // c's seam at row 120 to the end.
        QRectF source;
    } kCases[] = {
        {{64, 200}, {0, 0, 64, 200}}, {{64, 200}, {0, 30, 64, 30}},  {{64, 200}, {8, 52, 20, 4}},
        {{64, 200}, {0, 56, 64, 70}}, {{64, 200}, {0, 119, 64, 81}}, {{32, 100}, {0, 20, 32, 60}},
    };
    for (const auto& row : kCases) {
        const auto drawn = [&row](const auto& draw) {
            // 128 x 400 device pixels at ratio 2 is 64 x 200 logical, so halving the source gives
            // the matching logical target.
            QImage canvas(128, 400, QImage::Format_RGB32);
            canvas.setDevicePixelRatio(2);
            canvas.fill(Qt::black);
            QPainter painter(&canvas);
            draw(painter, QRectF(row.source.topLeft() / 2, row.source.size() / 2));
            painter.end();
            return canvas;
        };
        // Only b and c are drawn, the two whose rows are shared with a picture loaded before or
        // repeated within themselves.
        for (const auto& [picture, image] : {std::pair{&pb, b}, std::pair{&pc, c}}) {
            // The image as read, drawn whole by the painter.
            const QImage read = image.convertToFormat(picture->image().format());
            // At another size the reference is the image smooth-scaled to it, the quality the
            // picture's own drawing is held to.
            const QImage sized =
                row.size == read.size()
                    ? read
                    : read.scaled(row.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Whole canvases are compared, so a row drawn out of place anywhere fails the case.
            EXPECT_EQ(
                drawn([&](QPainter& p, QRectF target) {
                    picture->draw(p, target, row.size, row.source);
                }),
                drawn([&](QPainter& p, QRectF target) { p.drawImage(target, sized, row.source); }))
                << picture->name() << " at " << row.size.width() << "x" << row.size.height()
                << " from " << row.source.y();
        }
    }
}

// A picture at `density` in one colour, of 30 x 20 screen pixels.
QImage plainPicture(int density, QColor colour) {
    QImage image(30 * density, 20 * density, QImage::Format_RGB32);
    image.fill(colour);
    // Density 2 gives lround(2 x 96 / 0.0254) = 7559 dots per metre and density 5 gives 18898;
    // either way the picture stands for 30 x 20 screen pixels.
    image.setDotsPerMeterX(static_cast<int>(std::lround(density * 96 / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    return image;
}

// Above a device pixel ratio of 2 the variant drawn at density 5 is read where there is
// one, the picture itself otherwise; each keeps its size in screen pixels and is drawn
// filling it. The pictures built in have variants.
TEST(QtPictures, AboveRatioTwoTheDenseVariantIsReadWhereThereIsOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // rfta has a red plain picture and a blue variant, arrow1 has no variant, and payout exists
    // only as a variant.
    ASSERT_TRUE(plainPicture(2, Qt::red).save(folder.filePath("rfta.dat"), "PNG"));
    ASSERT_TRUE(plainPicture(5, Qt::blue).save(folder.filePath("rfta@5x.dat"), "PNG"));
    ASSERT_TRUE(plainPicture(2, Qt::green).save(folder.filePath("arrow1.dat"), "PNG"));
    ASSERT_TRUE(plainPicture(5, Qt::blue).save(folder.filePath("payout@5x.dat"), "PNG"));

    const struct {
        double ratio;
        QColor cabinet;
        double density;
    } kCases[] = {
        {1, Qt::red, 2}, {2, Qt::red, 2}, {3, Qt::blue, 5}, {4, Qt::blue, 5}, {4.5, Qt::blue, 5},
    };
    for (const auto& row : kCases) {
        const std::string at = "at ratio " + std::to_string(row.ratio);
        // Each ratio gets a new QtPictures, so no picture cached at one ratio is reused at
        // another.
        QtPictures pictures(folder.path().toStdString(), row.ratio);
        const struct {
            const char* file;
            QColor colour;
            double density;
        } kFiles[] = {{"rfta.dat", row.cabinet, row.density}, {"arrow1.dat", Qt::green, 2}};
        for (const auto& file : kFiles) {
            const auto picture =
                std::dynamic_pointer_cast<const QtPicture>(pictures.load(file.file));
            ASSERT_NE(picture, nullptr) << file.file << " " << at;
            EXPECT_EQ(picture->widthPx(), 30) << file.file << " " << at;
            EXPECT_EQ(picture->heightPx(), 20) << file.file << " " << at;
            // The size stays 30 x 20 whichever file was read; only the density tells which one it
            // was.
            EXPECT_EQ(picture->density(), file.density) << file.file << " " << at;
            // Drawn as a window draws it, on a device of the ratio.
            const QSize device(static_cast<int>(std::lround(30 * row.ratio)),
                               static_cast<int>(std::lround(20 * row.ratio)));
            QImage canvas(device, QImage::Format_RGB32);
            canvas.setDevicePixelRatio(row.ratio);
            canvas.fill(Qt::black);
            QPainter painter(&canvas);
            // The target is in logical units and the source covers every device pixel of the
            // canvas.
            picture->draw(painter, QRectF(0, 0, 30, 20), device, QRectF(QPointF(0, 0), device));
            painter.end();
            // Both the top-left and the bottom-right device pixel must show the picture's colour,
            // so it fills the canvas rather than a corner of it.
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(device.width() - 1, device.height() - 1)}) {
                EXPECT_EQ(canvas.pixelColor(corner), file.colour)
                    << file.file << " " << at << " at " << corner.x() << "," << corner.y();
            }
        }
        // A variant alone is no picture.
        EXPECT_EQ(pictures.load("payout.dat"), nullptr) << at;

        // The built-in strip follows the same rule, density 2 up to ratio 2 and 5 above, at 78 x
        // 3174 screen pixels either way.
        const auto strip = std::dynamic_pointer_cast<const QtPicture>(pictures.builtIn("strip-a"));
        ASSERT_NE(strip, nullptr) << at;
        EXPECT_EQ(strip->density(), row.density) << at;
        EXPECT_EQ(strip->widthPx(), 78) << at;
        EXPECT_EQ(strip->heightPx(), 3174) << at;
    }
}

TEST(QtPictures, BuiltInPicturesHaveTheirSize) {
    QtPictures pictures;
    // Every entry of kBuiltInPictures must load and match the width and height listed with it.
    for (const auto& entry : kBuiltInPictures) {
        const PicturePtr picture = pictures.builtIn(entry.resource);
        ASSERT_NE(picture, nullptr) << entry.resource;
        EXPECT_EQ(picture->widthPx(), entry.widthPx) << entry.resource;
        EXPECT_EQ(picture->heightPx(), entry.heightPx) << entry.resource;
    }
}

// Answers the next modal dialog once it is up, after checking it.
template <class Check> void answerNextDialog(Check check) {
    // A zero-delay singleShot queues the check for the next turn of the event loop, which comes
    // inside the modal dialog's own loop once the dialog call blocks; the call returns only after
    // the check presses or closes something.
    QTimer::singleShot(0, [check] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        check(dialog);
    });
}

TEST(QtDialogs, MessageBoxesHaveNoIconAndReturnTheButtonPressed) {
    QWidget parent;
    // The function given to QtDialogs supplies the parent each dialog is shown over.
    QtDialogs dialogs([&parent] { return &parent; });
    answerNextDialog([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        // Window-modal: the box blocks its parent window, not every window of the application.
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->parentWidget(), dialog->parentWidget());
        EXPECT_NE(box->parentWidget(), nullptr);
        EXPECT_EQ(box->windowTitle(), "Remove Player");
        EXPECT_EQ(box->text(), "Line one\nLine two");
        box->button(QMessageBox::No)->click();
    });
    // The CRLF line ends in the message become plain newlines in the box.
    EXPECT_EQ(dialogs.message("Line one\r\nLine two", "Remove Player", Buttons::YesNo), Answer::No);
    answerNextDialog([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        // A box asked for with Ok alone has no Yes button.
        EXPECT_EQ(box->button(QMessageBox::Yes), nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(dialogs.message("You did not select a player", "Error", Buttons::Ok), Answer::Ok);
    // Enter presses the default: Yes for YesNo, No for YesNoDefaultNo.
    for (const Buttons buttons : {Buttons::YesNo, Buttons::YesNoDefaultNo}) {
        answerNextDialog([](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.message("Sure?", "Remove Player", buttons),
                  buttons == Buttons::YesNo ? Answer::Yes : Answer::No)
            << "Enter presses the default button";
    }
}

// The box shows its text whole; a screen reader is read it without its rules, and
// the box to type in is named by its prompt.
TEST(QtDialogs, AScreenReaderHearsTheTextWithoutItsRules) {
    QWidget parent;
    QtDialogs dialogs([&parent] { return &parent; });
    answerNextDialog([](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        // On screen the text keeps its rule lines of underscores and dashes, with each CRLF turned
        // into a newline.
        EXPECT_EQ(box->text(), "Your BankRupt\n_____________\n Your Bank \n--------\n");
        // qt_msgbox_label is the object name of the label QMessageBox shows its text in.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // Lines made only of underscores or dashes are dropped from what a screen reader hears;
        // the two lines of words keep their spaces.
        EXPECT_EQ(label->accessibleName(), "Your BankRupt\n Your Bank \n");
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.message("Your BankRupt\r\n_____________\r\n Your Bank \r\n--------\r\n", "BankRupt",
                    Buttons::Ok);
    answerNextDialog([](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->accessibleName(), "Please enter your name");
        // Cancelled, since only the edit box's name matters here.
        qobject_cast<QInputDialog*>(dialog)->reject();
    });
    // The result is not needed; the check above is the test.
    dialogs.input("Please enter your name", "New player", "");
}

TEST(QtDialogs, InputBoxReturnsTheTextOrNothingWhenCancelled) {
    QWidget parent;
    QtDialogs dialogs([&parent] { return &parent; });
    answerNextDialog([](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->labelText(), "Please enter your name");
        // Text typed and accepted comes back as the result.
        input->setTextValue("Ann");
        input->accept();
    });
    EXPECT_EQ(dialogs.input("Please enter your name", "New player", ""), "Ann");
    answerNextDialog([](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr);
        // The third argument is the text already in the box, yet cancelling gives an empty string
        // rather than it.
        EXPECT_EQ(input->textValue(), "10");
        input->reject();
    });
    EXPECT_EQ(dialogs.input("How much?", "Loan", "10"), "");
}

TEST(QtTimers, TimersTickOnTheEventLoopUntilStopped) {
    QtTimerHost host;
    Timer timer(host);
    // The timer ticks only while an event loop runs; this loop is quit from the third tick.
    QEventLoop loop;
    int ticks = 0;
    timer.onTick = [&] {
        if (++ticks == 3) {
            // An interval of zero stops the timer, as running() shows afterwards.
            timer.setInterval(0);
            loop.quit();
        }
    };
    // A nonzero interval starts the timer.
    timer.setInterval(5);
    loop.exec();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.running());
    // A stopped timer stays silent: a timer of the same interval started after it ticks
    // five times (due timers fire in the order they fall due, so a running one would
    // have ticked first).
    timer.setInterval(1);
    timer.setInterval(0);
    QEventLoop idle;
    QTimer later;
    int laterTicks = 0;
    QObject::connect(&later, &QTimer::timeout, [&] {
        if (++laterTicks == 5) {
            idle.quit();
        }
    });
    // A QTimer of the same 1 ms interval, started after it; five of its ticks with the count still
    // at 3 show the stopped timer never fired.
    later.start(1);
    idle.exec();
    EXPECT_EQ(ticks, 3);
}

} // namespace
} // namespace ruftaslot::toolkit::qt
