// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PulsaraDoc.h"

#include <QTemporaryDir>
#include <QtTest>

/// The transient project document: its initial state, the run arming that decides which
/// Execute command is offered, the work directory and the counted lists.
class TestPulsaraDoc : public QObject {
    Q_OBJECT
private slots:
    // Each slot runs on a fresh CPulsaraDoc; only newDocumentDefaults and longWorkDirKeptWhole
    // call OnNewDocument, so the others show that arming and the list operations work on a
    // document that was never given a work directory.
    void newDocumentDefaults();
    void recordDefaults();
    void commandStates_data();
    void commandStates();
    void longWorkDirKeptWhole();
    void listsKeepTheirCounts();
    void numberingAndLookup();
};

// OnNewDocument must succeed for an existing directory and store its absolute form as the work
// directory; every list must be empty with its counter at zero, and the composite and FGM
// parameter sets each start from their own defaults.
void TestPulsaraDoc::newDocumentDefaults()
{
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(QDir::tempPath()));
    QCOMPARE(doc.m_szWorkDir, QDir(QDir::tempPath()).absolutePath());
    // -1 is the unarmed state; the "new document" row of commandStates shows that it offers
    // neither Execute command.
    QCOMPARE(doc.m_nRunReady, -1);
    QCOMPARE(doc.m_nLayers, 1);
    QCOMPARE(doc.m_nSelMat, 0);
    QVERIFY(doc.m_aSelMat.empty());
    QCOMPARE(doc.m_nComLayer, 0);
    QVERIFY(doc.m_aComLayer.empty());
    QCOMPARE(doc.m_nFgmLayer, 0);
    QVERIFY(doc.m_aFgmLayer.empty());

    QCOMPARE(doc.m_strComTitle, QString("COM_project"));
    QCOMPARE(doc.m_dComDimless, 3.113646);
    QCOMPARE(doc.m_dComFrequency, 3.14);
    QCOMPARE(doc.m_nComLoadType, 1);
    QCOMPARE(doc.m_nComLoadDir, 1);
    QCOMPARE(doc.m_nComOutput, 1);
    QCOMPARE(doc.m_fComTimeFrom, 0.0f);
    QCOMPARE(doc.m_fComTimeTo, 10.0f);
    QCOMPARE(doc.m_fComReceiveX, 2.0f);
    QCOMPARE(doc.m_nComPlate, 1);
    QCOMPARE(doc.m_fComRadius, 1.0f);

    QCOMPARE(doc.m_strFgmTitle, QString("FGM_project"));
    QCOMPARE(doc.m_dFgmFrequency, 3.14);
    QCOMPARE(doc.m_nFgmLoadType, 1);
    QCOMPARE(doc.m_nFgmLoadDir, 1);
    QCOMPARE(doc.m_nFgmOutput, 1);
    QCOMPARE(doc.m_fFgmTimeFrom, 0.0f);
    QCOMPARE(doc.m_fFgmTimeTo, 10.0f);
    QCOMPARE(doc.m_fFgmReceiveX, 2.0f);
    QCOMPARE(doc.m_fFgmVolFrac, 0.1f);
    // The last volume fraction starts at zero although the general FGM volume fraction starts at
    // 0.1, so the two are separate fields and not one shared default.
    QCOMPARE(doc.m_fFgmLastVolFrac, 0.0f);
    QCOMPARE(doc.m_nFgmPlate, 1);
    QCOMPARE(doc.m_fFgmRadius, 1.0f);

    QCOMPARE(doc.m_nPoints, 0);
    QVERIFY(doc.m_aPoints.empty());
    QCOMPARE(doc.m_bCurveLoaded, 0);
    QCOMPARE(doc.m_nReadComponent, 0);
    QCOMPARE(doc.m_nShowComponent, 0);
    // The eight window and full-extent bounds are copied into an initializer list so that each one
    // can be checked against zero in a single loop.
    for (float f : {doc.m_fXMin, doc.m_fXMax, doc.m_fYMin, doc.m_fYMax, doc.m_fFullXMin,
                    doc.m_fFullXMax, doc.m_fFullYMin, doc.m_fFullYMax})
        QCOMPARE(f, 0.0f);
}

