// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MaterialCopies.h"

#include <QtTest>

/// Copy numbering of the material set: the name and number a material chosen again gets.
class TestMaterialCopies : public QObject {
    Q_OBJECT
private slots:
    void nextCopy_data();
    void nextCopy();
};

namespace {

/// Entries "name:number" in set order.
std::vector<CMateCon> set(const QStringList& entries)
{
    // An entry without a colon gets number 0, as toInt of an empty section yields 0.
    std::vector<CMateCon> materials;
    for (const QString& entry : entries) {
        CMateCon m;
        m.m_strName = entry.section(':', 0, 0);
        m.m_nNumber = entry.section(':', 1, 1).toInt();
        materials.push_back(m);
    }
    return materials;
}

} // namespace

void TestMaterialCopies::nextCopy_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    // A name with no earlier entry keeps the chosen text and number 0.
    QTest::newRow("first of its name") << QStringList{} << 0 << "carbon" << "carbon" << 0;
    QTest::newRow("second") << QStringList{"carbon:0"} << 1 << "carbon" << "carbon1" << 1;
    QTest::newRow("third") << QStringList{"carbon:0", "carbon1:1"} << 2 << "carbon" << "carbon2"
                           << 2;
    // The new number is one more than the matching entry's, not the entry count: carbon9 with
    // number 9 leads to carbon10 with 10 though only two entries exist.
    QTest::newRow("tenth") << QStringList{"carbon:0", "carbon9:9"} << 2 << "carbon" << "carbon10"
                           << 10;
    QTest::newRow("eleventh") << QStringList{"carbon10:10"} << 1 << "carbon" << "carbon11" << 11;
    // The copy number is appended straight after the name, even when the name already ends in
    // digits: T300 becomes T3001.
    QTest::newRow("name ending in digits") << QStringList{"T300:0"} << 1 << "T300" << "T3001" << 1;
    QTest::newRow("its second copy") << QStringList{"T300:0", "T3001:1"} << 2 << "T300" << "T3002"
                                     << 2;
    // An entry counts as an earlier copy when its name is the chosen one followed by its own
    // number, or the bare name for number 0; T3001 carries number 0, so it matches neither and the
    // choice starts afresh.
    QTest::newRow("T3001 is no copy of T300 number 0")
        << QStringList{"T3001:0"} << 1 << "T300" << "T300" << 0;
    // The last matching entry within the count sets the next number: carbon2 gives 3, and the
    // later glass entry has no say.
    QTest::newRow("the last match decides") << QStringList{"carbon:0", "carbon2:2", "glass:0"} << 3
                                            << "carbon" << "carbon3" << 3;
    QTest::newRow("other names do not count") << QStringList{"glass:0", "glass1:1"} << 2 << "carbon"
                                              << "carbon" << 0;
    QTest::newRow("case matters") << QStringList{"Carbon:0"} << 1 << "carbon" << "carbon" << 0;
    // Count 0 hides the carbon entry, so entries past the count are ignored.
    QTest::newRow("entries past the count are stale") << QStringList{"carbon:0"} << 0 << "carbon"
                                                      << "carbon" << 0;
    // The entry's three-digit number is longer than its one-letter name, so no match is found and
    // the empty choice comes back unchanged with number 0.
    QTest::newRow("number longer than the name") << QStringList{"c:123"} << 1 << "" << "" << 0;
}

void TestMaterialCopies::nextCopy()
{
    QFETCH(QStringList, entries);
    QFETCH(int, count);
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    QFETCH(int, number);
    const MaterialCopy copy = nextMaterialCopy(set(entries), count, chosen);
    QCOMPARE(copy.name, name);
    QCOMPARE(copy.number, number);
}

QTEST_GUILESS_MAIN(TestMaterialCopies)
#include "tst_materialcopies.moc"
