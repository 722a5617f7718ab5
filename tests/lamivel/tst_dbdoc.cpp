// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DBDoc.h"

#include <QtTest>

/// The project document's initial state, type renumbering and default colours.
class TestDBDoc : public QObject {
    Q_OBJECT
private slots:
    void newProjectDefaults();
    void renumberTypes_data();
    void renumberTypes();
    void defaultColors();
};

void TestDBDoc::newProjectDefaults()
{
    CDBDoc doc;
    // The working folder passed in is expected to be stored as an absolute path.
    QVERIFY(doc.OnNewDocument(QDir::tempPath()));
    QCOMPARE(doc.m_szWorkDir, QDir(QDir::tempPath()).absolutePath());
    QCOMPARE(doc.m_nDisplay, 0);
    QCOMPARE(doc.m_strTitle, QString("project"));
    QCOMPARE(doc.m_strDescription, QString("Laminate(C0/G+45/G-45)"));
    // Float members are compared with float literals because the double 1.57 is not equal to
    // 1.57f.
    QCOMPARE(doc.m_fMinWaveNo, 0.0f);
    QCOMPARE(doc.m_fMaxWaveNo, 4.0f);
    QCOMPARE(doc.m_fWaveNo, 1.57f);
    QCOMPARE(doc.m_fRadius, 1.0f);
    QCOMPARE(doc.m_dAngle, 0.0);
    QCOMPARE(doc.m_nModel, 0);
    QCOMPARE(doc.m_nOutput, 1);
    QCOMPARE(doc.m_nSelPanel, -1);
    QCOMPARE(doc.m_nSelSurfCurve, -1);
    QVERIFY(doc.m_layerList.empty());
    QCOMPARE(doc.m_nMaterials, 0);
}

void TestDBDoc::renumberTypes_data()
{
    // One type per material name, whatever types were entered: names and entered types
    // disagree on purpose, so numbering by type instead of by name shows.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("typeCount");
    // Smallest entered type per name: carbon 1, glass 3, epoxy 5. Numbering them in that order
    // gives carbon 1, glass 2, epoxy 3, so the types 3,1,3,5 become 2,1,2,3.
    QTest::newRow("example") << QStringList{"glass", "carbon", "glass", "epoxy"}
                             << QList<int>{3, 1, 3, 5} << QList<int>{2, 1, 2, 3} << 3;
    QTest::newRow("empty") << QStringList{} << QList<int>{} << QList<int>{} << 0;
    QTest::newRow("one material typed three ways")
        << QStringList{"glass", "carbon", "glass", "glass"} << QList<int>{3, 1, 5, 7}
        << QList<int>{2, 1, 2, 2} << 2;
    // glass and carbon tie at type 2. glass, listed first, gets 2 and carbon gets 3, after epoxy's
    // 1.
    QTest::newRow("two materials typed alike")
        << QStringList{"glass", "carbon", "epoxy"} << QList<int>{2, 2, 1} << QList<int>{2, 3, 1}
        << 3;
    QTest::newRow("smallest type decides, not the first")
        << QStringList{"aramid", "boron", "aramid"} << QList<int>{4, 2, 1}
        << QList<int>{1, 2, 1} << 2;
    QTest::newRow("names sorted against their types")
        << QStringList{"aramid", "zylon"} << QList<int>{9, 1} << QList<int>{2, 1} << 2;
    // A smallest type of 0 still numbers from 1: b becomes 1 and a becomes 2.
    QTest::newRow("zero first") << QStringList{"b", "a", "a"} << QList<int>{0, 1, 1}
                                << QList<int>{1, 2, 2} << 2;
}

void TestDBDoc::renumberTypes()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, expected);
    QFETCH(int, typeCount);
    CDBDoc doc;
    for (int i = 0; i < types.size(); ++i)
        doc.m_layerList.emplace_back(i + 1, names[i], 0.1, 1, 0.0, types[i]);
    doc.RenumberTypes();
    // RenumberTypes also sets the layer count to the number of layers in the list.
    QCOMPARE(doc.m_nLayerCount, int(types.size()));
    QCOMPARE(doc.m_nTypeCount, typeCount);
    QList<int> got;
    for (const auto& layer : doc.m_layerList)
        got << layer.m_nType;
    QCOMPARE(got, expected);
}

void TestDBDoc::defaultColors()
{
    CDBDoc doc;
    // Index 13 is the last entry that gets a colour. The calls with 14 and -1 below fall outside
    // the table.
    doc.SetDefaultColor(13);
    QCOMPARE(doc.m_column[13].m_fColor[0], 0.1f);
    QCOMPARE(doc.m_column[13].m_fColor[1], 1.0f);
    QCOMPARE(doc.m_column[13].m_fColor[2], 0.6f);
    doc.SetDefaultColor(8);
    QCOMPARE(doc.m_column[8].m_fColor[0], 0.5f);
    // The copy is taken before the out-of-range calls to show that they leave entry 0 untouched.
    const CCurveColumn before = doc.m_column[0];
    doc.SetDefaultColor(14);  // outside the table: nothing changes, nothing breaks
    doc.SetDefaultColor(-1);
    QCOMPARE(doc.m_column[0].m_fColor[0], before.m_fColor[0]);
}

QTEST_GUILESS_MAIN(TestDBDoc)
#include "tst_dbdoc.moc"
