// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Format.h"
#include "core/NumericLocale.h"

#include <QtTest>

#include <clocale>

/// Number texts of dialogs and labels: gcvt-like 7 digits, field formats, field parsing.
class TestFormat : public QObject {
    Q_OBJECT
private slots:
    // QtTest feeds each row added by a *_data slot to the slot of the same name, which reads the
    // row's columns with QFETCH.
    void gcvt7_data();
    void gcvt7();
    void fieldFormats();
    void parsing_data();
    void parsing();
    void decimalPointUnderACommaLocale();
    void quotedItems_data();
    void quotedItems();
    void numbersBeingTyped_data();
    void numbersBeingTyped();
};

// The rows set out the gcvt7 rules: at most 7 significant digits, a point kept on whole numbers, a
// three-digit exponent, and exponential form below 0.1 or beyond 7 integer digits. For example,
// 12345678 rounds to 1.234568e+007.
void TestFormat::gcvt7_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("integer keeps its point") << 45.0 << "45.";
    QTest::newRow("third") << 1.0 / 3.0 << "0.3333333";
    QTest::newRow("zero") << 0.0 << "0.";
    QTest::newRow("below 0.1 goes exponential") << 0.05 << "5.e-002";
    QTest::newRow("1e-4") << 0.0001 << "1.e-004";
    QTest::newRow("thickness quarter") << 0.25 << "0.25";
    QTest::newRow("negative angle") << -45.0 << "-45.";
    QTest::newRow("seven integer digits") << 1234567.0 << "1234567.";
    QTest::newRow("eight digits go exponential") << 12345678.0 << "1.234568e+007";
    // 0.099999999 rounds to 0.1 at 7 digits. Fixed form is chosen from the rounded value, not the
    // raw one below 0.1.
    QTest::newRow("rounding carries into the exponent") << 0.099999999 << "0.1";
    QTest::newRow("0.1 stays fixed") << 0.1 << "0.1";
    QTest::newRow("density 1.57") << 1.57 << "1.57";
}

void TestFormat::gcvt7()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Format::gcvt7(value), expected);
}

void TestFormat::fieldFormats()
{
    QCOMPARE(Format::fieldDouble(0.1), QString("0.1"));
    QCOMPARE(Format::fieldDouble(1.0 / 3.0), QString("0.333333333333333"));
    QCOMPARE(Format::fieldFloat(1.57f), QString("1.57"));
    QCOMPARE(Format::fieldFloat(1.0f / 3.0f), QString("0.333333"));
    QCOMPARE(Format::fieldInt(-7), QString("-7"));
}

// isInt false with isDouble true, as in "99999999999", is a value beyond int that still reads as a
// double. The NUL rows check that text after an embedded NUL is still seen as trailing junk.
void TestFormat::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isDouble");
    QTest::addColumn<bool>("isInt");
    QTest::newRow("plain") << "12" << true << true;
    QTest::newRow("blanks around") << "  3  " << true << true;
    QTest::newRow("decimal") << "0.25" << true << false;
    QTest::newRow("exponent") << "1e-3" << true << false;
    QTest::newRow("comma") << "0,25" << false << false;
    QTest::newRow("trailing text") << "12abc" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("sign only") << "-" << false << false;
    QTest::newRow("int overflow") << "99999999999" << true << false;
    QTest::newRow("infinity") << "inf" << false << false;
    QTest::newRow("not a number") << "nan" << false << false;
    QTest::newRow("hexadecimal") << "0x10" << false << false;
    QTest::newRow("double overflow") << "1e999" << false << false;
    QTest::newRow("NUL after the digits") << QString::fromLatin1("2\0junk", 6) << false << false;
    QTest::newRow("NUL after a decimal") << QString::fromLatin1("0.5\0", 4) << false << false;
}

void TestFormat::parsing()
{
    QFETCH(QString, text);
    QFETCH(bool, isDouble);
    QFETCH(bool, isInt);
    // Starting at -1 shows whether a refused parse wrote to its output argument.
    double d = -1;
    QCOMPARE(Format::parseDouble(text, d), isDouble);
    if (!isDouble)
        QCOMPARE(d, -1.0); // a refused field keeps the previous value
    int i = -1;
    QCOMPARE(Format::parseInt(text, i), isInt);
    if (!isInt)
        QCOMPARE(i, -1);
}

