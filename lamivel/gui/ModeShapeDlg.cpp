// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ModeShapeDlg.h"

#include "core/DBDoc.h"
#include "core/Format.h"
#include "core/Prompter.h"
#include "gui/Help.h"
#include "gui/Resource.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Builds a modal dialog over a loaded document. Column 1 of the document's table supplies the
// wave-number range shown at the top and the default wave number. Each column from 3 up to m_nCols
// is offered as a mode. Every edit of the wave number or change of mode recomputes the frequency
// label through the document's ModeFrequency. SetChoice pushes a choice into the controls, while
// OnOK parses and checks the fields and stores them in m_choice only when both checks pass. The
// caller therefore reads m_choice after accept, and the referenced document must outlive the
// dialog.
CModeShapeDlg::CModeShapeDlg(const CDBDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_pWaveNumber(new QLineEdit(this)),
      m_pColumn(new QComboBox(this)), m_pFrequency(new QLabel(this)), m_pRange(new QLabel(this)),
      m_pButtons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this))
{
    setWindowTitle(QStringLiteral("Mode Shape"));
    m_pWaveNumber->setObjectName(QStringLiteral("waveNumber"));
    m_pColumn->setObjectName(QStringLiteral("column"));
    m_pFrequency->setObjectName(QStringLiteral("frequency"));
    m_pRange->setObjectName(QStringLiteral("range"));
    m_pButtons->setObjectName(QStringLiteral("buttons"));

    // rows is the smaller of the document's row count and the length of column 1's values, so the
    // scan below never reads past either; with fewer than two columns it is 0. Example: m_nRows 50
    // with 40 stored values gives 40.
    const int rows = std::min(doc.m_nRows, doc.m_nCols > 1 ? int(doc.m_column[1].m_dValue.size()) : 0);
    if (rows > 0) {
        const auto& ks = doc.m_column[1].m_dValue;
        // rows > 0 guarantees both iterators point at real elements.
        const auto [lo, hi] = std::minmax_element(ks.begin(), ks.begin() + rows);
        m_pRange->setText(QStringLiteral("Wave number k H from %1 to %2")
                              .arg(QString::number(*lo, 'g', 7), QString::number(*hi, 'g', 7)));
        // The smallest wave number seeds the default choice; with an empty table m_choice keeps
        // its initial wave number.
        m_choice.waveNumber = *lo;
    }
    // Column 3 is labelled mode 1, column 4 mode 2, and so on. The column number is stored as item
    // data, which SetChoice looks up and OnOK reads back. With m_nCols below 3 the combo stays
    // empty.
    for (int column = 3; column <= doc.m_nCols; ++column)
        m_pColumn->addItem(QStringLiteral("Column %1 (mode %2)").arg(column).arg(column - 2), column);

    auto* form = new QFormLayout;
    form->addRow(m_pRange);
    form->addRow(QStringLiteral("Wave number k H:"), m_pWaveNumber);
    form->addRow(QStringLiteral("Mode:"), m_pColumn);
    form->addRow(QStringLiteral("Frequency w H / c_ref:"), m_pFrequency);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_pButtons);

    connect(m_pWaveNumber, &QLineEdit::textChanged, this, &CModeShapeDlg::updateFrequency);
    connect(m_pColumn, &QComboBox::currentIndexChanged, this, &CModeShapeDlg::updateFrequency);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CModeShapeDlg::OnOK);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pButtons, &QDialogButtonBox::helpRequested, this,
            [] { showHelp(HelpContext::ModeShape); });
    // Fills the controls from m_choice, possibly just seeded above, and computes the first
    // frequency line.
    SetChoice(m_choice);
}

void CModeShapeDlg::SetChoice(const ModeShapeChoice& choice)
{
    m_choice = choice;
    // Same 7-significant-digit format as the range label, e.g. 0.1234567891 appears as 0.1234568.
    m_pWaveNumber->setText(QString::number(choice.waveNumber, 'g', 7));
    // findData gives -1 when no item carries that column, and the current selection is then left
    // as it is.
    const int index = m_pColumn->findData(choice.column);
    if (index >= 0)
        m_pColumn->setCurrentIndex(index);
    // Called directly because setText emits textChanged only when the text actually changes, so an
    // unchanged wave number would otherwise leave a stale label.
    updateFrequency();
}

QString CModeShapeDlg::FrequencyText() const
{
    double k = 0.0;
    // Text that does not parse shows a placeholder instead of a frequency.
    if (!Format::parseDouble(m_pWaveNumber->text(), k))
        return QStringLiteral("(no wave number)");
    // With an empty combo currentData is invalid and toInt yields 0.
    const int column = m_pColumn->currentData().toInt();
    // An empty result from ModeFrequency is shown as "(outside the table)" rather than a number.
    const auto omega = m_doc.ModeFrequency(column, k);
    return omega ? QString::number(*omega, 'g', 7) : QStringLiteral("(outside the table)");
}

void CModeShapeDlg::updateFrequency()
{
    m_pFrequency->setText(FrequencyText());
}

void CModeShapeDlg::OnOK()
{
    ModeShapeChoice choice;
    // The parsed value goes straight into choice; on failure the raw text is quoted back and the
    // dialog stays open with m_choice untouched.
    if (!Format::parseDouble(m_pWaveNumber->text(), choice.waveNumber)) {
        prompter().message(QStringLiteral("The wave number \"%1\" is not a number.")
                               .arg(Format::quoteItem(m_pWaveNumber->text())));
        return;
    }
    choice.column = m_pColumn->currentData().toInt();
    // CheckModeShapeChoice returns an empty string for an acceptable choice, otherwise the reason,
    // which is shown as it stands.
    if (const QString why = CheckModeShapeChoice(m_doc, choice); !why.isEmpty()) {
        prompter().message(why);
        return;
    }
    // m_choice is replaced only after both checks pass, so a refused attempt keeps the previous
    // choice.
    m_choice = choice;
    accept();
}
