// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchSupport.h"

#include "core/ConsolePrompter.h"
#include "core/CsvWriter.h"
#include "core/NumericLocale.h"
#include "core/Prompter.h"
#include "core/SolverRun.h"
#include "gui/ClientCapture.h"
#include "gui/GlViewSetup.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>

namespace BatchSupport {

QString noDisplayMessage()
{
    return QStringLiteral("no OpenGL without a display: run under xvfb-run or set DISPLAY");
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

bool checkOutputs(const QStringList& outputs, QString& error)
{
    for (const QString& output : outputs) {
        const QFileInfo folder(QFileInfo(commandLinePath(output)).absolutePath());
        if (!folder.isDir()) {
            error = QStringLiteral("Cannot write %1: there is no folder %2")
                        .arg(output, QDir::toNativeSeparators(folder.filePath()));
            return false;
        }
        if (QFileInfo(commandLinePath(output)).isDir()) {
            error = QStringLiteral("Cannot write %1: it is a folder").arg(output);
            return false;
        }
    }
    return true;
}

bool writeOutputs(const BatchCommandLine::Options& options, const CClientCapture& capture,
                  const QByteArray& png, const QByteArray& csv, QString& error)
{
    if (!options.bitmapPath.isEmpty() && !capture.WriteDIB(commandLinePath(options.bitmapPath))) {
        error = QStringLiteral("cannot write %1").arg(options.bitmapPath);
        return false;
    }
    if (!options.pngPath.isEmpty()
        && !CsvWriter::writeWhole(commandLinePath(options.pngPath), png, error))
        return false;
    if (!options.csvPath.isEmpty()
        && !CsvWriter::writeWhole(commandLinePath(options.csvPath), csv, error))
        return false;
    return true;
}

void echoSolverOutput(SolverRun& run)
{
    QObject::connect(&run, &SolverRun::outputLine, &run, [](const QString& line) {
        std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stdout);
    });
}

int programMain(int argc, char* argv[], const Program& program)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QString error;
    if (!program.parse(arguments, error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program.name), error.toLocal8Bit().constData());
        return BatchCommandLine::UsageError;
    }
    const BatchCommandLine::Options& options = program.options();
    if (options.help) {
        std::fputs(program.usage().toLocal8Bit().constData(), stdout);
        return BatchCommandLine::Success;
    }

    // Pictures need a display with OpenGL; numbers alone need no display at all. A display
    // that cannot be reached leaves the program on the offscreen platform instead of ending it,
    // so that the run can say so itself.
    if (!choosePlatform(options.wantsPicture(), error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(program.name), error.toLocal8Bit().constData());
        return BatchCommandLine::Failure;
    }

    setDefaultGlFormat();
    // Qt reads options of its own from the command line ("--display" would name an X
    // display): it gets the program's name only.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    pinNumericConventions();
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(program.applicationName);

    ConsolePrompter console(program.name);
    ScopedPrompter installed(&console);
    return program.run(console);
}

} // namespace BatchSupport