void TestFormat::decimalPointUnderACommaLocale()
{
    // A desktop with a decimal comma must not change file or field texts. Without a comma
    // locale this would test nothing, so not finding one is a failure.
    struct BackToC {
        // The destructor puts LC_NUMERIC back to "C" even when a failed QVERIFY leaves the test
        // early, so later tests never run under the comma locale.
        ~BackToC() { std::setlocale(LC_NUMERIC, "C"); }
    } backToC;
    QVERIFY2(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.utf8"),
             "the locale de_DE.UTF-8 is not installed (scripts/install-deps.sh generates it)");
    // These two checks prove the comma locale really took effect, so the Format results below show
    // they are unaffected by it.
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 0.25);
    QCOMPARE(QByteArray(probe), QByteArray("0,25")); // unguarded formatting writes a comma
    QCOMPARE(Format::gcvt7(0.25), QString("0.25"));
    QCOMPARE(Format::cformat("%.4f", 0.25), QString("0.2500"));
    double d = 0;
    QVERIFY(Format::parseDouble("0.25", d));
    QCOMPARE(d, 0.25);
}

// Control bytes appear as \x with two hex digits. An item of exactly 60 characters is kept whole;
// a longer one is cut to 60 followed by "...". Multi-byte UTF-8 survives intact.
void TestFormat::quotedItems_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("short item whole") << QByteArray("12abc") << QString("12abc");
    QTest::newRow("control bytes shown") << QByteArray("2\0j\tk", 5) << QString("2\\x00j\\x09k");
    QTest::newRow("sixty characters whole") << QByteArray(60, 'x') << QString(60, 'x');
    QTest::newRow("long item cut") << QByteArray(1000000, 'y') << QString(60, 'y') + "...";
    QTest::newRow("UTF-8 kept") << QByteArray("St\xc3\xa4hl") << QString::fromUtf8("St\xc3\xa4hl");
}

void TestFormat::quotedItems()
{
    // A bad item is quoted in a message readably and never at more than about 60 characters.
    QFETCH(QByteArray, item);
    QFETCH(QString, quoted);
    QCOMPARE(Format::quoteItem(item), quoted);
    // The QString overload, given the same bytes decoded from UTF-8, must quote them the same way
    // as the byte overload.
    QCOMPARE(Format::quoteItem(QString::fromUtf8(item)), quoted);
}

// Both predicates accept any prefix that typing could still complete, so "" and "-" pass here
// while parsing refuses them. The integer form refuses a point or an exponent. Leading blanks are
// allowed, inner ones are not.
void TestFormat::numbersBeingTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");  // can still become a number
    QTest::addColumn<bool>("integer"); // can still become a whole number
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("minus") << "-" << true << true;
    QTest::newRow("plus after blanks") << "  +" << true << true;
    QTest::newRow("point") << "." << true << false;
    QTest::newRow("minus point") << "-." << true << false;
    QTest::newRow("exponent letter") << "1e" << true << false;
    QTest::newRow("exponent sign") << "1e-" << true << false;
    QTest::newRow("point then exponent") << "2.E+" << true << false;
    QTest::newRow("complete number") << "-0.3" << true << false;
    // An exponent needs at least one mantissa digit before it: "2.E+" can still complete, "-.e"
    // never can.
    QTest::newRow("exponent without mantissa digits") << "-.e" << false << false;
    QTest::newRow("letters") << "abc" << false << false;
    QTest::newRow("comma") << "0," << false << false;
    QTest::newRow("two points") << "1.2." << false << false;
    QTest::newRow("two signs") << "--" << false << false;
    QTest::newRow("blank inside") << "- 1" << false << false;
}

void TestFormat::numbersBeingTyped()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, integer);
    QCOMPARE(Format::isNumberBeingTyped(text), number);
    QCOMPARE(Format::isIntegerBeingTyped(text), integer);
}

// The test runs without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