// Default-constructed records: a material is named "carbon" with number 0, and every modulus,
// Poisson ratio and density is zero; a composite layer has no label and names the same "carbon"
// material; an FGM layer has material 0 and no volume fraction or thickness.
void TestPulsaraDoc::recordDefaults()
{
    const CMateCon material;
    QCOMPARE(material.m_strName, QString("carbon"));
    QCOMPARE(material.m_nNumber, 0);
    // The six values are summed so that one comparison covers them all.
    QCOMPARE(material.m_dE1 + material.m_dE2 + material.m_dG12 + material.m_dV12 + material.m_dV23
                 + material.m_dDensity,
             0.0);
    QCOMPARE(material.m_fAngle, 0.0f);
    const CComLayer com;
    QVERIFY(com.m_strLayer.isEmpty());
    QCOMPARE(com.m_strMaterial, QString("carbon"));
    QCOMPARE(com.m_nMaterial + com.m_nSublayers, 0);
    QCOMPARE(com.m_fThickness, 0.0f);
    const CFgmLayer fgm;
    QVERIFY(fgm.m_strLayer.isEmpty());
    QCOMPARE(fgm.m_nMaterial, 0);
    QCOMPARE(fgm.m_fVolFrac + fgm.m_fThickness, 0.0f);
}

// Each row is a sequence of ArmRun events followed by the expected state of the two Execute
// commands. The last event decides the result: {com, fgm} offers only FGM, {fgm, com} offers only
// composite, and a trailing None withdraws both.
void TestPulsaraDoc::commandStates_data()
{
    // Events in order, then whether each Execute command is offered afterwards.
    QTest::addColumn<QList<int>>("arming");
    QTest::addColumn<bool>("composite");
    QTest::addColumn<bool>("fgm");
    // The enum values are stored as ints because the column type is QList<int>; commandStates
    // converts them back with RunReady(run).
    const int none = int(RunReady::None), com = int(RunReady::Composite), fgm = int(RunReady::Fgm);
    QTest::newRow("new document") << QList<int>{} << false << false;
    QTest::newRow("composite OK") << QList<int>{com} << true << false;
    QTest::newRow("FGM OK") << QList<int>{fgm} << false << true;
    QTest::newRow("composite then FGM OK") << QList<int>{com, fgm} << false << true;
    QTest::newRow("FGM then composite OK") << QList<int>{fgm, com} << true << false;
    QTest::newRow("composite run ended") << QList<int>{com, none} << false << false;
    QTest::newRow("FGM run ended") << QList<int>{fgm, none} << false << false;
}

void TestPulsaraDoc::commandStates()
{
    QFETCH(QList<int>, arming);
    QFETCH(bool, composite);
    QFETCH(bool, fgm);
    CPulsaraDoc doc;
    for (int run : arming)
        doc.ArmRun(RunReady(run));
    QCOMPARE(doc.CanExecuteComposite(), composite);
    QCOMPARE(doc.CanExecuteFgm(), fgm);
}

// The deep path is the temporary root plus 60 'a's, a slash and 60 'b's, which is more than 120
// characters even before the root is added. FolderPath must return the full work directory
// followed by "/bin".
void TestPulsaraDoc::longWorkDirKeptWhole()
{
    // A work directory far longer than 99 characters is held in full, and so is the current
    // directory taken when no directory is given.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString deep = root.filePath(QString(60, QLatin1Char('a')) + QLatin1Char('/')
                                       + QString(60, QLatin1Char('b')));
    QVERIFY(QDir().mkpath(deep));
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(deep));
    QCOMPARE(doc.m_szWorkDir, QDir(deep).absolutePath());
    QVERIFY(doc.m_szWorkDir.size() > 120);
    QCOMPARE(doc.FolderPath("bin"), QDir(deep).absolutePath() + "/bin");

    // The current directory is process-wide, so it is restored directly after OnNewDocument and
    // before any QCOMPARE. A failing comparison returns from the slot at once and would otherwise
    // leave the process inside the temporary tree.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(deep));
    CPulsaraDoc fromCurrent;
    QVERIFY(fromCurrent.OnNewDocument());
    QDir::setCurrent(before);
    // Canonical paths are compared because the current directory can come back with symlinks
    // resolved differently from the path that was built.
    QCOMPARE(QFileInfo(fromCurrent.m_szWorkDir).canonicalFilePath(),
             QFileInfo(deep).canonicalFilePath());
}

