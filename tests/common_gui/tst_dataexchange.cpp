// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Prompter.h"
#include "gui/DataExchange.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <cmath>
#include <limits>

/// Dialog data exchange: what a member shows in its field, what a field gives back, and what
/// happens to a field the exchange refuses.
class TestDataExchange : public QObject {
    Q_OBJECT
private slots:
    void doubleRoundTrip_data();
    void doubleRoundTrip();
    void floatRoundTrip_data();
    void floatRoundTrip();
    void integerRoundTrip_data();
    void integerRoundTrip();
    void refusal_data();
    void refusal();
    void laterFieldsKeepTheirMembersAfterARefusal();
};

// A double shows 15 significant digits, and what is shown reads back as the same 15 digits.
void TestDataExchange::doubleRoundTrip_data()
{
    QTest::addColumn<double>("member");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("readBack");
    QTest::newRow("simple") << 0.25 << "0.25" << 0.25;
    QTest::newRow("one third") << 1.0 / 3.0 << "0.333333333333333" << 0.333333333333333;
    // Fifteen significant digits keep 7 digits before the point and 8 after, so the trailing
    // 8901234567 rounds to 89012346.
    QTest::newRow("sixteen digits cut") << 1234567.8901234567 << "1234567.89012346"
                                        << 1234567.89012346;
    QTest::newRow("tiny") << 1.5e-12 << "1.5e-12" << 1.5e-12;
    QTest::newRow("negative") << -45.0 << "-45" << -45.0;
    QTest::newRow("zero") << 0.0 << "0" << 0.0;
}

// DataExchange(false) fills the field from the member. The member is then set to 999, so the read
// with DataExchange(true) proves the value comes from the field text.
void TestDataExchange::doubleRoundTrip()
{
    QFETCH(double, member);
    QFETCH(QString, shown);
    QFETCH(double, readBack);
    // The recorder collects any message the exchange raises while scope exists, and a good round
    // trip must raise none.
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);
    QLineEdit field;
    double value = member;
    DataExchange(false).number(&field, value);
    QCOMPARE(field.text(), shown);
    value = 999.0;
    QVERIFY(DataExchange(true).number(&field, value));
    QCOMPARE(value, readBack);
    QVERIFY(recorder.messages().isEmpty());
}

// A float shows 6 significant digits.
void TestDataExchange::floatRoundTrip_data()
{
    QTest::addColumn<float>("member");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("readBack");
    QTest::newRow("default wave number") << 1.57f << "1.57" << 1.57f;
    QTest::newRow("seven digits cut") << 3.1415927f << "3.14159" << 3.14159f;
    // With 6 significant digits, 1234567 cannot be shown in fixed form, so it switches to exponent
    // form. Reading 1.23457e+06 back gives 1234570, not the original value.
    QTest::newRow("large") << 1234567.0f << "1.23457e+06" << 1234570.0f;
    QTest::newRow("four") << 4.0f << "4" << 4.0f;
}

void TestDataExchange::floatRoundTrip()
{
    QFETCH(float, member);
    QFETCH(QString, shown);
    QFETCH(float, readBack);
    QLineEdit field;
    float value = member;
    DataExchange(false).number(&field, value);
    QCOMPARE(field.text(), shown);
    // Here -1 is a sentinel that no row reads back, so a read that left the member alone would
    // fail the comparison.
    value = -1.0f;
    QVERIFY(DataExchange(true).number(&field, value));
    QCOMPARE(value, readBack);
}

void TestDataExchange::integerRoundTrip_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("readBack");
    QTest::newRow("plain") << 7 << "12" << 12;
    // Leading and trailing blanks around the digits are accepted.
    QTest::newRow("blanks around") << 7 << "  200 " << 200;
    QTest::newRow("negative") << 7 << "-3" << -3;
    QTest::newRow("largest int") << 7 << "2147483647" << std::numeric_limits<int>::max();
}

