// SPDX-License-Identifier: GPL-3.0-or-later
// The time-history export and the demonstration projects shipped in data/demo.
#include "core/CurveCsv.h"
#include "core/CsvWriter.h"
#include "core/ProjectText.h"
#include "core/PulsaraDoc.h"
#include "core/PulsaraFiling.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QtTest>

#include <cmath>

class TestCurveCsv : public QObject {
    Q_OBJECT
private slots:
    void shortestFloats_data();
    void shortestFloats();
    void header();
    void loadedCurve();
    void nothingToExport();
    void compositeDemo();
    void fgmDemo();
};

namespace {

QString demo(const QString& name)
{
    return QDir(QStringLiteral(TEST_SOURCE_DIR "/data/demo")).filePath(name);
}

} // namespace

void TestCurveCsv::shortestFloats_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.0f << QByteArray("0");
    QTest::newRow("tenth") << 0.1f << QByteArray("0.1");
    QTest::newRow("time step") << 0.0800800801f << QByteArray("0.08008008");
    QTest::newRow("small") << 1.87793483e-09f << QByteArray("1.877935e-09");
    QTest::newRow("negative") << -0.25f << QByteArray("-0.25");
    QTest::newRow("large") << 1.0e30f << QByteArray("1e+30");
    QTest::newRow("infinite") << -INFINITY << QByteArray("-inf");
}

void TestCurveCsv::shortestFloats()
{
    // The shortest text that reads back to the same float: the plot's samples, no digits the
    // document never held.
    QFETCH(float, value);
    QFETCH(QByteArray, text);
    QCOMPARE(CsvWriter::formatFloat(value), text);
    if (std::isfinite(value))
        QCOMPARE(text.toFloat(), value);
}

void TestCurveCsv::header()
{
    QCOMPARE(CurveCsv::header(1), (QStringList{QStringLiteral(u"time t\u0304 (tc_ref/H)"),
                                              QStringLiteral(u"displacement U u\u0304 (uG_ref/F)")}));
    QCOMPARE(CurveCsv::header(2).at(1), QStringLiteral(u"displacement V v\u0304 (vG_ref/F)"));
    QCOMPARE(CurveCsv::header(3).at(1), QStringLiteral(u"displacement W w\u0304 (wG_ref/F)"));
    QCOMPARE(CurveCsv::header(0).at(1), QStringLiteral("displacement (G_ref/F)"));
}

void TestCurveCsv::loadedCurve()
{
    // Every sample of the loaded curve in file order, whatever part of it the plot shows.
    QTemporaryDir dir;
    writeFile(QDir(dir.path()).filePath("curve.dat"),
              "0 4\n0 0\n0.5 -2.5e-07\n1 0.125\n1.5 3\n");
    CPulsaraDoc doc;
    doc.OnNewDocument(dir.path());
    doc.m_nShowComponent = 2;
    QVERIFY(doc.LoadCurve(QDir(dir.path()).filePath("curve.dat"), QStringLiteral("cannot")));
    doc.m_fXMin = 0.5f; // zoomed in
    QByteArray text;
    QString error;
    QVERIFY(CurveCsv::documentCsv(doc, text, error));
    QCOMPARE(QString::fromUtf8(text),
             QStringLiteral(u"time t\u0304 (tc_ref/H),displacement V v\u0304 (vG_ref/F)\n"
                            "0,0\n0.5,-2.5e-07\n1,0.125\n1.5,3\n"));
}

void TestCurveCsv::nothingToExport()
{
    CPulsaraDoc doc;
    QByteArray text = "untouched";
    QString error;
    QVERIFY(!CurveCsv::documentCsv(doc, text, error));
    QCOMPARE(error, QStringLiteral("There are no results to export: show them with a Display "
                                   "command first."));
    // A load that left no sample (a header announcing none).
    QTemporaryDir dir;
    writeFile(QDir(dir.path()).filePath("empty.dat"), "0 0\n");
    doc.OnNewDocument(dir.path());
    QVERIFY(doc.LoadCurve(QDir(dir.path()).filePath("empty.dat"), QStringLiteral("cannot")));
    QCOMPARE(doc.m_bCurveLoaded, 1);
    QVERIFY(!CurveCsv::documentCsv(doc, text, error));
    QVERIFY2(error.contains("no samples"), qPrintable(error));
    QCOMPARE(text, QByteArray("untouched"));
}

void TestCurveCsv::compositeDemo()
{
    // The [0/90]s plate under a Z tone burst: exactly what the composite dialog's OK writes,
    // two fibre angles of one ply material, and a force history the run accepts.
    const QByteArray text = fileBytes(demo("input/burst_0_90s.dat"));
    ComProject project;
    QString error;
    QVERIFY2(ParseComProject(text, project, error), qPrintable(error));
    QCOMPARE(FormatComProject(project), text);
    QCOMPARE(project.parameters.m_strTitle, QStringLiteral("burst_0_90s"));
    QCOMPARE(project.parameters.m_nLoadType, int(LoadType::AnyHistory));
    QCOMPARE(project.parameters.m_nLoadDir, int(LoadDirection::Z));
    QCOMPARE(project.parameters.m_nOutput, int(Component::W));
    QCOMPARE(project.layers, 4);
    QCOMPARE(int(project.materials.size()), 2);
    QCOMPARE(project.materials[0].m_fAngle, 0.0f);
    QCOMPARE(project.materials[1].m_fAngle, 90.0f);
    QVERIFY(project.materials[0].m_dE1 == project.materials[1].m_dE1);
    QList<float> angles;
    float thickness = 0;
    for (const CComLayer& layer : project.entries) {
        angles << project.materials[std::size_t(layer.m_nMaterial - 1)].m_fAngle;
        QCOMPARE(layer.m_strMaterial, project.materials[std::size_t(layer.m_nMaterial - 1)].m_strName);
        thickness += layer.m_fThickness;
    }
    QCOMPARE(angles, (QList<float>{0, 90, 90, 0}));
    QCOMPARE(thickness, 1.0f);

    const QByteArray force = fileBytes(demo("bin/force.dat"));
    QVERIFY(CheckForceText(force, error) > 100);
    // The burst starts and ends at rest.
    QVERIFY(force.startsWith("0.0000 0.000000\n"));
    QVERIFY(force.trimmed().endsWith(" 0.000000"));
}

void TestCurveCsv::fgmDemo()
{
    const QByteArray text = fileBytes(demo("inputFGM/graded_plate.dat"));
    FgmProject project;
    QString error;
    QVERIFY2(ParseFgmProject(text, project, error), qPrintable(error));
    QCOMPARE(FormatFgmProject(project), text);
    QCOMPARE(project.parameters.m_strTitle, QStringLiteral("graded_plate"));
    // The graded solver takes exactly two materials; the plate runs from pure material 1 at
    // the bottom to pure material 2 at the top.
    QCOMPARE(int(project.materials.size()), 2);
    QCOMPARE(project.materials[1].m_strName, QStringLiteral("Aluminium 6061-T6"));
    QCOMPARE(project.layers, int(project.entries.size()));
    QCOMPARE(project.entries.front().m_fVolFrac, 1.0f);
    QCOMPARE(project.parameters.m_fLastVolFrac, 0.0f);
}

QTEST_GUILESS_MAIN(TestCurveCsv)
#include "tst_curvecsv.moc"
