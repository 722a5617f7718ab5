// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/WidgetPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

WidgetPrompter::WidgetPrompter(const QString& programName) : m_strProgramName(programName) {}

QString WidgetPrompter::boxTitle(const QString& title) const
{
    // An empty title falls back to the program name.
    return title.isEmpty() ? m_strProgramName : title;
}

QWidget* WidgetPrompter::dialogParent()
{
    // An open modal dialog comes before the active window, so a box asked from a dialog stacks
    // above it; with neither, the parent is null and the box stands alone.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void WidgetPrompter::message(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, boxTitle(title), text, QMessageBox::Ok, dialogParent());
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

bool WidgetPrompter::confirm(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, boxTitle(title), text,
                    QMessageBox::Ok | QMessageBox::Cancel, dialogParent());
    box.setObjectName(QStringLiteral("confirmBox"));
    // OK is the default, so Enter confirms; Escape or closing the box answers Cancel, which gives
    // false.
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

namespace {

QString runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode,
                      QWidget* parent)
{
    QFileDialog dialog(parent, request.caption, request.directory);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    // Qt's own dialog: the same on every desktop, and tests can drive it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Saving accepts a name that does not exist yet; opening needs an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    // The request's filter comes first and is selected; "*" is added as a second choice that shows
    // every file.
    if (!request.filter.isEmpty())
        dialog.setNameFilters({request.filter, QStringLiteral("*")});
    // The suffix is added to a typed name that has none.
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // A pattern such as "*.bmp" is not put in the name field; only a plain name is preselected.
    if (!request.initialName.isEmpty() && !request.initialName.contains(QLatin1Char('*')))
        dialog.selectFile(request.initialName);
    // Cancel or an empty selection gives an empty string, the value callers take as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString WidgetPrompter::openFileName(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen, dialogParent());
}

QString WidgetPrompter::saveFileName(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave, dialogParent());
}

QColor WidgetPrompter::toColor(quint32 rgb)
{
    // Red is in bits 0-7, green in 8-15 and blue in 16-23; the top byte is ignored, so 0x0000FF is
    // pure red.
    return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff));
}

quint32 WidgetPrompter::fromColor(const QColor& color)
{
    // The inverse of toColor: alpha is dropped and the top byte stays zero.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

std::optional<quint32> WidgetPrompter::color(quint32 initial)
{
    const QColor chosen = QColorDialog::getColor(toColor(initial), dialogParent());
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return fromColor(chosen);
}

std::optional<FontChoice> WidgetPrompter::font(const FontChoice& initial)
{
    QFont start(initial.family, initial.pointSize);
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, dialogParent());
    if (!ok)
        return std::nullopt;
    FontChoice choice;
    choice.family = chosen.family();
    // A font sized in pixels reports a point size of -1; the initial size is kept then.
    choice.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : initial.pointSize;
    choice.bold = chosen.bold();
    choice.italic = chosen.italic();
    // The font's colour is the second half of the same choice; cancelling it keeps the colour.
    const QColor colour =
        QColorDialog::getColor(toColor(initial.color), dialogParent(), QStringLiteral("Font Color"));
    // Cancelling the colour dialog keeps the initial colour, but the chosen font still stands.
    choice.color = colour.isValid() ? fromColor(colour) : initial.color;
    return choice;
}
