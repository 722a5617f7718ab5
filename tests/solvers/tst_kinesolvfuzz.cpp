// SPDX-License-Identifier: GPL-3.0-or-later
// A short fuzz run of kinesolv: a few hundred mutations of small "hybrid.d" files, each run to
// its end. Every run must end by itself, without a signal; a refused input leaves no result
// file and one short message; an accepted one leaves whole tables of finite numbers.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <random>

namespace {

const QString kProgram = QStringLiteral(TEST_BIN_DIR "/kinesolv");
const QString kData = QStringLiteral(TEST_DATA_DIR "/solvers");

// Returns an empty array when the file cannot be opened; mutatedInputs treats that as missing
// data, and tableProblem reports it as a bad header.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// One mutation of @p text chosen by @p random.
QByteArray mutate(const QByteArray &text, std::mt19937 &random)
{
    // The tokens aim at parser edge cases: extremes of double, special values, 400 and 401, one
    // past the largest 32-bit int, stray brackets and commas, malformed numbers, a 5000-digit
    // item, invalid UTF-8 and control whitespace. The explicit length keeps the bytes after the
    // embedded NUL.
    static const QList<QByteArray> tokens = {"0", "-1", "1e308", "-1e308", "4.9e-324", "nan", "inf", "1e-7", "400", QByteArray("0.5\x00garbage", 12),
                                             "401", "2147483648", "(", ")", ",", "( 1,0.0", "+",
                                             "1e", "0x10", "1,5", QByteArray(5000, '9'), "\xff\xfe", "\t\r\n"};
    QByteArray result = text;
    // pick(n) draws from 0 to n - 1; an n below 1 is raised to 1, so an empty text gives 0 instead
    // of a modulo by zero, as in truncate(0) or an insert at 0.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(std::max(1, n))); };
    switch (pick(6)) {
    case 0: // flip a byte
        // The guard is needed because pick still returns 0 for an empty text, and indexing an
        // empty QByteArray is out of range.
        if (!result.isEmpty())
            result[pick(result.size())] = static_cast<char>(pick(256));
        break;
    case 1: { // replace a token by one of the interesting ones
        // split always returns at least one part, even for an empty text, so the replaced index is
        // always valid.
        const QList<QByteArray> parts = result.split(' ');
        QList<QByteArray> changed = parts;
        changed[pick(parts.size())] = tokens[pick(tokens.size())];
        result = changed.join(' ');
        break;
    }
    case 2: // cut the file short
        result.truncate(pick(result.size()));
        break;
    case 3: // insert an interesting token
        result.insert(pick(result.size()), " " + tokens[pick(tokens.size())] + " ");
        break;
    case 4: { // duplicate a stretch
        // mid clamps at the end of the text, so a stretch near the end comes out shorter, and a
        // length of 0 inserts nothing.
        const int from = pick(result.size()), length = pick(40);
        result.insert(pick(result.size()), result.mid(from, length));
        break;
    }
    default: // several byte flips
        for (int i = 0; i < 4 && !result.isEmpty(); ++i)
            result[pick(result.size())] = static_cast<char>(pick(256));
        break;
    }
    return result;
}

/// Empty when @p text is a whole table: "R C" then R rows of C finite numbers.
QString tableProblem(const QByteArray &text)
{
    // Lines after row R are ignored. For example, "2 3\n1 2 3\n4 5 6\n" gives R = 2 and C = 3,
    // both rows hold three finite numbers, and the result is empty.
    const QList<QByteArray> lines = text.split('\n');
    const QList<QByteArray> header = lines.value(0).split(' ');
    bool okRows = false, okColumns = false;
    const int rows = header.value(0).toInt(&okRows), columns = header.value(1).toInt(&okColumns);
    // Extra header items are ignored, and columns is not range-checked; a negative or wrong C
    // fails later, when a row cannot match it.
    if (!okRows || !okColumns || rows < 1)
        return "bad header " + QString::fromLatin1(lines.value(0).left(40));
    for (int r = 1; r <= rows; ++r) {
        const QList<QByteArray> items = lines.value(r).trimmed().split(' ');
        if (items.size() != columns)
            return QString("row %1 has %2 items").arg(r).arg(items.size());
        for (const QByteArray &item : items) {
            bool ok = false;
            const double value = item.toDouble(&ok);
            // isfinite rejects items that parse but are infinite or NaN.
            if (!ok || !std::isfinite(value))
                return QString("row %1: %2").arg(r).arg(QString::fromLatin1(item.left(40)));
        }
    }
    return {};
}

} // namespace