// Three layers, labelled "Layer 1" to "Layer 3", go into both lists. Removing composite index 1
// drops "Layer 2", so "Layer 3" moves to index 1. After that, index 2 equals the count and is
// refused, just as -1 is, and a refused call leaves the count unchanged.
void TestPulsaraDoc::listsKeepTheirCounts()
{
    // Appending counts; removing shifts the later entries down; out-of-range removal is refused.
    CPulsaraDoc doc;
    for (int i = 1; i <= 3; ++i) {
        CComLayer layer;
        layer.m_strLayer = QStringLiteral("Layer %1").arg(i);
        doc.AddComLayer(layer);
        CFgmLayer graded;
        graded.m_strLayer = layer.m_strLayer;
        doc.AddFgmLayer(graded);
    }
    QCOMPARE(doc.m_nComLayer, 3);
    QVERIFY(doc.RemoveComLayer(1));
    QCOMPARE(doc.m_nComLayer, 2);
    QCOMPARE(doc.m_aComLayer[1].m_strLayer, QString("Layer 3"));
    QVERIFY(!doc.RemoveComLayer(2));
    QVERIFY(!doc.RemoveComLayer(-1));
    QCOMPARE(doc.m_nComLayer, 2);
    QVERIFY(doc.RemoveFgmLayer(0));
    QCOMPARE(doc.m_nFgmLayer, 2);
    QCOMPARE(doc.m_aFgmLayer[0].m_strLayer, QString("Layer 2"));
    doc.ClearComLayers();
    doc.ClearFgmLayers();
    QCOMPARE(doc.m_nComLayer + doc.m_nFgmLayer, 0);
    QVERIFY(doc.m_aComLayer.empty() && doc.m_aFgmLayer.empty());
}

// The three materials arrive numbered 7, 7 and 0; NumberSelMat rewrites them by 1-based position.
// FindSelMat returns a pointer and null on no match, and its match is case-sensitive. After index
// 0 ("carbon") is removed, "carbon" is no longer found even though "Carbon" remains.
void TestPulsaraDoc::numberingAndLookup()
{
    // A confirmed selection numbers the set 1, 2, 3 whatever it carried; names match exactly.
    CPulsaraDoc doc;
    // The first braced pair fixes the element type as std::pair<const char*, int>, so the names
    // need QString::fromLatin1 below.
    for (const auto& [name, number] : {std::pair{"carbon", 7}, {"T300", 7}, {"Carbon", 0}}) {
        CMateCon material;
        material.m_strName = QString::fromLatin1(name);
        material.m_nNumber = number;
        doc.AddSelMat(material);
    }
    doc.NumberSelMat();
    QCOMPARE(doc.m_aSelMat[0].m_nNumber, 1);
    QCOMPARE(doc.m_aSelMat[1].m_nNumber, 2);
    QCOMPARE(doc.m_aSelMat[2].m_nNumber, 3);
    QVERIFY(doc.FindSelMat("Carbon"));
    QCOMPARE(doc.FindSelMat("Carbon")->m_nNumber, 3);
    QVERIFY(!doc.FindSelMat("CARBON"));
    QVERIFY(doc.RemoveSelMat(0));
    QCOMPARE(doc.m_nSelMat, 2);
    QVERIFY(!doc.FindSelMat("carbon"));
    doc.ClearSelMat();
    QCOMPARE(doc.m_nSelMat, 0);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPulsaraDoc)
#include "tst_pulsaradoc.moc"
