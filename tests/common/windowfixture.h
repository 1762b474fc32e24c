// A fixture for window tests: a fresh calculator window shown offscreen, its
// project folders under a temporary base folder, the shared state reset and
// every dialog answered and recorded by TestUi. The helpers do what a user
// does: fill a cell, choose a list item, click an option or a button,
// compute, open a project; and read back the files a run wrote.
//
//     class ProductTest : public WindowTest<FrmProduct> {};
//     TEST_F(ProductTest, Computes)
//     {
//         openWindow();                     // arguments go to the constructor
//         setCell(1, QStringLiteral("3"));
//         compute();
//         EXPECT_EQ(ui.count(QStringLiteral("好消息")), 1);
//         EXPECT_EQ(fileBytes(QStringLiteral("工程1.txt")), ...);
//     }
#pragma once

#include "common/testui.h"
#include "platform/clipboard.h"
#include "platform/core/folders.h"
#include "platform/core/mdlcal.h"
#include "platform/desktopstate.h"
#include "platform/paramgrid.h"
#include "platform/reportview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

template <class W>
class WindowTest : public ::testing::Test {
protected:
    // The names the helpers look for; a window that names its controls
    // otherwise sets these before opening.
    QString gridName = QStringLiteral("MSFlexGrid1");
    QString computeButton = QStringLiteral("CmdCAL1");
    QString openButton = QStringLiteral("CmdOpen");
    QString folderBox = QStringLiteral("Txt1");
    QString reportBox = QStringLiteral("Txt2");

    // Resets the shared state and points the base folder at the temporary
    // one. openWindow() does it; a test that sets shared cells before the
    // window is made calls prepare(), sets them, then create().
    void prepare()
    {
        ASSERT_TRUE(base.isValid());
        setBaseFolderForTests(base.path());
        resetCal();
        resetDesktopState();
    }
    // Makes the window with `args`, shows it and waits until it is active.
    template <class... Args> void create(Args&&... args)
    {
        w.reset();
        w = std::make_unique<W>(std::forward<Args>(args)...);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        grid = w->template findChild<ParamGrid*>(gridName);
    }
    template <class... Args> void openWindow(Args&&... args)
    {
        prepare();
        create(std::forward<Args>(args)...);
    }
    void TearDown() override
    {
        w.reset();
        setBaseFolderForTests(QString());
    }

    template <class T> T* child(const QString& name) const
    {
        T* c = w->template findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    // The grid's cells.
    QString cell(int row, int col = 1) const { return grid->TextMatrix(row, col); }
    QStringList column(int col) const
    {
        QStringList l;
        for (int r = 0; r < grid->Rows(); ++r)
            l << grid->TextMatrix(r, col);
        return l;
    }
    void setCell(int row, const QString& text, int col = 1) { grid->setTextMatrix(row, col, text); }
    // The user picks item `index` of the list floated over (row, col).
    void choose(int row, int index, int col = 1)
    {
        QComboBox* list = grid->choiceAt(row, col);
        ASSERT_NE(list, nullptr);
        grid->floatChoice(list, row, col);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Clicks a radio button on its indicator (its text may be shorter than
    // the widget, and a click beside the text does nothing).
    void clickRadio(const QString& name)
    {
        QRadioButton* b = child<QRadioButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void click(const QString& name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    void compute() { click(computeButton); }
    // Clicks the copy button `name` while the clipboard refuses every copy:
    // the button says the copy failed, and nothing of success.
    void expectRefusedCopySaid(const QString& name)
    {
        ui.clear();
        setClipboardRefusesForTests(true);
        click(name);
        setClipboardRefusesForTests(false);
        ASSERT_EQ(ui.messages.size(), 1u) << name.toStdString();
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("出错啦！"));
        EXPECT_EQ(ui.messages[0].text, QStringLiteral("表格复制失败！"));
        ui.clear();
    }
    // "打开工程数据"; the file dialog answers from ui.openFileAnswers
    // (cancelled when empty).
    void openProject() { click(openButton); }
    void openProject(const QString& path)
    {
        ui.openFileAnswers.push_back(path);
        openProject();
    }

    // The project folder the window shows, and what the run left there.
    QString folder() const { return QDir::fromNativeSeparators(child<QLineEdit>(folderBox)->text()); }
    QString filePath(const QString& name) const { return QDir(folder()).filePath(name); }
    QByteArray fileBytes(const QString& name) const
    {
        QFile f(filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    QString shownReport() const { return child<ReportView>(reportBox)->toPlainText(); }
    bool computeEnabled() const { return child<QAbstractButton>(computeButton)->isEnabled(); }

    QTemporaryDir base;
    TestUi ui;
    std::unique_ptr<W> w;
    ParamGrid* grid = nullptr;
};
