// The round trip of a window's project file and the files it must refuse,
// driven through the real window like a user: open a file with "打开工程数据",
// save it back with "开始计算" (the project is saved before the inputs are
// checked), open it again. A file is taken whole or not at all: a refused
// file shows one message under "提示" naming the file, and the window (its
// options, boxes and grids) stays exactly as it was.
//
//     class SjWindow : public ProjectFileTest<FrmSJ> {};
//     TEST_F(SjWindow, ProjectFileRoundTripsAndDamagedOnesChangeNothing)
//     {
//         openWindow();
//         const QByteArray saved = roundTrip(QStringLiteral(".sj"));   // the program's own file
//         refusedChangeNothing(QStringLiteral(".sj"), standardDamage(saved, kMaxProjectFileBytes));
//     }
#pragma once

#include "common/windowdump.h"
#include "common/windowfixture.h"
#include "platform/core/clock.h"
#include "platform/core/projectfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <map>
#include <vector>

struct DamagedFile {
    QString what;         // names the case in a failure
    QByteArray bytes;
    QString mustContain;  // in the message besides the file's name
};

// Damage every project file must be refused for: a value left after the
// layout, the last value missing, and a size above `bound` (blank lines
// appended, so that only the size is wrong).
inline std::vector<DamagedFile> standardDamage(const QByteArray& good, qint64 bound)
{
    std::vector<DamagedFile> out;
    out.push_back({QStringLiteral("extra value"), good + "\"1\"\r\n", QStringLiteral("多余")});
    QByteArray cut = good;
    cut.chop(2);  // the last line end
    cut = cut.left(cut.lastIndexOf("\r\n") + 2);
    out.push_back({QStringLiteral("last value missing"), cut, QString()});
    QByteArray big = good;
    big += QByteArray(int(bound - big.size() + 1), '\n');
    out.push_back({QStringLiteral("above the size bound"), big, QStringLiteral("过大")});
    return out;
}

// The project files with extension `ext` among the golden runs of a topic
// ("canals", "weirs" …): path relative to the topic's golden folder -> bytes.
inline std::map<QString, QByteArray> goldenProjects(const QString& topic, const QString& ext)
{
    std::map<QString, QByteArray> out;
    const QDir root(QStringLiteral(QUORBEL_TESTS_DIR "/") + topic + QStringLiteral("/golden"));
    QDirIterator it(root.path(), {QStringLiteral("*") + ext}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(ext))  // the match ignores case: ".SD" is not ".sd"
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out[root.relativeFilePath(path)] = f.readAll();
    }
    return out;
}

template <class W>
class ProjectFileTest : public WindowTest<W> {
protected:
    using Base = WindowTest<W>;

    // "开始计算", which saves the project before anything else; a window
    // whose run asks another window for a value answers it here.
    virtual void saveProject() { Base::compute(); }

    // What a file can change: the checked options, the boxes and the grids.
    std::string state() const
    {
        QByteArray s = windowdump::dump(Base::w.get(), RunOutcome::NotRun, QString(),
                                        QStringLiteral("\x01"), {}, QString());
        // Only the options, boxes and grids.
        s = s.mid(s.indexOf("[options]"));
        return s.left(s.lastIndexOf("[shown]")).toStdString();
    }

