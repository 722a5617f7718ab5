// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/SpinEdit.h"

#include "core/Format.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

SpinEdit::SpinEdit(QWidget* parent)
    : QWidget(parent), m_pEdit(new QLineEdit(this)), m_pUp(new QToolButton(this)),
      m_pDown(new QToolButton(this))
{
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    // Holding a button steps repeatedly; NoFocus keeps the focus in the edit, so the selection
    // made after a step stays visible.
    for (QToolButton* button : {m_pUp, m_pDown}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        button->setIconSize(QSize(7, 5));
    }
    m_pUp->setObjectName(QStringLiteral("upButton"));
    m_pDown->setObjectName(QStringLiteral("downButton"));

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(m_pUp);
    arrows->addWidget(m_pDown);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_pEdit);
    row->addLayout(arrows);
    // Focus given to the widget goes to the edit.
    setFocusProxy(m_pEdit);

    connect(m_pUp, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // The filter lets the Up and Down keys in the edit step the value.
    m_pEdit->installEventFilter(this);
}

void SpinEdit::setRange(int minimum, int maximum)
{
    // Swapped bounds are accepted, so setRange(10, 0) gives [0, 10]; the last shown value is
    // clamped, but the edit's text is left as it is.
    m_nMinimum = qMin(minimum, maximum);
    m_nMaximum = qMax(minimum, maximum);
    m_nPosition = qBound(m_nMinimum, m_nPosition, m_nMaximum);
}

int SpinEdit::stepped(int value, int steps, int minimum, int maximum, bool wrap)
{
    // The sum is taken in 64 bits, so INT_MAX plus one step cannot overflow before the range
    // check.
    const qint64 next = qint64(value) + steps;
    if (next >= minimum && next <= maximum)
        return int(next);
    // In [0, 10]: 10 stepped by +1 gives 0 with wrapping and 10 without; -5 stepped by +1 gives
    // -4, which is outside, so it lands on 0.
    if (steps > 0) {
        if (value < minimum)
            return minimum;
        return wrap ? minimum : maximum;
    }
    // The same for downward steps: 20 stepped by -1 in [0, 10] gives 10.
    if (value > maximum)
        return maximum;
    return wrap ? maximum : minimum;
}

void SpinEdit::stepBy(int steps)
{
    int value = m_nPosition;
    // Text that is not an integer, an empty edit for example, restarts from the last value shown.
    if (!Format::parseInt(m_pEdit->text(), value))
        value = m_nPosition;
    m_nPosition = stepped(value, steps, m_nMinimum, m_nMaximum, m_bWrap);
    m_pEdit->setText(Format::fieldInt(m_nPosition));
    // With the text selected, the next digit typed replaces the stepped value.
    m_pEdit->selectAll();
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed, so the edit never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
