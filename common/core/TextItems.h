// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

/// Walks the white-space separated items of a text file in the order a scanf-style reader
/// takes them, counting lines for messages (CR counts as white space).
class TextItems {
public:
    explicit TextItems(const QByteArray& text) : m_text(text) {}

    /// The next item and the line it is on, or false at the end of the text.
    bool next(QByteArray& item, int& line)
    {
        const int size = int(m_text.size());
        while (m_pos < size && isBlank(m_text[m_pos])) {
            if (m_text[m_pos] == '\n')
                ++m_line;
            ++m_pos;
        }
        if (m_pos >= size)
            return false;
        const int start = m_pos;
        while (m_pos < size && !isBlank(m_text[m_pos]))
            ++m_pos;
        item = m_text.mid(start, m_pos - start);
        line = m_line;
        return true;
    }

private:
    static bool isBlank(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    const QByteArray& m_text;
    int m_pos = 0;
    int m_line = 1;
};
