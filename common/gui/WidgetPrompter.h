// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Prompter.h"

class QColor;
class QWidget;

/// The prompter a running program installs: message boxes with an OK button, OK/Cancel
/// questions, file, colour and font dialogs, each owned by the window the user works in.
class WidgetPrompter : public Prompter {
public:
    /// `programName` titles every box that is given no title of its own.
    explicit WidgetPrompter(const QString& programName);

    void message(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& text, const QString& title = {}) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    std::optional<quint32> color(quint32 initial) override;
    std::optional<FontChoice> font(const FontChoice& initial) override;

    /// The colour of a 32-bit RGB value with red in the low byte, and back.
    static QColor toColor(quint32 rgb);
    static quint32 fromColor(const QColor& color);

private:
    QString boxTitle(const QString& title) const;
    static QWidget* dialogParent();

    QString m_strProgramName;
};
