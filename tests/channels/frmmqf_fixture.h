// A fresh open-channel window in a given mode, its folders under a temporary
// base folder and every dialog answered by TestUi.
#pragma once

#include "channels/frmmqf.h"
#include "common/testui.h"
#include "platform/folders.h"
#include "platform/mdlcal.h"
#include "platform/paramgrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

class MqfWindow : public ::testing::Test {
protected:
    void open(int mode)
    {
        ASSERT_TRUE(base.isValid());
        setBaseFolderForTests(base.path());
        resetCal();
        cal().ChannelMode = static_cast<int16_t>(mode);
        w = std::make_unique<FrmMQF>(mode);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        grid = w->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override
    {
        w.reset();
        setBaseFolderForTests(QString());
    }

    template <class T> T* child(const QString& name) const
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QString cell(int row, int col = 1) const { return grid->TextMatrix(row, col); }
    QStringList column(int col) const
    {
        QStringList l;
        for (int r = 0; r < grid->Rows(); ++r)
            l << grid->TextMatrix(r, col);
        return l;
    }
    // The user picks item `index` of the list floated over (row, 1).
    void choose(int row, int index)
    {
        QComboBox* list = grid->choiceAt(row, 1);
        ASSERT_NE(list, nullptr);
        grid->floatChoice(list, row, 1);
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
    void clickTarget(int k) { clickRadio(QStringLiteral("Opt1(%1)").arg(k)); }
    void compute() { QTest::mouseClick(child<QPushButton>(QStringLiteral("CmdCAL1")), Qt::LeftButton); }
    void openProject() { QTest::mouseClick(child<QPushButton>(QStringLiteral("CmdOpen")), Qt::LeftButton); }
    QString folder() const { return QDir::fromNativeSeparators(child<QLineEdit>(QStringLiteral("Txt1"))->text()); }
    QByteArray fileBytes(const QString& name) const
    {
        QFile f(QDir(folder()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir base;
    TestUi ui;
    std::unique_ptr<FrmMQF> w;
    ParamGrid* grid = nullptr;
};