class TestKinesolvFuzz : public QObject {
    Q_OBJECT
private slots:
    void mutatedInputs_data();
    void mutatedInputs();
};

void TestKinesolvFuzz::mutatedInputs_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plate dispersion") << "lamb" << QStringList{"--rows", "4", "--columns", "5"};
    QTest::newRow("tube dispersion") << "tube" << QStringList{"--rows", "4", "--columns", "5"};
    QTest::newRow("wave surfaces") << "ply_surface" << QStringList{"--angles", "5"};
}

void TestKinesolvFuzz::mutatedInputs()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    const QByteArray original = readFile(kData + "/" + folder + "/hybrid.d");
    QVERIFY(!original.isEmpty());
    // The seed is a fixed constant plus the folder name's length, so a failing sequence repeats
    // exactly on the next execution.
    std::mt19937 random(20261213u + static_cast<unsigned>(folder.size()));
    int accepted = 0, refused = 0;
    for (int run = 0; run < 100; ++run) {
        QByteArray text = original;
        // Between one and three mutations are stacked on the original input.
        const int rounds = 1 + static_cast<int>(random() % 3);
        for (int m = 0; m < rounds; ++m)
            text = mutate(text, random);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QFile input(work.filePath("hybrid.d"));
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write(text);
        input.close();
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.start(kProgram, arguments);
        // Percent-encoding keeps NUL and other unprintable bytes visible in failure messages; the
        // encoded text is cut to 300 characters.
        const QString label = QString("run %1, input %2").arg(run).arg(QString::fromLatin1(text.toPercentEncoding().left(300)));
        // A hang is killed and reaped before the row fails, so no process outlives the temporary
        // directory.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            QFAIL(qPrintable("hung: " + label));
        }
        // An exit by signal fails here as a crash, before exitCode() is read.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable("crashed: " + label));
        const QByteArray err = process.readAllStandardError();
        // Directories count as results too, so a refused run may not leave one behind.
        QStringList results = QDir(work.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        results.removeOne("hybrid.d");
        if (process.exitCode() != 0) {
            ++refused;
            QVERIFY2(results.isEmpty(), qPrintable(results.join(' ') + " left by a refused " + label));
            // A refusal must be exactly one line, shorter than 400 bytes, starting with the
            // kinesolv error prefix.
            QVERIFY2(err.startsWith("kinesolv: error: ") && err.size() < 400 && err.count('\n') == 1,
                     qPrintable("message " + QString::fromLatin1(err.left(400)) + " for " + label));
            continue;
        }
        ++accepted;
        QVERIFY2(err.isEmpty(), qPrintable(label));
        QVERIFY2(!results.isEmpty(), qPrintable("no result for " + label));
        for (const QString &name : results) {
            // A file with the .kinesolv-part suffix left behind by an accepted run fails here.
            QVERIFY2(!name.endsWith(".kinesolv-part"), qPrintable(name + " left by " + label));
            // Lamivel.wav is exempt from the table check; every other result must pass
            // tableProblem.
            if (name == "Lamivel.wav")
                continue;
            const QString problem = tableProblem(readFile(work.filePath(name)));
            QVERIFY2(problem.isEmpty(), qPrintable(name + ": " + problem + " for " + label));
        }
    }
    // The mutations reach both outcomes, so both checks were exercised.
    QVERIFY(accepted > 0 && refused > 0);
}

QTEST_GUILESS_MAIN(TestKinesolvFuzz)
#include "tst_kinesolvfuzz.moc"
