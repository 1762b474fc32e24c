// Golden runs of the wave run-up window: the report, the project file and
// what the window shows for valid runs under both codes, byte for byte.
//
// After a deliberate change, rewrite with
//     QUORBEL_WRITE_GOLDEN=1 build/test_wave --gtest_filter='*Golden*'
// and read the difference before committing it.
#include "common/windowfixture.h"
#include "common/windowgolden.h"

#include "wave/frmwave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace {

class WaveGolden : public WindowTest<FrmWave> {
protected:
    void type(int k, const QString& text) { child<QLineEdit>(QStringLiteral("TxtCS(%1)").arg(k))->setText(text); }
    void pick(const char* name, const QString& text)
    {
        QComboBox* l = child<QComboBox>(QString::fromLatin1(name));
        const int i = l->findText(text);
        ASSERT_GE(i, 0) << name;
        l->setCurrentIndex(i);
        emit l->activated(i);
    }
    void run(const QString& dir)
    {
        for (const QString& f : files())
            QFile::remove(filePath(f));
        ui.messages.clear();
        compute();
        // The project file names the report by its whole path.
        QFile prj(filePath(QStringLiteral("工程1.prj")));
        if (prj.open(QIODevice::ReadOnly)) {
            QByteArray bytes = prj.readAll();
            bytes.replace(base.path().toUtf8(), QByteArrayLiteral("<base>"));
            prj.close();
            ASSERT_TRUE(prj.open(QIODevice::WriteOnly | QIODevice::Truncate));
            prj.write(bytes);
            prj.close();
        }
        checkWindowGolden(QStringLiteral("wave/golden/") + dir, w.get(), ui, folder(), base.path());
    }
};

}  // namespace

TEST_F(WaveGolden, DikeAndDamRuns)
{
    GoldenClock clock;
    openWindow();
    run(QStringLiteral("dike-default"));

    pick("Cbo4", QStringLiteral("2"));
    type(10, QStringLiteral("1.3"));
    child<QCheckBox>(QStringLiteral("Check1"))->setChecked(true);
    type(14, QStringLiteral("10"));
    child<QCheckBox>(QStringLiteral("Check2"))->setChecked(true);
    pick("Cbo6", QStringLiteral("13"));
    run(QStringLiteral("dike-options"));

    pick("Cbo1", QStringLiteral("碾压式土石坝设计规范（SL274-2001）"));
    type(10, QStringLiteral("2.5"));
    run(QStringLiteral("dam-putian"));
    pick("Cbo3", QStringLiteral("鹤地水库公式"));
    run(QStringLiteral("dam-hedi"));
    pick("Cbo3", QStringLiteral("官厅水库公式"));
    pick("Cbo7", QStringLiteral("4  级"));
    type(2, QStringLiteral("18.5"));
    type(0, QStringLiteral("40"));
    run(QStringLiteral("dam-guanting"));
}