void TestDataExchange::integerRoundTrip()
{
    QFETCH(int, member);
    QFETCH(QString, typed);
    QFETCH(int, readBack);
    QLineEdit field;
    int value = member;
    DataExchange(false).integer(&field, value);
    // The write side shows the member as a plain decimal, before anything is typed over it.
    QCOMPARE(field.text(), QString::number(member));
    field.setText(typed);
    QVERIFY(DataExchange(true).integer(&field, value));
    QCOMPARE(value, readBack);
}

// A refused field shows the framework's message once, keeps the member, and gets the focus
// back with its text selected so that the user can type over it.
void TestDataExchange::refusal_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("double letters") << "double" << "abc" << "Please enter a number.";
    QTest::newRow("double trailing text") << "double" << "1.5x" << "Please enter a number.";
    QTest::newRow("double empty") << "double" << "" << "Please enter a number.";
    // A comma is not taken as a decimal point.
    QTest::newRow("double comma") << "double" << "1,5" << "Please enter a number.";
    // 1e39 exceeds the largest float (about 3.4e38), so text that would be a valid double is still
    // refused for a float member.
    QTest::newRow("float beyond range") << "float" << "1e39" << "Please enter a number.";
    QTest::newRow("int fraction") << "int" << "2.5" << "Please enter an integer.";
    // This is one past the largest int.
    QTest::newRow("int too large") << "int" << "2147483648" << "Please enter an integer.";
    QTest::newRow("range below") << "range" << "0" << "Please enter an integer between 1 and 200.";
    QTest::newRow("range above") << "range" << "201"
                                 << "Please enter an integer between 1 and 200.";
    // Text that is not an integer at all gets the plain integer message, not the range message.
    QTest::newRow("range not a number") << "range" << "x" << "Please enter an integer.";
}

void TestDataExchange::refusal()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);

    QWidget dialog;
    auto* other = new QLineEdit(&dialog);
    auto* field = new QLineEdit(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(other);
    layout->addWidget(field);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The focus starts on the other field, so the later focus check proves that the refusal moved
    // it.
    other->setFocus();
    field->setText(typed);

    double d = 2.5;
    float f = 1.5f;
    int i = 4;
    DataExchange exchange(true);
    // Starts true, so each branch must itself report the refusal. Any kind not named above falls
    // through to the 1 to 200 range check.
    bool accepted = true;
    if (kind == QLatin1String("double"))
        accepted = exchange.number(field, d);
    else if (kind == QLatin1String("float"))
        accepted = exchange.number(field, f);
    else if (kind == QLatin1String("int"))
        accepted = exchange.integer(field, i);
    else
        accepted = exchange.integerInRange(field, i, 1, 200);

    QVERIFY(!accepted);
    QVERIFY(!exchange.ok());
    QCOMPARE(recorder.messages(), QStringList{message});
    // Each member keeps its starting value, whichever kind was refused.
    QCOMPARE(d, 2.5);
    QCOMPARE(f, 1.5f);
    QCOMPARE(i, 4);
    QCOMPARE(dialog.focusWidget(), field);
    QCOMPARE(field->selectedText(), typed);
}

// Once a field is refused the exchange stops: the fields after it keep their members and no
// second message appears.
void TestDataExchange::laterFieldsKeepTheirMembersAfterARefusal()
{
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);
    QLineEdit first, bad, later;
    first.setText("3.5");
    bad.setText("oops");
    later.setText("9");
    double a = 1, b = 2;
    int c = 3;
    DataExchange exchange(true);
    QVERIFY(exchange.number(&first, a));
    QVERIFY(!exchange.number(&bad, b));
    // "9" is a valid integer, but the exchange has already failed, so the call returns false and
    // leaves c at 3.
    QVERIFY(!exchange.integer(&later, c));
    QCOMPARE(a, 3.5);
    QCOMPARE(b, 2.0);
    QCOMPARE(c, 3);
    QCOMPARE(recorder.messages(), QStringList{"Please enter a number."});
}

QTEST_MAIN(TestDataExchange)
#include "tst_dataexchange.moc"