    // Changes what a file could set (every number in a box or a grid's
    // value cells), so that a file applied in part would show.
    void disturb()
    {
        for (ParamGrid* g : windowdump::byName<ParamGrid>(Base::w.get()))
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 1; c < g->Cols(); ++c) {
                    bool ok = false;
                    g->TextMatrix(r, c).toDouble(&ok);
                    if (ok)
                        g->setTextMatrix(r, c, g->TextMatrix(r, c) + QStringLiteral("1"));
                }
        for (QLineEdit* e : windowdump::byName<QLineEdit>(Base::w.get())) {
            if (qobject_cast<ParamGrid*>(e->parentWidget()) || !e->isEnabled() || e->isReadOnly())
                continue;
            bool ok = false;
            e->text().toDouble(&ok);
            if (ok)
                e->setText(e->text() + QStringLiteral("1"));
        }
    }

    // Saves the window's project, or takes `fixture` in its place; opens it
    // and saves it back: the same bytes; opens that and saves again: the
    // same bytes (what the window writes is every value it read). The same
    // file with blank lines after its last value opens alike. Returns the
    // bytes.
    QByteArray roundTrip(const QString& ext, const QByteArray& fixture = QByteArray())
    {
        // The window saves under the name in its name box.
        const QLineEdit* nameBox = Base::w->template findChild<QLineEdit*>(QStringLiteral("TxtName"));
        const QString name = (nameBox ? nameBox->text() : QStringLiteral("工程1")) + ext;
        const QString path = Base::filePath(name);
        QByteArray first = fixture;
        if (first.isEmpty()) {
            saveProject();
            first = Base::fileBytes(name);
        }
        EXPECT_FALSE(first.isEmpty()) << name.toStdString();
        const QByteArray variants[] = {first, first, first + "\r\n\r\n  \r\n"};
        for (const QByteArray& bytes : variants) {
            writeFile(path, bytes);
            disturb();
            Base::ui.clear();
            Base::openProject(path);
            EXPECT_EQ(Base::ui.count(QStringLiteral("提示")), 0) << lastMessage();
            saveProject();
            EXPECT_EQ(Base::fileBytes(name).toStdString(), first.toStdString()) << name.toStdString();
        }
        Base::ui.clear();
        return first;
    }

    // Each damaged file is refused by name and changes nothing.
    void refusedChangeNothing(const QString& ext, const std::vector<DamagedFile>& cases)
    {
        for (const DamagedFile& c : cases) {
            SCOPED_TRACE(c.what.toStdString());
            const QString path = Base::filePath(QStringLiteral("坏") + ext);
            writeFile(path, c.bytes);
            disturb();
            // A box's pending edit is applied when it loses the focus (the
            // click on the open button): apply it first.
            Base::template child<QWidget>(Base::openButton)->setFocus();
            QCoreApplication::processEvents();
            const std::string before = state();
            Base::ui.clear();
            Base::openProject(path);
            ASSERT_EQ(Base::ui.messages.size(), 1u);
            const QString text = Base::ui.messages.front().text;
            EXPECT_EQ(Base::ui.messages.front().title, QStringLiteral("提示"));
            EXPECT_TRUE(text.contains(path) || text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
            EXPECT_TRUE(text.contains(c.mustContain)) << text.toStdString();
            EXPECT_EQ(state(), before);
            QFile::remove(path);
        }
        Base::ui.clear();
    }

    // The round trip of every golden project of `topic` with extension
    // `ext` and of the window's own project, then the standard damage.
    void checkProjectFiles(const QString& topic, const QString& ext, qint64 bound = kMaxProjectFileBytes)
    {
        for (const auto& [name, bytes] : goldenProjects(topic, ext)) {
            SCOPED_TRACE(name.toStdString());
            roundTrip(ext, bytes);
        }
        const QByteArray saved = roundTrip(ext);
        refusedChangeNothing(ext, standardDamage(saved, bound));
    }

    std::string lastMessage() const
    {
        return Base::ui.messages.empty() ? std::string() : Base::ui.messages.back().text.toStdString();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

// The same with the clock fixed, so that what a window writes with the date
// in it compares byte for byte.
template <class W>
class DatedProjectFileTest : public ProjectFileTest<W> {
protected:
    void SetUp() override { setClockForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 2, 1))); }
    void TearDown() override
    {
        ProjectFileTest<W>::TearDown();
        setClockForTests(QDateTime());
    }
};

// The lines of a project file (CR LF or LF), and the file made of lines.
inline QList<QByteArray> projectLines(const QByteArray& bytes)
{
    QList<QByteArray> l = bytes.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray& s : l)
        s.chop(s.endsWith('\r') ? 1 : 0);
    return l;
}
inline QByteArray projectFileOf(const QList<QByteArray>& lines)
{
    QByteArray b;
    for (const QByteArray& l : lines)
        b += l + "\r\n";
    return b;
}
