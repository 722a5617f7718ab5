// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchSupport.h"

#include "gui/ClientCapture.h"
#include "gui/GlViewSetup.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>

namespace BatchSupport {

QString noDisplayMessage()
{
    return QStringLiteral("no OpenGL without a display: run under xvfb-run or set DISPLAY");
}

bool parsePictureSize(const QString& text, QSize& size)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    size = QSize(width, height);
    return true;
}

QString commandLinePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

bool choosePlatform(bool wantsPicture, QString& error)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "wayland;xcb;offscreen");
    } else if (wantsPicture) {
        error = noDisplayMessage();
        return false;
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return true;
}

bool canRenderPictures(QString& error)
{
    // The offscreen and minimal platforms have no OpenGL for widgets (and a view there would
    // bring the program down).
    if (QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal")) {
        error = noDisplayMessage();
        return false;
    }
    const GlSupport support = probeGlSupport();
    if (support != GlSupport::Available) {
        error = QStringLiteral("no OpenGL context for the picture (%1)")
                    .arg(glSupportMessage(support));
        return false;
    }
    return true;
}

bool renderPicture(QWidget& view, const QSize& size, CClientCapture& capture, QString& error,
                   PictureContent content)
{
    capture.FreeDIB();
    if (!canRenderPictures(error))
        return false;
    // Never mapped on the screen: the view renders into its framebuffer object exactly as a
    // project window's view does.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.show();
    QCoreApplication::processEvents();
    const QRect client(QPoint(0, 0), size);
    // A paint decides which push buttons the plot shows: the second capture has them even
    // when no paint came before the first.
    const bool captured = content == PictureContent::PlotOnly
                              ? capture.CapturePicture(&view)
                              : capture.CaptureClient(&view, client)
                                    && capture.CaptureClient(&view, client);
    if (!captured) {
        error = QStringLiteral("the picture could not be captured");
        return false;
    }
    if (capture.width() != size.width() || capture.height() != size.height()) {
        error = QStringLiteral("the picture came out %1x%2 instead of %3x%4")
                    .arg(capture.width())
                    .arg(capture.height())
                    .arg(size.width())
                    .arg(size.height());
        capture.FreeDIB();
        return false;
    }
    return true;
}

bool pngBytes(const CClientCapture& capture, QByteArray& bytes)
{
    const QImage image = capture.toImage();
    if (image.isNull())
        return false;
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG");
}

} // namespace BatchSupport
